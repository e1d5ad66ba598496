// GrownUpsKeeper: one persistent node with the reminder and the rooms' writer.
#include "game/grownups/grown_ups_keeper.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "game/grownups/kept_rooms.h"
#include "game/grownups/play_time_reminder.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"

namespace gh::game {

// Returns the keeper node, making it on the first call, so callers may ask as often as they like.
// A world without a persistent scene gives null. Rooms are restored before the writer is added; in
// the other order it could store fresh rooms over the kept text.
Node* ensureGrownUpsKeeper(World& world) {
  Scene* persistent = world.persistentScene();
  if (!persistent) return nullptr;
  if (Node* n = persistent->findRoot(kGrownUpsKeeperName); n && !n->isDestroying()) return n;
  Node* n = persistent->createRoot(kGrownUpsKeeperName);
  n->setSurvivesSceneLoad();
  const Preferences& prefs = services(world).prefs();
  if (keepDecoratedRooms(prefs)) {
    std::string kept = prefs.getString(kPrefKeptRooms);
    // A failed restore changes no room, so play goes on with the rooms as they are.
    if (!kept.empty() && !restoreKeptRooms(kept))
      logWarning("GrownUpsKeeper: the kept rooms do not read as a whole (\"" + kept + "\"); every room starts afresh");
  }
  n->addComponent<PlayTimeReminder>();
  n->addComponent<KeptRoomsWriter>();
  return n;
}

}  // namespace gh::game
