// MonsterPuppet: the monster's body language, beside Monster on the monster node.
//
// The monster's animation clips move the monster node as a whole (bobbing, leaning, swelling);
// its parts are moved by the clips' events through this behaviour: the mouth opens and shuts,
// the fire grows out of the mouth and shrinks back, the arms go up for the spell and come
// down. From the start the wings flap and the tail sways on their own.
//
// Parts are switched with their nodes' active flags, never with their colours: the vanishing
// fade (Monster::HideMonster) paints every part, so a part hidden by colour would reappear.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class MonsterPuppet : public Behaviour {
  GH_CLASS(MonsterPuppet, Behaviour)
 public:
  static void describe(Reflect<MonsterPuppet>& r);

  NodeRef mouth;
  NodeRef mouthOpen;
  /// The fire's pivot at the mouth (its picture is a child, so that it grows from the mouth).
  NodeRef fire;
  /// Left, then right.
  std::vector<NodeRef> wings;
  std::vector<NodeRef> arms;
  NodeRef tail;

  float wingFlapDegrees = 10;
  float wingFlapSeconds = 0.35f;
  float tailSwayDegrees = 8;
  float tailSwaySeconds = 1.1f;
  float armRaiseDegrees = 40;

  void OpenMouth();
  void CloseMouth();
  void BreatheFire();
  void StopFire();
  /// The fire has shrunk back into the mouth (tween completion).
  void FireOut();
  void RaiseArms();
  void LowerArms();

  void start() override;
};

}  // namespace gh::game
