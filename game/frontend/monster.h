// Monster: the monster of the main menu's intro story.
//
// It flies the monster onto the stage, steps its animation state machine through three phases
// (1 the arrival, 2 the fire breaths, 3 the spell), switches on the power and light effects at
// the moments its clips signal, grows the blast, hands the aftermath to the main menu, and at
// last fades the monster out part by part and gives the stage back to the princess.
//
// The monster node carries this behaviour, its Animator (parameters "CanAnimate" and
// "StartUpAnimation") and an EyesBlink; it is the child of a carrier node that moves and turns.
// Every child of the monster node but the last is a body part; the last is `monsterPS`, the
// particle effects: [0] the power (its [0] and [1] the two blast effects whose start size grows,
// its [2] switched off when the blast grows), [1] the current power, [2] and [3] lights, [4] and
// after the corner lights. The main menu (on the main camera) is reached by name.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {
class Animator;
}

namespace gh::game {

class Monster : public Behaviour {
  GH_CLASS(Monster, Behaviour)
 public:
  static void describe(Reflect<Monster>& r);

  /// Where the monster stands on stage (set in the scene).
  NodeRef monsterPos;
  /// The monster node's own state machine, taken when the scene starts.
  CompRef<Animator> monsterAnimator;
  /// The monster's particle effects (set in the scene).
  NodeRef monsterPS;
  /// Fire-breath cycles signalled so far.
  int monsterCycleToBreath = 0;

  // --- scheduled calls of the monster itself ---
  void CalledMonster();
  void MonsterAnimationEffects();
  void MonsterStraightAnimation();
  void NextAnimation();
  void Delay();
  void BlastEnded();
  void EndingCurrentAnimation();

  // --- events in the monster's animation clips ---
  void MonsterOnFire();
  void GettingPowerForBlast();
  void GettingCurrentPowerForBlast();
  void GettingLightEffects();
  void GettingCornerLights();
  void Blasting();

  // --- timed routines ---
  /// The blast's start size grows 1, 4, 7, ... 28, one size per frame; 0.2 s later the
  /// aftermath begins.
  Routine BlastGrowing();
  /// Waits, stops the blinking with the eyes open, and fades every part out over about 1 s.
  Routine HideMonster(float time);

  void start() override;

  static constexpr float kArriveDelay = 3;
  static constexpr float kArriveSeconds = 1;
  static constexpr float kArriveTurnDegrees = 25;
  static constexpr int kBreathsBeforeSpell = 4;  ///< the fifth signal pauses the monster
  static constexpr float kBlastStartSize = 1;
  static constexpr float kBlastSizeStep = 3;
  static constexpr float kBlastEndSize = 30;  ///< growth stops at this size or more
  static constexpr float kHideDelay = 3;

 private:
  Node* effect(size_t i) const;
  void switchOnAndPlay(Node* n);
  void setParam(const char* name, bool value);
  void setParam(const char* name, int value);
};

}  // namespace gh::game
