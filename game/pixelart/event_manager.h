// EventManager: the two events of the colour-by-number picture. `CorrectColor` is raised
// after every correctly coloured pixel, `SingleColorComplete` with a number (as text) when the
// last... pixel of that number may have been coloured. Listeners subscribe with an owner and
// leave with it; raising calls a copy of the list, so a listener may leave while it runs.
#pragma once
#include <functional>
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
  static inline std::vector<Listener<std::function<void()>>> correctColor_;
  static inline std::vector<Listener<std::function<void(const std::string&)>>> singleColorComplete_;
};

}  // namespace gh::game
