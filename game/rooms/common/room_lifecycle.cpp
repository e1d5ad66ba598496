// RoomController: the scene's opening, the per-frame step and the way back to the map.
#include <string>

#include "engine/components/image.h"
#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tween/tween.h"
#include "game/ads/advert_overlay.h"
#include "game/ads/advert_service.h"
#include "game/audio/sound_manager.h"
#include "game/rooms/common/brush.h"
#include "game/rooms/common/room_controller.h"
#include "game/rooms/common/room_nodes.h"
#include "game/state/game_state.h"
#include "game/state/rooms.h"
#include "game/ui/frame_fade.h"

namespace gh::game {

void RoomController::start() {
  startRoutine(Loading());
  SoundManager::PlayMusic(kRooms[static_cast<size_t>(table_.room)].music);
  if (table_.decorationAtStart) enterDecoration();
  beforeFirstChore();
  if (roomIsDone()) callMethod(table_.resumeMethod);
  else beginFirstChore();
  GameState::canOpenRatePanel = true;
}

bool RoomController::roomIsDone() const {
  int room = GameState::selectedRoom;
  return isRoomNumber(room) && GameState::isCleaningDone[static_cast<size_t>(room)];
}

void RoomController::beginFirstChore() {
  if (!table_.toolChoreFirst) return;
  World& w = *world();
  handParent = NodeRef(w.findWithTag(kTagHand));
  if (table_.firstGroupChild >= 0) {
    Node* parent = objectsParent.get();
    dustType = NodeRef(parent ? parent->child(static_cast<size_t>(table_.firstGroupChild)) : nullptr);
  } else if (table_.firstGroupTag) {
    dustType = NodeRef(w.findWithTag(table_.firstGroupTag));
  }
  slideHandIn(table_.slideDistance);
}

Routine RoomController::Loading() {
  for (FrameFade fade(*this, 1, -0.1f, kLoadingFadeRate); fade.next();) {
    const float a = fade.value();
    room::setColor(loading.get(), {1, 1, 1, a});
    co_await WaitEndOfFrame{};
  }
}

void RoomController::update() {
  if (AdvertOverlay::backKeyForScene(*world())) BackToMap();
  // A banner covers the bottom of the screen: the tick moves out of its way, once.
  AdvertService* ads = AdvertService::current.get();
  if (ads && ads->isBannerVisible && canPanelMove) {
    Node* t = tick.get();
    Node* at = tickPos.get();
    if (t && at) t->setPosition(at->position());
    canPanelMove = false;
  }
}

void RoomController::BackToMap() {
  room::playSound("Sounds/Pick");
  invoke("LoadScene", kReturnToMapDelay);
}

void RoomController::LoadScene() {
  if (table_.interstitialOnExit)
    if (AdvertService* ads = AdvertService::current.get()) ads->ShowInterstitialAd();
  world()->service<SceneManager>().loadScene(kSceneSelection);
}

void RoomController::hideCleaningProps() {
  Node* parent = propsParent.get();
  if (!parent) return;
  for (int i = table_.propsFirst; i <= table_.propsLast; ++i) {
    Node* n = parent->child(static_cast<size_t>(i));
    if (!n) break;
    if (table_.propsKeepReplaceable && n->compareTag(kTagReplaceableObject)) continue;
    n->setActive(false);
  }
}

// ---------------------------------------------------------------- accessors

Node* RoomController::tool() const {
  Node* h = hand();
  return h ? h->child(0) : nullptr;
}

Node* RoomController::handPicture() const {
  Node* h = hand();
  return h ? h->child(1) : nullptr;
}

Brush* RoomController::toolBrush() const {
  Node* t = tool();
  return t ? t->getComponent<Brush>() : nullptr;
}

BoxCollider2D* RoomController::toolCollider() const { return room::collider(tool()); }

Image* RoomController::toolImage() const { return room::image(tool()); }

ParticleEffect* RoomController::particleAt(int index) const {
  if (index < 0 || index >= static_cast<int>(particleList.size())) return nullptr;
  return particleList[static_cast<size_t>(index)].get();
}

void RoomController::playParticleAt(int index, Vec3 at) const { room::playEffectAt(particleAt(index), at); }

}  // namespace gh::game
