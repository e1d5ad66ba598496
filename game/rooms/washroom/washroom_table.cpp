// The washroom's values of the shared room operations.
#include "game/rooms/common/room_table.h"
#include "game/state/rooms.h"

namespace gh::game {

namespace {
constexpr RoomTable makeWashroom() {
  RoomTable t;
  t.room = kRoomWashroom;
  t.resumeMethod = "ResumeCleanUp";
  // Its first tool chore (the cobwebs) is started by the room after the pipes are mended,
  // with the duster the hand holds from the start.
  t.startToolCode = kToolCobweb;

  t.hasToolChores = true;
  t.slideDistance = 3;
  t.chainMethod = "NextToClean";
  t.hitParticle[kToolWall] = 0;
  t.endParticle = 1;
  t.toolRest = ToolRest::BrushOriginalPos;
  t.chainClearsToolPosition = true;

  t.shower.used = true;
  t.shower.toolCode = kToolShower;
  t.shower.colliderOffset = {40, 30};
  t.shower.brushPosAtEnd = true;

  t.towel.used = true;
  t.towel.toolCode = kToolTowel;
  t.towel.enableHandImage = true;
  t.towel.place = ToolPlace::HandChild2;
  t.towel.toolMoveY = -1;
  t.towel.brushPosAfterPlace = true;
  t.towel.colliderOffset = {5, -30};

  t.wall = wallDustingSetUp();
  t.wall.enableHandImage = true;

  t.hideTime = 0.2f;
  t.hideDelayStep = 0;
  t.categoriesToggleInput = false;
  t.completionParticle = 2;

  t.propsFirst = 1;
  t.propsLast = 4;
  return t;
}
}  // namespace

constinit const RoomTable kWashroomTable = makeWashroom();

}  // namespace gh::game
