// A UI button: a click calls methods by name on target nodes, in the order they were bound.
//
// The event system calls click() when a press and its release land on the button's node (or
// on a node below it without a click handler of its own). A button that is not interactable,
// or whose component is disabled, does nothing. Scene files bind clicks through addBinding;
// code can add C++ listeners too. While pressed, the image on the same node is tinted.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {

class Button : public Component {
  GH_CLASS(Button, Component)

 public:
  /// A click sends `method` with `arg` to target (Node::sendMessage).
  struct ClickBinding {
    NodeRef target;
    std::string method;
    Value arg;
  };

  static void describe(Reflect<Button>& r);

  bool interactable = true;
  /// Tint the image on this node by state (normal, pressed, not interactable).
  bool tintColors = true;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void addBinding(ClickBinding b);
  const std::vector<ClickBinding>& bindings() const;
  void clearBindings() { bindings_.clear(); }
  /// Called after the bindings on every click.
  void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }

  /// Runs the bindings, then the listeners; nothing when not interactable or not active and
  /// enabled. A binding whose target node is gone is skipped (logged once).
  void click();
  /// Enabled on an active node and interactable.
  bool isInteractable() const { return interactable && isActiveAndEnabled(); }

  /// Set by the event system between press and release (drives the tint).
  void setPressed(bool p) { pressed_ = p; }
  bool isPressed() const { return pressed_; }
  /// The tint for the current state (white when tinting is off).
  Color currentTint() const;

 private:
  std::vector<ClickBinding> bindings_;
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

}  // namespace gh
