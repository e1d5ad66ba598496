// Button clicks by name.
#include "engine/components/button.h"

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace gh {

// Delivers a click to the bound nodes first and to the C++ listeners after them, and picks the
// tint from the interactable flag and the pressed state that is set from outside.
GH_REGISTER(Button)

void Button::describe(Reflect<Button>& r) {
  r.field("interactable", &Button::interactable);
  r.field("tintColors", &Button::tintColors);
  r.field("normalColor", &Button::normalColor);
  r.field("pressedColor", &Button::pressedColor);
  r.field("disabledColor", &Button::disabledColor);
  r.method("click", &Button::click);
}

void Button::addBinding(ClickBinding b) { bindings_.push_back(std::move(b)); }
const std::vector<Button::ClickBinding>& Button::bindings() const { return bindings_; }

void Button::click() {
  if (!isInteractable()) return;
  NodeRef self(node());
  // A copy: a receiver may rebind this button (or destroy it, which only takes effect later).
  std::vector<ClickBinding> list = bindings_;
  for (const ClickBinding& b : list) {
    if (Node* t = b.target.get()) {
      t->sendMessage(b.method, b.arg);
    } else {
      logOnce("button-target:" + node()->path() + ":" + b.method, LogLevel::Warning,
              "button " + node()->path() + ": the target of " + b.method + " is gone");
    }
    // A binding may have removed this button's node. The click then ends here, skipping the
    // remaining bindings and the listeners, since listeners_ lives in the button.
    if (!self.get()) return;
  }
  std::vector<std::function<void()>> fns = listeners_;
  for (auto& fn : fns) fn();
}

Color Button::currentTint() const {
  if (!tintColors) return Color::white();
  // Checked before pressed_, so it wins over a press. Only the flag counts here: disabling the
  // component does not change the tint.
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace gh
