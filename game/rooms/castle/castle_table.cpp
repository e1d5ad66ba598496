// The castle exterior's values of the shared room operations: no chores, the decoration panel
// open from the start, no progression string and no advert on the way out.
#include "game/rooms/common/room_table.h"
#include "game/state/rooms.h"

namespace gh::game {

namespace {
constexpr RoomTable makeCastle() {
  RoomTable t;
  t.room = kRoomCastle;
  t.interstitialOnExit = false;
  t.decorationAtStart = true;
  t.resumeMethod = "ResumeCastle";

  t.hideTime = 0.2f;
  t.hideDelayStep = 0;
  t.categoriesToggleInput = false;
  t.setsCleaningDoneOnEntry = false;
  t.retagCameraOnEntry = false;
  t.tickSound = "Sounds/Castle Click";
  t.standByCompletion = "";  // no stand-by flights: every choice fades in place
  t.propsLast = -1;
  return t;
}
}  // namespace

constinit const RoomTable kCastleTable = makeCastle();

}  // namespace gh::game
