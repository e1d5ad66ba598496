// Ads: one advert object per process.
#include "game/ads/ads.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/scenes/prefab.h"
#include "game/ads/ads_bridge.h"
#include "game/ads/advert_service.h"
#include "game/ads/advert_settings.h"

namespace gh::game {

void Ads::describe(Reflect<Ads>& r) { r.field("myAds", &Ads::myAds); }

void Ads::start() {
  if (AdvertSettings::adsActive) return;
  // Straight into the nodes that survive scene loads: the object serves the whole process.
  Node* obj = myAds ? instantiate(myAds, *world()->persistentScene()) : nullptr;
  if (!obj) obj = createAdvertObject(*world());
  obj->setName("Ads");
  obj->setSurvivesSceneLoad();
  AdvertSettings::adsActive = true;
}

Node* createAdvertObject(World& world) {
  Node* obj = world.persistentScene()->createRoot("Ads");
  auto* bridge = obj->addComponent<AdsBridge>();
  auto* script = obj->addComponent<AdvertService>();
  script->ads = CompRef<AdsBridge>(bridge->node()->ref());
  return obj;
}

GH_REGISTER(Ads)

}  // namespace gh::game
