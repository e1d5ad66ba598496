// The plate washing tools' drag handler.
#include "game/rooms/kitchen/plates_washing_tools.h"

#include "engine/audio/audio_source.h"
#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/rooms/common/drag_to_target.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/kitchen/foam.h"
#include "game/rooms/kitchen/kitchen.h"

namespace gh::game {

void PlatesWashingTools::describe(Reflect<PlatesWashingTools>& r) {
  r.field("mPosition", &PlatesWashingTools::mPosition);
  r.field("worldPosition", &PlatesWashingTools::worldPosition);
  r.field("isToolPosSaved", &PlatesWashingTools::isToolPosSaved);
  r.field("toolPos", &PlatesWashingTools::toolPos);
  r.field("foamCounter", &PlatesWashingTools::foamCounter);
  r.field("effectsObject", &PlatesWashingTools::effectsObject);
  r.method("ForShower", &PlatesWashingTools::ForShower);
}

bool PlatesWashingTools::isShower() const { return node()->compareTag(kTagShower); }

void PlatesWashingTools::onBeginDrag(PointerEvent&) {
  Node* t = node();
  drag::pickUp(*t, toolPos, isToolPosSaved, "");
  t->setLocalScale(Vec3::one() * kHeldScale);
  if (!isShower()) return;
  room::setImageEnabled(t, false);
  if (Node* water = t->child(0)) {
    water->setActive(true);
    if (ParticleEffect* spray = room::particle(water->child(0))) spray->play();
  }
  SoundManager* sm = SoundManager::gameSounds.get();
  effectsObject = NodeRef(sm ? sm->node()->child(0) : nullptr);
  if (AudioSource* fx = effectsObject ? effectsObject->getComponent<AudioSource>() : nullptr) fx->setLoop(true);
  room::playSound("Sounds/Dish Washing/Shower");
}

void PlatesWashingTools::onDrag(PointerEvent& e) { drag::follow(*node(), e, {mPosition, worldPosition}); }

void PlatesWashingTools::onEndDrag(PointerEvent&) {
  Node* t = node();
  tween::moveTo(t, {{"position", toolPos}, {"time", kReturnSeconds}, {"easetype", "linear"}, {"oncomplete", "ForShower"}});
  t->setLocalScale(Vec3::one());
  drag::startPulse(*t, kOfferPulse);
}

void PlatesWashingTools::ForShower() {
  if (!isShower()) return;
  Node* t = node();
  room::setImageEnabled(t, true);
  if (Node* water = t->child(0)) {
    // The reverse of onBeginDrag: the picture returns, the spray stops before its parent is
    // switched off, and the loop ends.
    if (ParticleEffect* spray = room::particle(water->child(0))) spray->stop();
    water->setActive(false);
  }
  stopLooping();
}

void PlatesWashingTools::stopLooping() {
  if (AudioSource* fx = effectsObject ? effectsObject->getComponent<AudioSource>() : nullptr) fx->setLoop(false);
}

void PlatesWashingTools::onDisable() {
  // The stage ended mid-drag or the panel closed under the finger: the shower must not go on
  // looping its sound on the shared effect player.
  stopLooping();
}

void PlatesWashingTools::onBeginOverlap(Node& other) {
  // Overlaps reach disabled behaviours too: only the tool whose stage it is counts hits.
  if (!enabled() || !other.compareTag(Foam::kTag)) return;
  auto* spot = other.getComponent<Foam>();
  if (!spot) return;
  ++foamCounter;
  spot->AfterEffectsOfCollision();
  Kitchen* k = kitchenOf(*world());
  if (isShower() && k) k->RemovingSpotsFromPlates();
  if (foamCounter >= kHitsPerStage) {
    foamCounter = 0;
    if (k) k->FoamActivatedOnPlate(toolPos);
    stopLooping();
  }
}

GH_REGISTER(PlatesWashingTools)

}  // namespace gh::game
