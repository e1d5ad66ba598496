// Monster: arrival, the three phases of its state machine, the blast and the vanishing.
#include "game/frontend/monster.h"

#include "engine/anim/animator.h"
#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/eyes_blink.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/picture_parts.h"
#include "game/ui/frame_fade.h"

namespace gh::game {
namespace {

constexpr float kStartUpSeconds = 1;  // phase 1 plays this long
constexpr float kPauseBeforePhase2 = 0.3f;
constexpr float kPauseBeforeSpell = 1;
constexpr float kAftermathDelay = 0.2f;  // after the last blast size
constexpr float kVanishAfterBlast = 1;
constexpr float kStartAnimationDelay = 0.2f;

ParticleEffect* particles(Node* n) { return n ? n->getComponent<ParticleEffect>() : nullptr; }

void setActive(Node* n, bool on) {
  if (n) n->setActive(on);
}

}  // namespace

// Scheduled calls, and HideMonster's start by name, find their methods through these strings, so a
// renamed method needs its string changed at both ends.
void Monster::describe(Reflect<Monster>& r) {
  r.field("monsterPos", &Monster::monsterPos);
  r.field("monsterPS", &Monster::monsterPS);
  r.field("monsterCycleToBreath", &Monster::monsterCycleToBreath);
  r.method("CalledMonster", &Monster::CalledMonster);
  r.method("MonsterAnimationEffects", &Monster::MonsterAnimationEffects);
  r.method("MonsterStraightAnimation", &Monster::MonsterStraightAnimation);
  r.method("NextAnimation", &Monster::NextAnimation);
  r.method("Delay", &Monster::Delay);
  r.method("BlastEnded", &Monster::BlastEnded);
  r.method("EndingCurrentAnimation", &Monster::EndingCurrentAnimation);
  r.method("MonsterOnFire", &Monster::MonsterOnFire);
  r.method("GettingPowerForBlast", &Monster::GettingPowerForBlast);
  r.method("GettingCurrentPowerForBlast", &Monster::GettingCurrentPowerForBlast);
  r.method("GettingLightEffects", &Monster::GettingLightEffects);
  r.method("GettingCornerLights", &Monster::GettingCornerLights);
  r.method("Blasting", &Monster::Blasting);
  r.method("BlastGrowing", &Monster::BlastGrowing);
  r.method("HideMonster", &Monster::HideMonster);
}

// Child 0 is the gathering power, which also holds the blasts; 1 is the current, 2 and 3 are the
// lights, and everything from 4 on is corner lights.
Node* Monster::effect(size_t i) const { return monsterPS ? monsterPS->child(i) : nullptr; }

// Activated before playing, as the effects are switched off again once the blast is over.
void Monster::switchOnAndPlay(Node* n) {
  if (!n) return;
  n->setActive(true);
  if (ParticleEffect* p = particles(n)) p->play();
}

// Both versions do nothing while monsterAnimator is unset, which is the case until start() has
// run.
void Monster::setParam(const char* name, bool value) {
  if (Animator* a = monsterAnimator.get()) a->setBool(name, value);
}

void Monster::setParam(const char* name, int value) {
  if (Animator* a = monsterAnimator.get()) a->setInteger(name, value);
}

void Monster::start() {
  monsterAnimator = CompRef<Animator>(node()->ref());
  invoke("CalledMonster", kArriveDelay);
}

void Monster::CalledMonster() {
  // The parent is moved and turned, not the monster's own node. Without a parent the monster stays
  // where it is, but its phases still run.
  if (Node* carrier = node()->parent()) {
    if (monsterPos)
      tween::moveTo(carrier, {{"position", monsterPos->position()}, {"time", kArriveSeconds}, {"easetype", "linear"}});
    tween::rotateBy(carrier, {{"z", kArriveTurnDegrees}, {"time", kArriveSeconds}, {"easetype", "linear"}});
  }
  // Counted from the start of the arrival and not from its end.
  invoke("MonsterAnimationEffects", kStartAnimationDelay);
}

// Phase 1 and the princess's reaction start together. From here the dialogue and the monster's
// phases run on separate clocks.
void Monster::MonsterAnimationEffects() {
  setParam("CanAnimate", true);
  setParam("StartUpAnimation", 1);
  invoke("MonsterStraightAnimation", kStartUpSeconds);
  if (MainMenu* menu = findMainMenu(*world())) {
    menu->ModelEyesPositioning(true);
    menu->ModelHandMovement(true);
  }
}

// Used twice: after phase 1, and again from BlastEnded. Both times the monster pauses for 0.3 s
// and then goes into phase 2.
void Monster::MonsterStraightAnimation() {
  setParam("CanAnimate", false);
  invoke("NextAnimation", kPauseBeforePhase2);
}

void Monster::NextAnimation() {
  setParam("StartUpAnimation", 2);
  setParam("CanAnimate", true);
}

void Monster::MonsterOnFire() {
  // Only the fifth breath pauses the monster before its spell; later breaths change nothing.
  if (monsterCycleToBreath++ == kBreathsBeforeSpell) {
    setParam("CanAnimate", false);
    invoke("Delay", kPauseBeforeSpell);
  }
}

// Phase 3 is the spell, begun after the one-second pause that MonsterOnFire sets.
void Monster::Delay() {
  setParam("StartUpAnimation", 3);
  setParam("CanAnimate", true);
}

void Monster::GettingPowerForBlast() {
  switchOnAndPlay(effect(0));
  SoundManager::PlayVFX("Sounds/Conversation/Spell Blast");
}

void Monster::GettingCurrentPowerForBlast() {
  // The hall starts shaking here and goes on until BlastEnded calls ChandelierBreakDown.
  if (MainMenu* menu = findMainMenu(*world())) menu->BGShakenUp();
  switchOnAndPlay(effect(1));
}

void Monster::GettingLightEffects() {
  switchOnAndPlay(effect(2));
  switchOnAndPlay(effect(3));
}

void Monster::GettingCornerLights() {
  size_t n = monsterPS ? monsterPS->childCount() : 0;
  for (size_t i = 4; i < n; ++i) switchOnAndPlay(effect(i));
}

void Monster::Blasting() { startRoutine(BlastGrowing()); }

Routine Monster::BlastGrowing() {
  Node* power = effect(0);
  NodeRef blastA = power ? power->child(0) : nullptr;
  NodeRef blastB = power ? power->child(1) : nullptr;
  // The current and the power's third child go out, leaving the two blasts to grow alone.
  setActive(effect(1), false);
  setActive(power ? power->child(2) : nullptr, false);
  // The size grows by one step per frame, so the number of frames is fixed and the duration
  // follows the frame rate.
  for (float s = kBlastStartSize; s < kBlastEndSize; s += kBlastSizeStep) {
    if (ParticleEffect* a = particles(blastA.get())) a->startSize = s;
    if (ParticleEffect* b = particles(blastB.get())) b->startSize = s;
    co_await WaitEndOfFrame{};
  }
  invoke("BlastEnded", kAftermathDelay);
}

void Monster::BlastEnded() {
  if (MainMenu* menu = findMainMenu(*world())) {
    // This call comes first: it stops the shaking and brings the arms back, and BlastAfterEffects
    // then fades between them.
    menu->ChandelierBreakDown();
    menu->BlastAfterEffects();
  }
  setActive(effect(0), false);
  MonsterStraightAnimation();
  invoke("EndingCurrentAnimation", kVanishAfterBlast);
}

void Monster::EndingCurrentAnimation() {
  size_t n = monsterPS ? monsterPS->childCount() : 0;
  // Starts at 1 because BlastEnded has already switched effect 0 off.
  for (size_t i = 1; i < n; ++i) setActive(effect(i), false);
  startRoutine("HideMonster", kHideDelay);
}

Routine Monster::HideMonster(float time) {
  co_await WaitSeconds{time};
  EyesBlink* blink = node()->getComponent<EyesBlink>();
  if (blink) blink->DontBlinkEyes(true);
  // The blinking is told to stop one frame before its component is disabled, and the component is
  // fetched again in case it went in between.
  co_await WaitEndOfFrame{};
  if ((blink = node()->getComponent<EyesBlink>())) blink->setEnabled(false);

  SoundManager::PlayVFX("Sounds/Conversation/Monster Vanish");
  MainMenu* menu = findMainMenu(*world());
  if (menu)
    if (ParticleEffect* smoke = menu->monsterHidePS.get()) smoke->play();

  // Every part but the last child (the effects), its own children first, painted with this
  // frame's alpha before it is lowered: the first alpha painted is 1.
  for (FrameFade fade(*this, 1, 0, 1); fade.next();) {
    const float a = fade.value();
    size_t parts = node()->childCount();
    // Written as i + 1 < parts because the count is unsigned: parts - 1 would wrap round for a
    // node without children. With five children, 0 to 3 are faded. Only one level below each part
    // is painted.
    for (size_t i = 0; i + 1 < parts; ++i) {
      Node* part = node()->child(i);
      for (size_t k = 0; k < part->childCount(); ++k) setPartAlpha(part->child(k), a);
      setPartAlpha(part, a);
    }
    co_await WaitEndOfFrame{};
  }
  // The menu is looked up again after all the waiting. This call is what carries the story on:
  // without it the princess doesn't fetch the broom.
  if ((menu = findMainMenu(*world()))) menu->ModelEyesPositioning(false);
}

GH_REGISTER(Monster)

}  // namespace gh::game
