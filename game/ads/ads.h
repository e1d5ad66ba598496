// Ads: placed in a scene, it creates the process's one advert object the first time such a
// scene starts. The object (from the template `myAds`, or built in code when the scene gives
// none) is named "Ads", survives every scene load, and carries AdvertService and AdsBridge.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class Ads : public Behaviour {
  GH_CLASS(Ads, Behaviour)
 public:
  static void describe(Reflect<Ads>& r);

  /// Template of the advert object.
  PrefabPtr myAds;

  void start() override;
};

/// Builds the advert object in code: a node "Ads" among the nodes that survive scene loads,
/// with an AdsBridge and an AdvertService that refers to it. Returns its node.
Node* createAdvertObject(World& world);

}  // namespace gh::game
