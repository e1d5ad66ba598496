// Foam: one foam spot on the washing place. It remembers which tool it waits for: the
// scrubber raises soap foam on it, the shower turns the foam into water drops that keep
// dripping, the towel wipes the drops away and the spot waits for the next plate's scrubber.
// Each hit switches its collider off, so a spot counts once per stage.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class Foam : public Behaviour {
  GH_CLASS(Foam, Behaviour)
 public:
  static void describe(Reflect<Foam>& r);

  Vec3 foamPos;       ///< the spot's place
  int toolUsing = 0;  ///< 0 waiting for the scrubber, 1 for the shower, 2 for the towel

  static constexpr const char* kTag = "Foam";

  void AfterEffectsOfCollision();
  void ScotchCollision();
  void AfterEffectOfShowerCollision();
  void TowelUsageOnDrops();
  void dropAnimation();
  void DropMotion();
};

}  // namespace gh::game
