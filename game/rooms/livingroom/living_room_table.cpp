// The living room's values of the shared room operations.
#include "game/rooms/common/room_table.h"
#include "game/state/game_prefs.h"
#include "game/state/rooms.h"

namespace gh::game {

namespace {
constexpr RoomTable makeLivingRoom() {
  RoomTable t;
  t.room = kRoomLivingRoom;
  t.firstGroupTag = kTagDirt;
  t.toolChoreFirst = true;
  t.resumeMethod = "ResumeCleanUp";

  t.hasToolChores = true;
  t.slideDistance = 5;
  t.chainMethod = "WasteParent";
  t.hitParticle[kToolWall] = 0;  // code 0 is the stain wiper, which has its own
  t.endParticle = 1;
  t.brushPosOnArm = false;
  t.toolRest = ToolRest::HandChild2;
  t.lastTargetCatchesBrush = false;

  t.wall = wallDustingSetUp();

  t.hideTime = 0.15f;
  t.hideDelayStep = 0.05f;
  t.completionParticle = 2;
  t.reuseTickDelay = 0.5f;

  t.propsFirst = 1;
  t.propsLast = 5;
  return t;
}
}  // namespace

constinit const RoomTable kLivingRoomTable = makeLivingRoom();

}  // namespace gh::game
