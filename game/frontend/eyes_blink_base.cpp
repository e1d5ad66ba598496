// EyesBlinkBase: the shared blink schedule and open/closed switching.
#include "game/frontend/eyes_blink_base.h"

#include "engine/core/world.h"

namespace gh::game {
namespace {

constexpr float kBlinkClosedSeconds = 0.2f;
constexpr float kFirstBlinkSeconds = 3;
constexpr float kResumedIntervalSeconds = 7;

}  // namespace

void EyesBlinkBase::describe(Reflect<EyesBlinkBase>& r) {
  r.field("openEyeItems", &EyesBlinkBase::openEyeItems);
  r.field("closeEyeItems", &EyesBlinkBase::closeEyeItems);
  r.field("canEyeBlink", &EyesBlinkBase::canEyeBlink);
  r.method("BlinkEyeStart", &EyesBlinkBase::BlinkEyeStart);
  r.method("OpenEyes", &EyesBlinkBase::OpenEyes);
  r.method("CloseEyes", &EyesBlinkBase::CloseEyes);
  r.method("DontBlinkEyes", &EyesBlinkBase::DontBlinkEyes);
}

void EyesBlinkBase::start() {
  // The interval is drawn once: a whole-number draw in [3, 5) gives 3 or 4.
  float interval = static_cast<float>(world()->random().range(3, 5));
  // With an interval of 4 the blinks come at 3, 7, 11 s and so on.
  invokeRepeating("BlinkEyeStart", kFirstBlinkSeconds, interval);
}

// The two lists are walked separately, so they may differ in length here.
void EyesBlinkBase::showEyes(bool open) {
  for (auto& n : openEyeItems) setPartAlpha(n, open ? 1.0f : 0.0f);
  for (auto& n : closeEyeItems) setPartAlpha(n, open ? 0.0f : 1.0f);
}

// The schedule keeps calling this while canEyeBlink is false; each call then just shows the closed
// eyes again.
void EyesBlinkBase::BlinkEyeStart() {
  if (canEyeBlink) startRoutine(Blink());
  else showEyes(false);
}

Routine EyesBlinkBase::Blink() {
  showEyes(false);
  co_await WaitSeconds{kBlinkClosedSeconds};
  // Eyes closed for good in the meantime (CloseEyes) stay closed.
  if (canEyeBlink) showEyes(true);
}

// The flag comes first, because BlinkEyeStart reads it. The eyes open by way of a blink, so they
// show closed for 0.2 s before they open.
void EyesBlinkBase::OpenEyes() {
  canEyeBlink = true;
  BlinkEyeStart();
}

void EyesBlinkBase::CloseEyes() {
  canEyeBlink = false;
  BlinkEyeStart();
}

void EyesBlinkBase::DontBlinkEyes(bool isUsingLens) {
  if (!isUsingLens) {
    // A draw of 4 gives blinks 4, 11 and 18 s from now.
    float first = static_cast<float>(world()->random().range(3, 5));
    invokeRepeating("BlinkEyeStart", first, kResumedIntervalSeconds);
    return;
  }
  // Without this the next scheduled blink would hide the open pictures again.
  cancelInvoke();
  for (size_t i = 0; i < openEyeItems.size(); ++i) {
    setPartAlpha(openEyeItems[i], 1);
    // The lists are paired by index; with three open pictures and two closed ones, the third is
    // only shown.
    if (i < closeEyeItems.size()) hideClosedPart(closeEyeItems[i]);
  }
}

}  // namespace gh::game
