// EyesBlinkForSprite: scheduled blinks of sprite eyes.
#include "game/frontend/eyes_blink_for_sprite.h"

#include "engine/components/sprite_renderer.h"
#include "engine/core/world.h"

namespace gh::game {
namespace {

constexpr float kBlinkClosedSeconds = 0.2f;
constexpr float kFirstBlinkSeconds = 3;
constexpr float kResumedIntervalSeconds = 7;

void setSpriteAlpha(const NodeRef& ref, float alpha) {
  Node* n = ref.get();
  if (!n) return;
  if (auto* sr = n->getComponent<SpriteRenderer>()) sr->color = Color(1, 1, 1, alpha);
}

}  // namespace

void EyesBlinkForSprite::describe(Reflect<EyesBlinkForSprite>& r) {
  r.field("openEyeItems", &EyesBlinkForSprite::openEyeItems);
  r.field("closeEyeItems", &EyesBlinkForSprite::closeEyeItems);
  r.field("canEyeBlink", &EyesBlinkForSprite::canEyeBlink);
  r.method("BlinkEyeStart", &EyesBlinkForSprite::BlinkEyeStart);
  r.method("OpanEyes", &EyesBlinkForSprite::OpanEyes);
  r.method("CloseEyes", &EyesBlinkForSprite::CloseEyes);
  r.method("DontBlickEyes", &EyesBlinkForSprite::DontBlickEyes);
}

void EyesBlinkForSprite::awake() {
  if (!Instance) Instance = CompRef<EyesBlinkForSprite>(node()->ref());
}

void EyesBlinkForSprite::start() {
  // The interval is drawn once: a whole-number draw in [3, 5) gives 3 or 4.
  float interval = static_cast<float>(world()->random().range(3, 5));
  invokeRepeating("BlinkEyeStart", kFirstBlinkSeconds, interval);
}

void EyesBlinkForSprite::showEyes(bool open) {
  for (auto& n : openEyeItems) setSpriteAlpha(n, open ? 1.0f : 0.0f);
  for (auto& n : closeEyeItems) setSpriteAlpha(n, open ? 0.0f : 1.0f);
}

void EyesBlinkForSprite::BlinkEyeStart() {
  if (canEyeBlink) startRoutine(Blink());
  else showEyes(false);
}

Routine EyesBlinkForSprite::Blink() {
  showEyes(false);
  co_await WaitSeconds{kBlinkClosedSeconds};
  // Eyes closed for good in the meantime (CloseEyes) stay closed.
  if (canEyeBlink) showEyes(true);
}

void EyesBlinkForSprite::OpanEyes() {
  canEyeBlink = true;
  BlinkEyeStart();
}

void EyesBlinkForSprite::CloseEyes() {
  canEyeBlink = false;
  BlinkEyeStart();
}

void EyesBlinkForSprite::DontBlickEyes(bool isUsingLens) {
  if (!isUsingLens) {
    float first = static_cast<float>(world()->random().range(3, 5));
    invokeRepeating("BlinkEyeStart", first, kResumedIntervalSeconds);
    return;
  }
  cancelInvoke();
  for (size_t i = 0; i < openEyeItems.size(); ++i) {
    setSpriteAlpha(openEyeItems[i], 1);
    if (i < closeEyeItems.size()) setSpriteAlpha(closeEyeItems[i], 0);
  }
}

GH_REGISTER(EyesBlinkForSprite)

}  // namespace gh::game
