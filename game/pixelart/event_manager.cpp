// EventManager: see event_manager.h.
#include "game/pixelart/event_manager.h"

#include <algorithm>

namespace gh::game {

// Keeps two static listener lists, shared by the whole program, and calls them in the order of
// subscription. The owner pointer serves only as a key for comparison, and entries stay until
// unsubscribe is called with it.
void EventManager::subscribeCorrectColor(const void* owner, std::function<void()> fn) {
  correctColor_.push_back({owner, std::move(fn)});
}

void EventManager::subscribeSingleColorComplete(const void* owner, std::function<void(const std::string&)> fn) {
  singleColorComplete_.push_back({owner, std::move(fn)});
}

void EventManager::unsubscribe(const void* owner) {
  std::erase_if(correctColor_, [owner](const auto& l) { return l.owner == owner; });
  std::erase_if(singleColorComplete_, [owner](const auto& l) { return l.owner == owner; });
}

void EventManager::CheckImage() {
  // The copy also means that a listener removed during this round is still called in it.
  auto listeners = correctColor_;
  for (auto& l : listeners) l.fn();
}

void EventManager::SingleColorCompleteEvent(const std::string& key) {
  auto listeners = singleColorComplete_;
  for (auto& l : listeners) l.fn(key);
}

size_t EventManager::listenerCount() { return correctColor_.size() + singleColorComplete_.size(); }

}  // namespace gh::game
