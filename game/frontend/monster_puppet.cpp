// MonsterPuppet: mouth, fire, arms, wings and tail of the monster.
#include "game/frontend/monster_puppet.h"

#include "engine/core/node.h"
#include "engine/tween/tween.h"

namespace gh::game {
namespace {

// Moves the monster's parts with tweens on their own nodes, apart from the movement of the whole
// body. The wings and tail get endless swings in start, while the mouth, fire and arms change only
// when their methods are called. BreatheFire and StopFire work as a pair: the second shrinks the
// flame, and its completion calls FireOut, which shuts the mouth.
constexpr float kFireGrowSeconds = 0.25f;
constexpr float kFireShrinkSeconds = 0.2f;
constexpr float kFireStartScale = 0.15f;
constexpr float kArmSeconds = 0.4f;

void setActive(const NodeRef& n, bool on) {
  if (Node* p = n.get()) p->setActive(on);
}

// A part swinging about its joint for ever, from -degrees to +degrees.
void swing(Node* part, float degrees, float seconds) {
  if (!part) return;
  Vec3 e = part->localEuler();
  // Starting from one extreme makes the ping-pong even about the rest angle: a part resting at 5
  // with 10 degrees swings between -5 and 15. The seconds are for one way, so a wing with 0.35 s
  // beats once in 0.7 s.
  part->setLocalEuler({e.x, e.y, e.z - degrees});
  tween::rotateTo(part, {{"z", e.z + degrees},
                         {"time", seconds},
                         {"easetype", "easeInOutSine"},
                         {"looptype", "pingPong"},
                         {"islocal", true}});
}

}  // namespace

void MonsterPuppet::describe(Reflect<MonsterPuppet>& r) {
  r.field("mouth", &MonsterPuppet::mouth);
  r.field("mouthOpen", &MonsterPuppet::mouthOpen);
  r.field("fire", &MonsterPuppet::fire);
  r.field("wings", &MonsterPuppet::wings);
  r.field("arms", &MonsterPuppet::arms);
  r.field("tail", &MonsterPuppet::tail);
  r.field("wingFlapDegrees", &MonsterPuppet::wingFlapDegrees);
  r.field("wingFlapSeconds", &MonsterPuppet::wingFlapSeconds);
  r.field("tailSwayDegrees", &MonsterPuppet::tailSwayDegrees);
  r.field("tailSwaySeconds", &MonsterPuppet::tailSwaySeconds);
  r.field("armRaiseDegrees", &MonsterPuppet::armRaiseDegrees);
  r.method("OpenMouth", &MonsterPuppet::OpenMouth);
  r.method("CloseMouth", &MonsterPuppet::CloseMouth);
  r.method("BreatheFire", &MonsterPuppet::BreatheFire);
  r.method("StopFire", &MonsterPuppet::StopFire);
  r.method("FireOut", &MonsterPuppet::FireOut);
  r.method("RaiseArms", &MonsterPuppet::RaiseArms);
  r.method("LowerArms", &MonsterPuppet::LowerArms);
}

void MonsterPuppet::start() {
  // The two wings beat in opposite senses, so that they open and close together.
  for (size_t i = 0; i < wings.size(); ++i)
    swing(wings[i].get(), i == 0 ? wingFlapDegrees : -wingFlapDegrees, wingFlapSeconds);
  swing(tail.get(), tailSwayDegrees, tailSwaySeconds);
}

void MonsterPuppet::OpenMouth() {
  setActive(mouth, false);
  setActive(mouthOpen, true);
}

void MonsterPuppet::CloseMouth() {
  setActive(mouthOpen, false);
  setActive(mouth, true);
}

void MonsterPuppet::BreatheFire() {
  Node* f = fire.get();
  // Without a fire node the mouth stays shut as well.
  if (!f) return;
  OpenMouth();
  f->setActive(true);
  // Every breath starts again from a small flame, 0.15 wide and 0.3 high, whatever scale the last
  // one ended at. The easing carries it a little past full size before it settles.
  f->setLocalScale({kFireStartScale, kFireStartScale * 2, 1});
  tween::scaleTo(f, {{"scale", Vec3::one()}, {"time", kFireGrowSeconds}, {"easetype", "easeOutBack"}});
}

void MonsterPuppet::StopFire() {
  Node* f = fire.get();
  // With no flame burning there is nothing to shrink, and FireOut is not called, so the mouth
  // keeps its state.
  if (!f || !f->activeSelf()) return;
  tween::scaleTo(f, {{"scale", Vec3{kFireStartScale, kFireStartScale, 1}},
                     {"time", kFireShrinkSeconds},
                     {"easetype", "easeInQuad"},
                     {"oncomplete", "FireOut"},
                     {"oncompletetarget", node()}});
}

// Runs 0.2 s after StopFire, so the mouth stays open until the flame is gone.
void MonsterPuppet::FireOut() {
  setActive(fire, false);
  CloseMouth();
}

// The angles are absolute, so a second call does not lift the arms further.
void MonsterPuppet::RaiseArms() {
  // Arms hang from their shoulders: the left one goes up turning clockwise, the right one
  // the other way.
  for (size_t i = 0; i < arms.size(); ++i)
    if (Node* a = arms[i].get())
      tween::rotateTo(a, {{"z", i == 0 ? -armRaiseDegrees : armRaiseDegrees},
                          {"time", kArmSeconds},
                          {"easetype", "easeOutBack"},
                          {"islocal", true}});
}

// Turns each arm to local angle 0, which is taken as its resting pose.
void MonsterPuppet::LowerArms() {
  for (auto& ref : arms)
    if (Node* a = ref.get())
      tween::rotateTo(a, {{"z", 0.0f}, {"time", kArmSeconds}, {"easetype", "easeInOutSine"}, {"islocal", true}});
}

GH_REGISTER(MonsterPuppet)

}  // namespace gh::game
