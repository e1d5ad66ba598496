// EyesBlink: scheduled blinks of sprite-mesh eyes.
#include "game/frontend/eyes_blink.h"

#include "engine/core/world.h"

namespace gh::game {
namespace {

constexpr float kBlinkClosedSeconds = 0.2f;
constexpr float kFirstBlinkSeconds = 3;
constexpr float kResumedIntervalSeconds = 7;

// The part's renderer: the first component of the node whose class has a colour field (the
// skinned mesh of a part, or a plain sprite renderer standing in for one).
Component* partRenderer(Node* n) {
  if (!n) return nullptr;
  for (auto& c : n->components())
    if (c->classInfo().findField("color")) return c.get();
  return nullptr;
}

void setPartAlpha(const NodeRef& ref, float alpha) {
  if (Component* c = partRenderer(ref.get())) c->classInfo().findField("color")->set(*c, Color(1, 1, 1, alpha));
}

}  // namespace

void EyesBlink::describe(Reflect<EyesBlink>& r) {
  r.field("openEyeItems", &EyesBlink::openEyeItems);
  r.field("closeEyeItems", &EyesBlink::closeEyeItems);
  r.field("canEyeBlink", &EyesBlink::canEyeBlink);
  r.method("BlinkEyeStart", &EyesBlink::BlinkEyeStart);
  r.method("OpanEyes", &EyesBlink::OpanEyes);
  r.method("CloseEyes", &EyesBlink::CloseEyes);
  r.method("DontBlickEyes", &EyesBlink::DontBlickEyes);
}

void EyesBlink::awake() {
  if (!Instance) Instance = CompRef<EyesBlink>(node()->ref());
}

void EyesBlink::start() {
  // The interval is drawn once: a whole-number draw in [3, 5) gives 3 or 4.
  float interval = static_cast<float>(world()->random().range(3, 5));
  invokeRepeating("BlinkEyeStart", kFirstBlinkSeconds, interval);
}

void EyesBlink::showEyes(bool open) {
  for (auto& n : openEyeItems) setPartAlpha(n, open ? 1.0f : 0.0f);
  for (auto& n : closeEyeItems) setPartAlpha(n, open ? 0.0f : 1.0f);
}

void EyesBlink::BlinkEyeStart() {
  if (canEyeBlink) startRoutine(Blink());
  else showEyes(false);
}

Routine EyesBlink::Blink() {
  showEyes(false);
  co_await WaitSeconds{kBlinkClosedSeconds};
  // Eyes closed for good in the meantime (CloseEyes) stay closed.
  if (canEyeBlink) showEyes(true);
}

void EyesBlink::OpanEyes() {
  canEyeBlink = true;
  BlinkEyeStart();
}

void EyesBlink::CloseEyes() {
  canEyeBlink = false;
  BlinkEyeStart();
}

void EyesBlink::DontBlickEyes(bool isUsingLens) {
  if (!isUsingLens) {
    float first = static_cast<float>(world()->random().range(3, 5));
    invokeRepeating("BlinkEyeStart", first, kResumedIntervalSeconds);
    return;
  }
  cancelInvoke();
  for (size_t i = 0; i < openEyeItems.size(); ++i) {
    setPartAlpha(openEyeItems[i], 1);
    if (i < closeEyeItems.size())
      if (Component* c = partRenderer(closeEyeItems[i].get())) c->setEnabled(false);
  }
}

GH_REGISTER(EyesBlink)

}  // namespace gh::game
