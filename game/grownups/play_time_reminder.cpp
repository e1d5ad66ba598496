// PlayTimeReminder: counting, the break, and the resting castle on the map.
#include "game/grownups/play_time_reminder.h"

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/room_selection.h"
#include "game/grownups/grown_ups_keeper.h"
#include "game/grownups/layer_parts.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/ui/grown_up_check.h"
#include "game/ui/motion.h"

namespace gh::game {
namespace {

// Under the grown-up check (2000), over the map's own canvases.
constexpr int kRestSortingOrder = 1500;
// Counts played seconds in update and, at the chosen limit, starts a rest that lasts until endRest
// clears it. beginRest sets resting first, because showOnMap builds nothing while it is false; the
// overlay goes up at once if a map is in the world, and otherwise when a map calls showOnMap
// itself. The overlay belongs to the map's scene and the count to the persistent node, so overlay_
// may go empty with the scene while resting carries the rest over. WakeUp asks the grown-up check,
// whose callback leads to endRest.
const Color kNightSky{0x2E / 255.0f, 0x2A / 255.0f, 0x5C / 255.0f, 0.92f};
constexpr float kCastleWidth = 960, kCastleHeight = 720;
constexpr Vec3 kCastlePosition{0, 40, 0};
constexpr float kWakeSize = 130;
constexpr float kWakeMargin = 100;  // from the screen's top-right corner, UI units
constexpr float kBreatheSeconds = 2.5f;

RoomSelection* mapOf(World& world) {
  RoomSelection* found = nullptr;
  // Returning false ends the walk at the first map found. A map being destroyed is passed over, so
  // the overlay is not put on a scene that is going away.
  world.forEachNode([&](Node& n) {
    if (auto* map = n.getComponent<RoomSelection>(); map && !n.isDestroying()) {
      found = map;
      return false;
    }
    return true;
  });
  return found;
}

}  // namespace

void PlayTimeReminder::describe(Reflect<PlayTimeReminder>& r) {
  r.field("playedSeconds", &PlayTimeReminder::playedSeconds);
  r.field("resting", &PlayTimeReminder::resting);
  r.method("WakeUp", &PlayTimeReminder::WakeUp);
  r.method("RestingTapped", &PlayTimeReminder::RestingTapped);
}

PlayTimeReminder* findPlayTimeReminder(World& world) {
  Scene* persistent = world.persistentScene();
  Node* n = persistent ? persistent->findRoot(kGrownUpsKeeperName) : nullptr;
  return n ? n->getComponent<PlayTimeReminder>() : nullptr;
}

void PlayTimeReminder::restartCount() {
  if (resting) endRest();  // a grown-up, past the check in the corner, set it anew
  playedSeconds = 0;
}

void PlayTimeReminder::update() {
  // Read again each frame, so a change made in the corner counts from the next update without any
  // message.
  int minutes = playTimeReminderMinutes(services(*world()).prefs());
  if (minutes <= 0) {
    if (resting) endRest();  // switched off in the corner: no rest to wait for
    return;
  }
  // The count stands still during a rest, which also keeps beginRest from running again and
  // repeating the voice.
  if (resting) return;
  playedSeconds += time().deltaTime;
  // With 15 minutes set, the rest begins at 900 counted seconds.
  if (playedSeconds >= static_cast<float>(minutes) * 60) beginRest();
}

void PlayTimeReminder::beginRest() {
  resting = true;
  logInfo("PlayTimeReminder: time for a break");
  SoundManager::PlayVoice(kBreakVoice);
  if (RoomSelection* map = mapOf(*world())) showOnMap(*map);
}

void PlayTimeReminder::endRest() {
  resting = false;
  playedSeconds = 0;
  if (Node* o = overlay_.get()) world()->destroy(o);
  overlay_ = {};
}

void PlayTimeReminder::showOnMap(Component& map) {
  // Both beginRest and the map call this; the overlay test keeps a second call from stacking
  // another castle on the first.
  if (!resting || overlay_.get()) return;
  Node* self = node();
  Node* root = createScreenLayer(map, kRestRootName, kRestSortingOrder, kNightSky);
  // A tap anywhere is answered (softly), and goes no further.
  root->findChild("Backdrop")->addComponent<Button>()->addBinding({self->ref(), "RestingTapped", {}});
  Node* castle = root->createChild("Castle");
  castle->setLocalPosition(kCastlePosition);
  addPicture(castle, "Map/Resting Castle", kCastleWidth, kCastleHeight, false);
  // The swing is between the castle's own scale and one 2% wider and 2% lower, 2.5 seconds each
  // way.
  if (!motionReduced(*world()))
    tween::scaleTo(castle, {{"scale", Vec3{1.02f, 0.98f, 1}}, {"time", kBreatheSeconds}, {"easetype", "easeInOutSine"},
                            {"looptype", "pingPong"}});
  Node* wake = addButton(root, "Grown-Ups", {0, 0, 0}, "UI/Grown Ups/Gear", kWakeSize, kWakeSize, self, "WakeUp");
  auto* follower = root->getComponent<ScreenLayerFollower>();
  follower->pinned = NodeRef(wake);
  follower->pinInset = {kWakeMargin, kWakeMargin};
  follower->pinRight = true;
  // createScreenLayer ran the follower before the button was pinned. This second run moves the
  // button from the centre, where it was created, to its corner straight away.
  follower->lateUpdate();
  overlay_ = NodeRef(root);
}

void PlayTimeReminder::RestingTapped() { SoundManager::PlayVFX("Sounds/Drop Brush"); }

void PlayTimeReminder::WakeUp() {
  SoundManager::PlayVFX("Sounds/Click");
  Node* o = overlay_.get();
  Component* from = o ? o->getComponent<ScreenLayerFollower>() : nullptr;
  // The check is asked from a component of the overlay, so with the overlay gone a tap gives the
  // click and no more.
  if (!from) return;
  // The answer may come later, so the callback holds a component reference instead of a bare
  // pointer and does nothing if the reminder is gone by then.
  GrownUpCheck::ask(*from, [self = CompRef<PlayTimeReminder>(node()->ref())] {
    if (PlayTimeReminder* r = self.get()) r->endRest();
  }, /*always=*/true);
}

GH_REGISTER(PlayTimeReminder)

}  // namespace gh::game
