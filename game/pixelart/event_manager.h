// EventManager: the two events of the colour-by-number picture. `CorrectColor` is raised
// after every correctly coloured pixel, `SingleColorComplete` with a number (as text) when the
// last... pixel of that number may have been coloured. Listeners subscribe with an owner and
// leave with it; raising walks the list as it was when the event was raised, so a listener
// may leave while it runs. (The list is replaced, not changed, when someone joins or leaves:
// raising, which happens for every coloured cell, then copies nothing.)
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gh::game {

class EventManager {
 public:
  static void subscribeCorrectColor(const void* owner, std::function<void()> fn);
  static void subscribeSingleColorComplete(const void* owner, std::function<void(const std::string&)> fn);
  /// Removes every subscription of that owner.
  static void unsubscribe(const void* owner);

  static void CheckImage();
  static void SingleColorCompleteEvent(const std::string& key);

  static size_t listenerCount();

 private:
  template <class F>
  struct Listener {
    const void* owner;
    F fn;
  };
  template <class F>
  using List = std::vector<Listener<F>>;
  using CorrectList = List<std::function<void()>>;
  using SingleList = List<std::function<void(const std::string&)>>;
  static inline std::shared_ptr<const CorrectList> correctColor_ = std::make_shared<CorrectList>();
  static inline std::shared_ptr<const SingleList> singleColorComplete_ = std::make_shared<SingleList>();
};

}  // namespace gh::game
