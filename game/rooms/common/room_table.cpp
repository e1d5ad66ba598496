// The five rooms' tables. Built as constants, so that the controllers' reflection tables
// (made during static initialisation) can read them in any order.
#include "game/rooms/common/room_table.h"
#include "game/state/game_prefs.h"
#include "game/state/rooms.h"

namespace gh::game {

namespace {

constexpr RoomTable makeBedRoom() {
  RoomTable t;
  t.room = 0;
  t.controller = "BedRoom";
  t.music = kRooms[kRoomBedRoom].music;
  t.firstGroupChild = 0;
  t.toolChoreFirst = true;
  t.resumeMethod = "ResumeRoomCleaning";
  t.hasObjectsParent = true;
  t.particleField = "dirtParticle";

  t.hasToolChores = true;
  t.slideDistance = 4;
  t.chainMethod = "WasteParent";
  t.hitParticle = {0, -1, -1, -1, 1};
  t.endParticle = 2;
  t.showerEndParksTool = true;

  t.shower.used = true;
  t.shower.toolCode = 2;
  t.shower.place = ToolPlace::MoveY;
  t.shower.toolMoveY = -2;
  t.shower.brushPosAfterPlace = true;
  t.shower.colliderOffset = {60, 60};
  t.shower.brushPosAtEnd = true;

  t.towel.used = true;
  t.towel.toolCode = 3;
  t.towel.colliderOffset = {5, 5};
  t.towel.brushPosAtEnd = true;

  t.wall.used = true;
  t.wall.toolCode = 4;
  t.wall.picture = "Brushes/4/2";
  t.wall.enableToolImage = true;
  t.wall.place = ToolPlace::MoveY;
  t.wall.toolMoveY = 1;
  t.wall.brushPosAfterPlace = true;
  t.wall.hideTowel = true;
  t.wall.colliderOffset = {5, -80};
  t.wall.turnTool = true;
  t.wall.brushPosAtEnd = true;

  t.lckOnEntry = kLckBedRoomDone;
  t.standByCompletion = "CupBoardDumiOriginalPos";
  t.completionParticle = 3;
  t.pixelArtPanelByTag = false;

  t.propsFirst = 0;
  t.propsLast = 11;
  t.propsKeepReplaceable = true;
  return t;
}

constexpr RoomTable makeLivingRoom() {
  RoomTable t;
  t.room = 1;
  t.controller = "LivingRoom";
  t.music = kRooms[kRoomLivingRoom].music;
  t.firstGroupTag = "Dirt";
  t.toolChoreFirst = true;
  t.resumeMethod = "ResumeCleanUp";
  t.particleField = "scenePS";

  t.hasToolChores = true;
  t.slideDistance = 5;
  t.chainMethod = "WasteParent";
  t.hitParticle = {-1, -1, -1, -1, 0};
  t.endParticle = 1;
  t.brushPosOnArm = false;
  t.toolRest = ToolRest::HandChild2;
  t.lastTargetCatchesBrush = false;

  t.wall.used = true;
  t.wall.toolCode = 4;
  t.wall.picture = "Brushes/4/2";
  t.wall.enableToolImage = true;
  t.wall.place = ToolPlace::HandChild2;
  t.wall.brushPosAfterPlace = true;
  t.wall.hideTowel = true;
  t.wall.colliderOffset = {5, -80};
  t.wall.turnTool = true;

  t.hideTime = 0.15f;
  t.hideDelayStep = 0.05f;
  t.lckOnEntry = kLckLivingRoomDone;
  t.completionParticle = 2;
  t.reuseTickDelay = 0.5f;

  t.propsUnderObjectsParent = false;
  t.propsFirst = 1;
  t.propsLast = 5;
  return t;
}

constexpr RoomTable makeKitchen() {
  RoomTable t;
  t.room = 2;
  t.controller = "Kitchen";
  t.music = kRooms[kRoomKitchen].music;
  t.firstGroupChild = 1;
  t.toolChoreFirst = true;
  t.resumeMethod = "ResumeCleanUp";
  t.hasObjectsParent = true;
  t.particleField = "dirtParticle";

  t.hasToolChores = true;
  t.slideDistance = 4;
  t.chainMethod = "WasteParent";
  t.hitParticle = {0, 1, -1, -1, -1};
  t.endParticle = 2;
  t.hitSoundFromSelectedSound = true;
  t.framesPrefix = "Brushes/Kitchen Brushes/";
  t.scrubFrames = 3;
  t.restFrame = 1;

  t.wall.used = true;
  t.wall.toolCode = 1;
  t.wall.selectedSound = 4;
  t.wall.picture = "Brushes/Kitchen Brushes/1/1";
  t.wall.place = ToolPlace::MoveY;
  t.wall.toolMoveY = 1;
  t.wall.colliderOffset = {5, -80};
  t.wall.turnTool = true;
  t.wall.brushPosAtEnd = true;

  t.categoriesUnderChild0 = true;
  t.itemListDeep = true;
  t.showTime = 0.15f;
  t.showDelayStep = 0.05f;
  t.hideTime = 0.1f;
  t.hideDelayStep = 0.05f;
  t.lckOnEntry = kLckKitchenDone;
  t.completionParticle = 5;

  t.propsFirst = 1;
  t.propsLast = 3;
  return t;
}

constexpr RoomTable makeWashroom() {
  RoomTable t;
  t.room = 3;
  t.controller = "Washroom";
  t.music = kRooms[kRoomWashroom].music;
  t.resumeMethod = "ResumeCleanUp";
  t.particleField = "scene_PS";

  t.hasToolChores = true;
  t.slideDistance = 3;
  t.chainMethod = "NextToClean";
  t.hitParticle = {-1, -1, -1, -1, 0};
  t.endParticle = 1;
  t.toolRest = ToolRest::BrushOriginalPos;
  t.chainClearsToolPosition = true;

  t.shower.used = true;
  t.shower.toolCode = 2;
  t.shower.colliderOffset = {40, 30};
  t.shower.brushPosAtEnd = true;

  t.towel.used = true;
  t.towel.toolCode = 3;
  t.towel.enableHandImage = true;
  t.towel.place = ToolPlace::HandChild2;
  t.towel.toolMoveY = -1;
  t.towel.brushPosAfterPlace = true;
  t.towel.colliderOffset = {5, -30};

  t.wall.used = true;
  t.wall.toolCode = 4;
  t.wall.picture = "Brushes/4/2";
  t.wall.enableToolImage = true;
  t.wall.enableHandImage = true;
  t.wall.place = ToolPlace::HandChild2;
  t.wall.brushPosAfterPlace = true;
  t.wall.hideTowel = true;
  t.wall.colliderOffset = {5, -80};
  t.wall.turnTool = true;

  t.hideTime = 0.2f;
  t.hideDelayStep = 0;
  t.categoriesToggleInput = false;
  t.completionParticle = 2;

  t.propsUnderObjectsParent = false;
  t.propsFirst = 1;
  t.propsLast = 4;
  return t;
}

constexpr RoomTable makeCastle() {
  RoomTable t;
  t.room = 4;
  t.controller = "Castle";
  t.music = kRooms[kRoomCastle].music;
  t.interstitialOnExit = false;
  t.resumeMethod = "ResumeCastle";

  t.hideTime = 0.2f;
  t.hideDelayStep = 0;
  t.categoriesToggleInput = false;
  t.setsCleaningDoneOnEntry = false;
  t.retagCameraOnEntry = false;
  t.tickSound = "Sounds/CClick";
  t.propsLast = -1;
  return t;
}

constexpr std::array<RoomTable, 5> kTables{makeBedRoom(), makeLivingRoom(), makeKitchen(), makeWashroom(),
                                           makeCastle()};

}  // namespace

const RoomTable& roomTable(int room) {
  if (room < 0 || room >= static_cast<int>(kTables.size())) return kTables[0];
  return kTables[static_cast<size_t>(room)];
}

}  // namespace gh::game
