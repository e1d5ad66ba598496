// PlayTimeReminder: see play_time_reminder.h.
#include "game/ui/play_time_reminder.h"

#include "engine/components/button.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "engine/scenes/scene_manager.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/state/rooms.h"
#include "game/ui/grown_up_check.h"
#include "game/ui/screen_layer.h"

namespace gh::game {

namespace {
// Adds up play time on a node that outlives scene changes and, once the chosen minutes are
// reached, turns to resting. The resting flag, not the layer on the map, is what holds the rest:
// while it is set, update() puts the layer up whenever the map is there without one. EndBreak()
// goes through the grown-up check, and its answer clears the flag and the clock and takes the
// layer down.
constexpr int kSortingOrder = 1800;  // over the map and its adverts, under a grown-up check
}

void PlayTimeReminder::describe(Reflect<PlayTimeReminder>& r) {
  r.field("played", &PlayTimeReminder::played);
  r.field("resting", &PlayTimeReminder::resting);
  r.method("EndBreak", &PlayTimeReminder::EndBreak);
}

PlayTimeReminder* PlayTimeReminder::of(World& world) {
  Node* root = world.persistentScene()->findRoot(kRootName);
  return root ? root->getComponent<PlayTimeReminder>() : nullptr;
}

// Safe to call repeatedly: it returns the reminder already there. Surviving scene loads keeps the
// count going from room to room.
PlayTimeReminder* PlayTimeReminder::ensure(World& world) {
  if (PlayTimeReminder* r = of(world)) return r;
  Node* root = world.persistentScene()->createRoot(kRootName);
  root->setSurvivesSceneLoad();
  return root->addComponent<PlayTimeReminder>();
}

// The setting is read every frame, so a new choice counts at once; 15 minutes means 900 seconds
// played. At 0 the clock runs on but no rest begins. Setting the flag before the voice line makes
// it play once for each rest.
void PlayTimeReminder::update() {
  const int minutes = playReminderMinutes(services(*world()).prefs());
  if (!resting) {
    played += time().deltaTime;
    if (minutes <= 0 || played < static_cast<float>(minutes) * 60) return;
    resting = true;
    logInfo("PlayTimeReminder: time for a break after " + std::to_string(minutes) + " minutes");
    SoundManager::PlayVFX(kVoiceLine);
  }
  showResting();
}

void PlayTimeReminder::showResting() {
  // On the map only: a room or the pictures are left as they are until the child comes back.
  Scene* map = world()->findScene(kSceneSelection);
  // update() calls this every frame of a rest, so an existing layer ends it here.
  if (!map || map->findRoot(kRestingName)) return;
  World& w = *world();
  Node* root = map->createRoot(kRestingName);
  root->addComponent<Canvas>()->sortingOrder = kSortingOrder;
  root->setLocalScale(Vec3::one() * kScreenLayerScale);
  Node* night = root->createChild("Night");
  auto* dim = night->addComponent<Image>();
  dim->sprite = loadSprite(w, "UI/Backdrops/Dim");
  // Wide enough for a 21:9 view, as nothing here fits the width to the camera later.
  dim->width = 2 * kScreenLayerHalfHeight * 21 / 9;
  dim->height = 2 * kScreenLayerHalfHeight;
  dim->color = Color(0.15f, 0.12f, 0.3f, 0.8f);
  dim->raycastTarget = true;  // the rooms wait under it
  Node* castle = root->createChild("Castle");
  auto* img = castle->addComponent<Image>();
  img->sprite = loadSprite(w, "UI/Reminder/Resting Castle");
  img->width = 700;
  img->height = 560;
  img->raycastTarget = false;
  Node* wake = root->createChild("Grown-up");
  wake->setLocalPosition({0, -390, 0});
  auto* key = wake->addComponent<Image>();
  key->sprite = loadSprite(w, "UI/Grown Ups/Key");
  key->width = 150;
  key->height = 150;
  key->raycastTarget = true;
  // Bound to the reminder's own node, which stays when the map goes.
  wake->addComponent<Button>()->addBinding({node()->ref(), "EndBreak", {}});
  Node* label = wake->createChild("Label");
  label->setLocalPosition({0, -110, 0});
  auto* t = label->addComponent<Text>();
  t->text = "Grown-ups: tap to go on playing";
  t->width = 800;
  t->height = 60;
  t->fontSize = 32;
  t->color = Color::white();
}

void PlayTimeReminder::EndBreak() {
  SoundManager::PlayVFX("Sounds/Click");
  Scene* map = world()->findScene(kSceneSelection);
  Node* rest = map ? map->findRoot(kRestingName) : nullptr;
  if (!rest) return;
  // The answer may come much later, so the reminder is held by a reference that can turn up empty,
  // and the map is looked up anew.
  GrownUpCheck::ask(*rest->getComponent<Canvas>(), [self = CompRef<PlayTimeReminder>(node()->ref())] {
    PlayTimeReminder* r = self.get();
    if (!r) return;
    // Cleared before the layer goes; with the flag still set, the next update() would build it
    // again.
    r->resting = false;
    r->played = 0;
    if (Scene* m = r->world()->findScene(kSceneSelection))
      if (Node* n = m->findRoot(kRestingName)) {
        n->setActive(false);
        r->world()->destroy(n);
      }
  });
}

GH_REGISTER(PlayTimeReminder)

}  // namespace gh::game
