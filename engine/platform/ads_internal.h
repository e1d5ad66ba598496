// Inside the advert SDKs (house adverts and the test double): calling an advert's event
// handlers and forgetting a deleted advert. Not part of the engine's public API.
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

namespace gh::ads_internal {

/// Calls an advert event handler through a copy: the handler may delete the advert that owns
/// it (see ads.h), so the caller returns without touching the advert afterwards.
template <class F, class... A>
void fire(const F& handler, A&&... args) {
  F copy = handler;
  if (copy) copy(std::forward<A>(args)...);
}

/// Removes an advert from its SDK's list of live adverts.
template <class T>
void unregister(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace gh::ads_internal
