// The kitchen's values of the shared room operations.
#include "game/rooms/common/room_table.h"
#include "game/state/game_prefs.h"
#include "game/state/rooms.h"

namespace gh::game {

namespace {
/// The kitchen's own brushes: code 0 the dust brush, code 1 the wall brush.
constexpr int kKitchenToolWall = 1;

constexpr RoomTable makeKitchen() {
  RoomTable t;
  t.room = kRoomKitchen;
  t.firstGroupChild = 1;
  t.toolChoreFirst = true;
  t.resumeMethod = "ResumeCleanUp";

  t.hasToolChores = true;
  t.slideDistance = 4;
  t.chainMethod = "WasteParent";
  t.hitParticle[kToolDust] = 0;
  t.hitParticle[kKitchenToolWall] = 1;
  t.endParticle = 2;
  t.hitSoundFromSelectedSound = true;
  t.framesPrefix = "Brushes/Kitchen Brushes/";
  t.scrubFrames = 3;
  t.restFrame = 1;

  // The wall brush: its own picture and hit sound, moved up by 1, the towel left alone.
  t.wall = wallDustingSetUp();
  t.wall.toolCode = kKitchenToolWall;
  t.wall.selectedSound = 4;
  t.wall.picture = "Brushes/Kitchen Brushes/1/1";
  t.wall.enableToolImage = false;
  t.wall.place = ToolPlace::MoveY;
  t.wall.toolMoveY = 1;
  t.wall.brushPosAfterPlace = false;
  t.wall.hideTowel = false;
  t.wall.brushPosAtEnd = true;

  t.showTime = 0.15f;
  t.showDelayStep = 0.05f;
  t.hideTime = 0.1f;
  t.hideDelayStep = 0.05f;
  t.completionParticle = 5;

  t.propsFirst = 1;
  t.propsLast = 3;
  return t;
}
}  // namespace

constinit const RoomTable kKitchenTable = makeKitchen();

}  // namespace gh::game
