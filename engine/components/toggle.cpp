// Toggle state changes, groups and bindings.
#include "engine/components/toggle.h"

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace gh {

// Passes a click through the interactable and group checks to setIsOn, which stores the state,
// switches off the group's others and then calls the bindings.
GH_REGISTER(Toggle)

void Toggle::describe(Reflect<Toggle>& r) {
  r.field("isOn", &Toggle::isOn);
  r.field("interactable", &Toggle::interactable);
  r.field("group", &Toggle::group);
  r.field("allowSwitchOff", &Toggle::allowSwitchOff);
  r.field("graphic", &Toggle::graphic);
  r.method("setIsOn", &Toggle::setIsOn);
  r.method("click", &Toggle::click);
}

void Toggle::click() {
  if (!isInteractable()) return;
  if (isOn && group.get() && !allowSwitchOff) return;
  setIsOn(!isOn);
}

void Toggle::setIsOn(bool on) {
  if (isOn == on) return;
  // Stored before the others are switched off, so their bindings, which run first, already see
  // this toggle on.
  isOn = on;
  if (on) {
    if (Node* g = group.get()) {
      std::vector<Toggle*> others;
      g->getComponentsInChildren(others, true);
      for (Toggle* t : others)
        if (t != this && t->group == group && t->isOn) t->setIsOn(false);
    }
  }
  notify();
}

void Toggle::notify() {
  // A called method may destroy this node or add bindings, so the loop checks a handle and walks a
  // copy.
  NodeRef self(node());
  std::vector<ClickBinding> list = bindings_;
  for (const ClickBinding& b : list) {
    Node* t = b.target.get();
    if (!t) {
      logOnce("toggle-target:" + node()->path() + ":" + b.method, LogLevel::Warning,
              "toggle " + node()->path() + ": the target of " + b.method + " is gone");
      continue;
    }
    // isOn is read at each call, so a binding that flips the toggle changes what later ones
    // receive.
    t->sendMessage(b.method, b.arg.index() == 0 ? Value(isOn) : b.arg);
    if (!self.get()) return;
  }
}

}  // namespace gh
