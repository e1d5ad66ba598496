// RoomController: the scene's opening, the per-frame step and the way back to the map.
#include <string>

#include "engine/components/image.h"
#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tween/tween.h"
#include "game/ads/advert_overlay.h"
#include "game/ads/advert_service.h"
#include "game/audio/sound_manager.h"
#include "game/rooms/common/brush.h"
#include "game/rooms/common/room_controller.h"
#include "game/rooms/common/room_nodes.h"
#include "game/state/game_services.h"
#include "game/state/game_state.h"
#include "game/state/rooms.h"
#include "game/ui/frame_fade.h"

namespace gh::game {

// Opens a room, steps it each frame and leads back to the map, with the room's table choosing the
// variations. The opening starts the fade and music, then enters decoration or reads the sheets,
// at once for a finished room and ahead for another. After beforeFirstChore it either calls the
// table's resume method by name or sets up the first tool chore. Both sheet readers fill a batch,
// adopt it into the resources and hold the sprites. Leaving goes through BackToMap, whose delayed
// call reaches LoadScene.
void RoomController::start() {
  startRoutine(Loading());
  SoundManager::PlayMusic(kRooms[static_cast<size_t>(table_.room)].music);
  if (table_.decorationAtStart) enterDecoration();
  else if (roomIsDone()) readSheetsNow();  // it opens decorated: its sheets are wanted at once
  else readSheetsAhead();
  beforeFirstChore();
  if (roomIsDone()) callMethod(table_.resumeMethod);
  else beginFirstChore();
  GameState::canOpenRatePanel = true;
}

void RoomController::readSheetsAhead() {
  World& w = *world();
  std::vector<std::string> folders = sheetFoldersToReadAhead();
  Resources* res = w.service<SceneManager>().resources();
  // Without a worker (the browser, the tests' inline runs) the sheets load when they are
  // needed, as they always did: reading them here would only move the cost into the load.
  if (folders.empty() || !res || !services(w).background) return;
  // Shared by both callbacks below, so the batch outlives this call and stays alive until the
  // second one has adopted it.
  std::shared_ptr<PictureBatch> batch = res->batchOf({}, folders);
  if (batch->size() == 0) return;
  // The second callback holds a component reference instead of a bare this, because the room can
  // be gone before the reading ends.
  runAside(
      w, [batch] { batch->readAll(1); },
      [batch, folders, self = CompRef<RoomController>(node()->ref())] {
        RoomController* me = self.get();
        if (!me) return;  // the room went meanwhile
        Resources* r = me->world()->service<SceneManager>().resources();
        if (!r) return;
        // Adopted before holdSheets, which asks the resources for the same folders again.
        r->adopt(*batch);
        me->holdSheets(folders);
      });
}

void RoomController::holdSheets(const std::vector<std::string>& folders) {
  // Held, or the cache would let them go again at the next scene change's clean-up.
  sheetsReadAhead_.clear();
  // Folders that hold no sprites add nothing to the list.
  for (const std::string& folder : folders)
    for (SpritePtr& s : room::sprites(*world(), folder)) sheetsReadAhead_.push_back(std::move(s));
}

void RoomController::readSheetsNow() {
  World& w = *world();
  std::vector<std::string> folders = sheetFoldersToReadAhead();
  Resources* res = w.service<SceneManager>().resources();
  if (folders.empty() || !res) return;
  std::shared_ptr<PictureBatch> batch = res->batchOf({}, folders);
  if (batch->size() == 0) return;
  // The reading finishes inside this call, unlike in readSheetsAhead, so the sheets are held
  // before start goes on to the resume method.
  batch->readAll(Resources::loadingThreads());
  res->adopt(*batch);
  holdSheets(folders);
}

bool RoomController::roomIsDone() const {
  int room = GameState::selectedRoom;
  // The range check comes first, as the room number becomes an array index; a number outside the
  // range counts as not done.
  return isRoomNumber(room) && GameState::isCleaningDone[static_cast<size_t>(room)];
}

void RoomController::beginFirstChore() {
  if (!table_.toolChoreFirst) return;
  World& w = *world();
  handParent = NodeRef(w.findWithTag(kTagHand));
  // A child index, 0 included, wins over the tag. With a negative index and no tag, dustType keeps
  // what it already had.
  if (table_.firstGroupChild >= 0) {
    Node* parent = objectsParent.get();
    dustType = NodeRef(parent ? parent->child(static_cast<size_t>(table_.firstGroupChild)) : nullptr);
  } else if (table_.firstGroupTag) {
    dustType = NodeRef(w.findWithTag(table_.firstGroupTag));
  }
  slideHandIn(table_.slideDistance);
}

Routine RoomController::Loading() {
  // The fade aims at -0.1 rather than 0, so its range runs past full transparency.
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
  // canPanelMove is cleared even when the tick or its target place is missing, so the move is not
  // tried again on later frames.
  if (ads && ads->isBannerVisible && canPanelMove) {
    Node* t = tick.get();
    Node* at = tickPos.get();
    if (t && at) t->setPosition(at->position());
    canPanelMove = false;
  }
}

void RoomController::BackToMap() {
  room::playSound("Sounds/Pick");
  // The call goes by name, so the string must match the entry made in describeRoomController.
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
  // Both ends are included: first 2 and last 4 cover children 2, 3 and 4. A missing child ends the
  // loop.
  for (int i = table_.propsFirst; i <= table_.propsLast; ++i) {
    Node* n = parent->child(static_cast<size_t>(i));
    if (!n) break;
    if (table_.propsKeepReplaceable && n->compareTag(kTagReplaceableObject)) continue;
    n->setActive(false);
  }
}

// ---------------------------------------------------------------- accessors

Node* RoomController::tool() const {
  // Child order under the hand matters: child 0 is the tool and child 1 the picture of the hand.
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
  // Checked while still signed, since -1 cast to size_t would become a huge index. The nullptr is
  // ignored by playEffectAt.
  if (index < 0 || index >= static_cast<int>(particleList.size())) return nullptr;
  return particleList[static_cast<size_t>(index)].get();
}

void RoomController::playParticleAt(int index, Vec3 at) const { room::playEffectAt(particleAt(index), at); }

}  // namespace gh::game
