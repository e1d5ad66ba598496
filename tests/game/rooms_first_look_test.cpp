// Every room's first look is its starting decoration record: a room entered for the first time
// shows the very pictures that a finished room rebuilds from the record's starting values. A
// scene that drew other pictures would have a child see objects change on their own the first
// time the room is resumed (in the castle, a fountain, flowers and a lamp never chosen).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/gfx/sprite.h"
#include "game/rooms/common/room_nodes.h"
#include "game/state/game_state.h"
#include "game/state/rooms.h"
#include "rooms_fixture.h"

namespace gh::game::test {
namespace {

class RoomsFirstLook : public RoomFixture {
 protected:
  /// The picture of every active node of the room's scene, by node path, once the room has
  /// opened (covers faded, panels popped in).
  std::map<std::string, std::string> enter(int room, bool finished) {
    restartGame();
    GameState::selectedRoom = room;
    GameState::isCleaningDone[static_cast<size_t>(room)] = finished;
    const int buildIndex = kRooms[static_cast<size_t>(room)].buildIndex;
    loadRoom(room);
    stepSeconds(3);
    std::map<std::string, std::string> out;
    world().forEachNode([&](Node& n) {
      if (n.scene() && n.scene()->buildIndex() == buildIndex && n.activeInHierarchy())
        if (SpritePtr s = room::spriteOf(&n)) out[n.path()] = s->path;
      return true;
    });
    return out;
  }
};

TEST_F(RoomsFirstLook, AFirstVisitShowsWhatTheStartingRecordRebuilds) {
  // What the chores themselves change: a finished room shows them done.
  const std::set<std::string> choreResults = {
      "Room Canvas/Objects/Pillow",                           // bedroom: stitched
      "Room Canvas/Room/Changeable Objects/Flower Vase",      // living room: glued
      "Room Canvas/Objects/Basin",                            // kitchen: the plates washed
  };
  for (int room = 0; room < kRoomCount; ++room) {
    SCOPED_TRACE(kRooms[static_cast<size_t>(room)].name);
    std::map<std::string, std::string> first = enter(room, false);
    std::map<std::string, std::string> rebuilt = enter(room, true);
    int compared = 0;
    for (auto& [path, picture] : rebuilt) {
      auto it = first.find(path);
      if (it == first.end() || choreResults.count(path)) continue;
      ++compared;
      EXPECT_EQ(it->second, picture) << path;
    }
    EXPECT_GT(compared, 5);
  }
}

}  // namespace
}  // namespace gh::game::test
