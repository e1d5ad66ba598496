// A UI toggle: an on/off control. Changing its state calls its bindings by name: each binding
// gets its own argument, or the new state (a bool) when it has none.
//
// A click flips the state. Toggles that name the same group node are exclusive: turning one on
// turns the others of the group off (they are found below the group node), and a click does
// not turn the one that is on off unless the toggle allows it. The checkmark node (`graphic`,
// under the toggle) is drawn only while the toggle is on.
#pragma once
#include <vector>

#include "engine/components/button.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {

class Toggle : public Component {
  GH_CLASS(Toggle, Component)

 public:
  using ClickBinding = Button::ClickBinding;

  static void describe(Reflect<Toggle>& r);

  /// The state. Setting the field directly (as scene files do) notifies nobody; setIsOn does.
  bool isOn = false;
  bool interactable = true;
  NodeRef group;   ///< exclusive group, or none
  bool allowSwitchOff = false;  ///< in a group: a click may turn the one that is on off
  NodeRef graphic;  ///< the checkmark, drawn only while on

  void addBinding(ClickBinding b) { bindings_.push_back(std::move(b)); }
  const std::vector<ClickBinding>& bindings() const { return bindings_; }

  /// Changes the state; on a change, turns the group's others off and calls the bindings.
  void setIsOn(bool on);
  /// Changes the state silently.
  void setIsOnWithoutNotify(bool on) { isOn = on; }
  /// What a click does: flips the state (nothing when not interactable).
  void click();
  bool isInteractable() const { return interactable && isActiveAndEnabled(); }

 private:
  void notify();
  std::vector<ClickBinding> bindings_;
};

}  // namespace gh
