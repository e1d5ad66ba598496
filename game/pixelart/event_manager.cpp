// EventManager: see event_manager.h.
#include "game/pixelart/event_manager.h"

#include <algorithm>

namespace gh::game {

// Joining and leaving each build a changed copy of a list and swap it in, while raising takes its
// own reference to the current list and calls the listeners in the order they joined. A join or
// leave made by a listener therefore takes effect from the next raise. The swaps take no lock, so
// all calls belong on one thread.
void EventManager::subscribeCorrectColor(const void* owner, std::function<void()> fn) {
  auto next = std::make_shared<CorrectList>(*correctColor_);
  next->push_back({owner, std::move(fn)});
  correctColor_ = std::move(next);
}

void EventManager::subscribeSingleColorComplete(const void* owner, std::function<void(const std::string&)> fn) {
  auto next = std::make_shared<SingleList>(*singleColorComplete_);
  next->push_back({owner, std::move(fn)});
  singleColorComplete_ = std::move(next);
}

// Each list is searched before it is copied, so an owner without subscriptions there costs no
// allocation.
void EventManager::unsubscribe(const void* owner) {
  auto mine = [owner](const auto& l) { return l.owner == owner; };
  if (std::any_of(correctColor_->begin(), correctColor_->end(), mine)) {
    auto next = std::make_shared<CorrectList>(*correctColor_);
    std::erase_if(*next, mine);
    correctColor_ = std::move(next);
  }
  if (std::any_of(singleColorComplete_->begin(), singleColorComplete_->end(), mine)) {
    auto next = std::make_shared<SingleList>(*singleColorComplete_);
    std::erase_if(*next, mine);
    singleColorComplete_ = std::move(next);
  }
}

void EventManager::CheckImage() {
  const auto listeners = correctColor_;  // the list as it is now, whoever leaves meanwhile
  for (auto& l : *listeners) l.fn();
}

void EventManager::SingleColorCompleteEvent(const std::string& key) {
  // This reference keeps the list and its functions alive even if a listener replaces the shared
  // one.
  const auto listeners = singleColorComplete_;
  for (auto& l : *listeners) l.fn(key);
}

size_t EventManager::listenerCount() { return correctColor_->size() + singleColorComplete_->size(); }

}  // namespace gh::game
