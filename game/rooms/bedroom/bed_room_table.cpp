// The bedroom's values of the shared room operations.
#include "game/rooms/common/room_table.h"
#include "game/state/game_prefs.h"
#include "game/state/rooms.h"

namespace gh::game {

namespace {
constexpr RoomTable makeBedRoom() {
  RoomTable t;
  t.room = kRoomBedRoom;
  t.firstGroupChild = 0;
  t.toolChoreFirst = true;
  // Methods are named as text in this table, so the compiler won't notice if one is renamed.
  t.resumeMethod = "ResumeRoomCleaning";

  t.hasToolChores = true;
  t.slideDistance = 4;
  t.chainMethod = "WasteParent";
  t.hitParticle[kToolDust] = 0;
  t.hitParticle[kToolWall] = 1;
  t.endParticle = 2;
  t.showerEndParksTool = true;

  t.shower.used = true;
  t.shower.toolCode = kToolShower;
  t.shower.place = ToolPlace::MoveY;
  t.shower.toolMoveY = -2;
  t.shower.brushPosAfterPlace = true;
  t.shower.colliderOffset = {60, 60};
  t.shower.brushPosAtEnd = true;

  t.towel.used = true;
  t.towel.toolCode = kToolTowel;
  t.towel.colliderOffset = {5, 5};
  t.towel.brushPosAtEnd = true;

  // This assignment replaces the whole wall entry, so the bedroom's own values must come after it
  // or they would be lost.
  t.wall = wallDustingSetUp();
  t.wall.place = ToolPlace::MoveY;
  t.wall.toolMoveY = 1;
  t.wall.brushPosAtEnd = true;

  t.standByCompletion = "CupboardStandByOriginalPos";
  t.completionParticle = 3;

  t.propsFirst = 0;
  t.propsLast = 11;
  t.propsKeepReplaceable = true;
  return t;
}
}  // namespace

// The constinit keyword forces the table to be built at compile time, so it is ready before any
// start-up code in another file can read it.
constinit const RoomTable kBedRoomTable = makeBedRoom();

}  // namespace gh::game
