// RoomKeeper: see room_keeper.h.
#include "game/frontend/room_keeper.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/state/kept_rooms.h"

namespace gh::game {

void RoomKeeper::describe(Reflect<RoomKeeper>&) {}

// The lookup by root name makes repeated calls return the same keeper, so the kept rooms are
// restored only when it is first made, never over rooms changed later in the run.
RoomKeeper* RoomKeeper::ensure(World& world) {
  if (Node* root = world.persistentScene()->findRoot(kRootName)) return root->getComponent<RoomKeeper>();
  Node* root = world.persistentScene()->createRoot(kRootName);
  root->setSurvivesSceneLoad();
  auto* keeper = root->addComponent<RoomKeeper>();
  Preferences& prefs = services(world).prefs();
  if (keepRooms(prefs)) {
    const std::string kept = prefs.getString(kPrefKeptRooms, "");
    if (!kept.empty() && !restoreKeptRooms(kept)) logWarning("RoomKeeper: the kept rooms could not be read; the rooms start afresh");
  }
  // Taken after the restore, so it matches the state the rooms really start in. If the kept text
  // could not be read, it differs from this one and the first update overwrites it.
  keeper->written_ = keptRoomsText();
  return keeper;
}

void RoomKeeper::update() {
  Preferences& prefs = services(*world()).prefs();
  // While the setting is off, the stored text is left as it was, not erased.
  if (!keepRooms(prefs)) return;
  std::string now = keptRoomsText();
  // Written when it changed, and once when the setting is turned on.
  if (now == written_ && prefs.getString(kPrefKeptRooms, "") == now) return;
  prefs.setString(kPrefKeptRooms, now);
  written_ = std::move(now);
}

GH_REGISTER(RoomKeeper)

}  // namespace gh::game
