// The rooms' tables of shared values, and the reflection tables the shared operations give
// each room controller: every name a scene, tween, message or button uses must reach it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rooms/bedroom/bed_room.h"
#include "game/rooms/common/room_reflect.h"
#include "game/rooms/common/room_table.h"

namespace gh::game {
namespace {

// Controllers of the other rooms as the shared code sees them, until those rooms exist.
template <int Room>
class TableOnlyRoom : public RoomController {
  GH_CLASS(TableOnlyRoom, RoomController)
 public:
  // The same table goes to the constructor and to describe(), so the values an instance works with
  // and the names its class answers to come from one room. Pass both the same Room if either
  // changes.
  TableOnlyRoom() : RoomController(roomTable(Room)) {}
  // Each Room number makes a separate class with its own ClassInfo. The tests reach these through
  // staticClassInfo(), since one class name stands for several rooms here.
  static void describe(Reflect<TableOnlyRoom>& r) { describeRoomController(r, roomTable(Room)); }
};

TEST(RoomTables, PerRoomValuesOfTheSharedOperations) {
  // One row holds the expected values of one room. The first member is also the index handed to
  // roomTable(), and the table must report that same number back.
  struct Case {
    int room;
    const char* controller;
    const char* music;
    // Slide, chain, endParticle and wallHitParticle are compared only when the table has tool
    // chores, so what a row without them holds in these members has no effect on the result.
    float slide;
    const char* chain;
    int completionParticle;
    const char* tickSound;
    // A null here means the table must hold a null pointer, which is not the same as an empty
    // string.
    const char* lck;
    bool interstitial;
    bool setsDone, retags;
    float reuseDelay;
    int endParticle;
    // Compared with slot 4 of hitParticle alone. The kitchen expects -1 because its wall brush has
    // another tool code; ToolChoreDifferences checks its whole array.
    int wallHitParticle;
  };
  const Case cases[] = {
      {0, "BedRoom", "Sounds/Bed Room", 4, "WasteParent", 3, "Sounds/Click", "0,0,1,1", true, true, true, 0, 2, 1},
      {1, "LivingRoom", "Sounds/Sitting Room", 5, "WasteParent", 2, "Sounds/Click", "0,0,0,1", true, true, true, 0.5f, 1, 0},
      {2, "Kitchen", "Sounds/Kitchen", 4, "WasteParent", 5, "Sounds/Click", "0,0,0,0", true, true, true, 0, 2, -1},
      {3, "Washroom", "Sounds/Washroom", 3, "NextToClean", 2, "Sounds/Click", nullptr, true, true, true, 0, 1, 0},
      {4, "Castle", "Sounds/Castle", 4, "", -1, "Sounds/CClick", nullptr, false, false, false, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    const RoomTable& t = roomTable(c.room);
    EXPECT_EQ(t.room, c.room);
    EXPECT_STREQ(t.controller, c.controller);
    EXPECT_STREQ(t.music, c.music);
    // Guarded by the table's own flag, not by the room number: a room that lost the flag by
    // mistake would skip these four checks instead of failing them.
    if (t.hasToolChores) {
      EXPECT_EQ(t.slideDistance, c.slide);
      EXPECT_STREQ(t.chainMethod, c.chain);
      EXPECT_EQ(t.endParticle, c.endParticle);
      EXPECT_EQ(t.hitParticle[4], c.wallHitParticle);
    }
    EXPECT_EQ(t.completionParticle, c.completionParticle);
    EXPECT_STREQ(t.tickSound, c.tickSound);
    if (c.lck) EXPECT_STREQ(t.lckOnEntry, c.lck);
    else EXPECT_EQ(t.lckOnEntry, nullptr);
    EXPECT_EQ(t.interstitialOnExit, c.interstitial);
    EXPECT_EQ(t.setsCleaningDoneOnEntry, c.setsDone);
    EXPECT_EQ(t.retagCameraOnEntry, c.retags);
    EXPECT_EQ(t.reuseTickDelay, c.reuseDelay);
  }
}

TEST(RoomTables, ToolChoreDifferences) {
  const RoomTable &bed = roomTable(0), &living = roomTable(1), &kitchen = roomTable(2), &wash = roomTable(3);
  // Hit effects by tool code: the cobweb duster has none.
  EXPECT_EQ(bed.hitParticle, (std::array<int, 5>{0, -1, -1, -1, 1}));
  // The slot is the tool code. The kitchen's wall brush has code 1 (checked below as
  // wall.toolCode), so its effect sits in slot 1 and slot 4 stays -1, while the bedroom has its
  // second effect in slot 4. Changing a tool code means moving the effect to the matching slot as
  // well.
  EXPECT_EQ(kitchen.hitParticle, (std::array<int, 5>{0, 1, -1, -1, -1}));
  // Where the tool rests after a target.
  EXPECT_EQ(bed.toolRest, ToolRest::BrushPos);
  // Three rooms, three resting places: a change to the shared parking step has to be tried in each
  // of them, as the bedroom alone would not show a mistake in the other two.
  EXPECT_EQ(living.toolRest, ToolRest::HandChild2);
  EXPECT_EQ(wash.toolRest, ToolRest::BrushOriginalPos);
  EXPECT_FALSE(living.brushPosOnArm);
  EXPECT_FALSE(living.lastTargetCatchesBrush);
  EXPECT_TRUE(bed.showerEndParksTool);
  EXPECT_FALSE(wash.showerEndParksTool);
  // The kitchen's own brushes and hit sound.
  EXPECT_STREQ(kitchen.framesPrefix, "Brushes/Kitchen Brushes/");
  EXPECT_EQ(kitchen.restFrame, 1);
  EXPECT_EQ(bed.restFrame, 3);
  EXPECT_TRUE(kitchen.hitSoundFromSelectedSound);
  // The tool code and the selected sound are separate numbers, 1 and 4 for the same brush, so
  // neither can be worked out from the other.
  EXPECT_EQ(kitchen.wall.toolCode, 1);
  EXPECT_EQ(kitchen.wall.selectedSound, 4);
  // Collider offsets of the set-ups.
  EXPECT_EQ(bed.shower.colliderOffset, Vec2(60, 60));
  EXPECT_EQ(wash.shower.colliderOffset, Vec2(40, 30));
  EXPECT_EQ(bed.towel.colliderOffset, Vec2(5, 5));
  EXPECT_EQ(wash.towel.colliderOffset, Vec2(5, -30));
  // The wall set-up has one offset in all four rooms with tools, unlike the shower and towel
  // offsets above, which differ between bedroom and washroom. The streamed r names the room that
  // fails.
  for (int r = 0; r < 4; ++r) EXPECT_EQ(roomTable(r).wall.colliderOffset, Vec2(5, -80)) << r;
  EXPECT_EQ(bed.shower.toolMoveY, -2);
  EXPECT_EQ(bed.wall.toolMoveY, 1);
  EXPECT_EQ(wash.towel.place, ToolPlace::HandChild2);
  EXPECT_EQ(wash.towel.toolMoveY, -1);
}

TEST(RoomTables, DecorationPanelTimings) {
  // A time and a delay step for hiding, then the same pair for showing. The two directions are set
  // apart because they differ in some rooms: room 1 hides with 0.15 and 0.05 but shows with 0.2
  // and 0.1.
  struct Case {
    int room;
    float hideTime, hideStep, showTime, showStep;
    bool toggles;
  };
  for (Case c : {Case{0, 0.2f, 0.1f, 0.2f, 0.1f, true}, Case{1, 0.15f, 0.05f, 0.2f, 0.1f, true},
                 Case{2, 0.1f, 0.05f, 0.15f, 0.05f, true}, Case{3, 0.2f, 0, 0.2f, 0.1f, false},
                 Case{4, 0.2f, 0, 0.2f, 0.1f, false}}) {
    SCOPED_TRACE(c.room);
    const RoomTable& t = roomTable(c.room);
    // Exact comparison of floats works here because the values are stored constants with no
    // arithmetic on them. A table value computed at run time would need EXPECT_NEAR.
    EXPECT_EQ(t.hideTime, c.hideTime);
    EXPECT_EQ(t.hideDelayStep, c.hideStep);
    EXPECT_EQ(t.showTime, c.showTime);
    EXPECT_EQ(t.showDelayStep, c.showStep);
    EXPECT_EQ(t.categoriesToggleInput, c.toggles);
  }
  EXPECT_TRUE(roomTable(2).categoriesUnderChild0);
  EXPECT_TRUE(roomTable(2).itemListDeep);
  EXPECT_FALSE(roomTable(0).pixelArtPanelByTag);
  EXPECT_TRUE(roomTable(1).pixelArtPanelByTag);
}

TEST(RoomTables, PropsHiddenOnResume) {
  // Both ends of the range count: the bedroom's 0 to 11 covers twelve children of its objects
  // parent. With keepReplaceable, those tagged ReplaceAbleObj stay active while the others in the
  // range are hidden.
  struct Case {
    int room;
    bool underObjectsParent;
    int first, last;
    bool keepReplaceable;
  };
  for (Case c : {Case{0, true, 0, 11, true}, Case{1, false, 1, 5, false}, Case{2, true, 1, 3, false},
                 Case{3, false, 1, 4, false}}) {
    SCOPED_TRACE(c.room);
    const RoomTable& t = roomTable(c.room);
    EXPECT_EQ(t.propsUnderObjectsParent, c.underObjectsParent);
    EXPECT_EQ(t.propsFirst, c.first);
    EXPECT_EQ(t.propsLast, c.last);
    EXPECT_EQ(t.propsKeepReplaceable, c.keepReplaceable);
  }
  // An empty range is written with last below first. Equal ends would not do, because the range
  // includes its last index and would still hide one prop.
  EXPECT_LT(roomTable(4).propsLast, roomTable(4).propsFirst);  // the castle hides nothing
}

// The lookup gives null for an unknown name, so these helpers serve both for names that must be
// there and for names that must not.
bool hasMethod(const ClassInfo& c, const char* name) { return c.findMethod(name) != nullptr; }
bool hasField(const ClassInfo& c, const char* name) { return c.findField(name) != nullptr; }

TEST(RoomReflection, TheBedroomAnswersEveryNameItsSceneAndChainsUse) {
  const ClassInfo& c = BedRoom::staticClassInfo();
  // Compares addresses: the lookup by string must lead to the very ClassInfo the class itself
  // returns, not to a second one with the same contents.
  EXPECT_EQ(findClass("BedRoom"), &c);
  // Names are matched as strings, letter for letter, so these spellings are part of the contract.
  // Renaming a method in C++ alone leaves its callers by name without a target, which the compiler
  // cannot notice.
  for (const char* m : {"Loading", "MainManu", "LoadScene", "BrushAnimation", "DustAimation", "HandOriginalPos",
                        "CatchBrush", "DustFound", "DustBrushAnimation", "OnCollider", "DustCounter", "OnShowerForDust",
                        "TowelUseToRemoveDirt", "WallDustingBrush", "CatagorySelectionPanel", "OnSelectedCatagory",
                        "ActivatingSubCatagory", "BackToMainPanel", "SelectedItemFromPanel", "ChangeEffectOfSprite",
                        "CompletionPanel", "GreetingSound", "ShowLowerPanel", "Reuse", "OpenPixelArtPanel",
                        "HidePixelArtPanel", "WasteParent", "WastesAnimation", "HideTrash", "DestroyWasteParent",
                        "SpiderWebBrush", "Frocks", "FrocksHanged", "PillowAtive", "OnPillowClick", "ActivateNeedle",
                        "StitchIndicating", "HighLightStitches", "ActivateNeedleScript", "HeartIndicating",
                        "OnPillowWorkCompletion", "DeactivatePillowPanel", "CallAfterPillowStitching",
                        "CupBoardClothes", "CupBoardDumiOriginalPos", "ResumeRoomCleaning"})
    EXPECT_TRUE(hasMethod(c, m)) << m;
  for (const char* f : {"loading", "handParent", "dustType", "brushType", "stopDustAnimation", "showerCounter", "brushPos",
                        "objectsParent", "catagoriesPanel", "lowerPanel", "catagory", "tick", "tickPos", "canPanelMove",
                        "completionPanel", "greetingPanel", "pixelArtPanel", "dirtParticle", "wasteParent",
                        "frocksParent", "ObjectsToChange", "pillow", "pillowStitchingPanel", "PosSaved", "cupboardDumi",
                        "cupboardDumiPos", "beds", "CupboardLampPics", "totalCatagoriesItems", "itemStartUpPoint",
                        "totalBG", "PS_Color"})
    EXPECT_TRUE(hasField(c, f)) << f;
  // Names of the other rooms are not the bedroom's.
  EXPECT_FALSE(hasField(c, "ChangeableObjectsparent"));
  // The living room has scenePS, the washroom scene_PS and the bedroom dirtParticle. A name from
  // another room that slipped in here would mean the shared description had stopped following the
  // table.
  EXPECT_FALSE(hasField(c, "scenePS"));
  // NextToClean is the washroom's chain method; the bedroom's chain runs through WasteParent.
  EXPECT_FALSE(hasMethod(c, "NextToClean"));
  EXPECT_FALSE(hasMethod(c, "ActivatingButton"));
  // Routines called by name start as routines.
  EXPECT_TRUE(c.findMethod("Loading")->isRoutine);
  EXPECT_TRUE(c.findMethod("HeartIndicating")->isRoutine);
  // A method called by name has one declared argument type, and the caller's value has to suit it:
  // a number for GreetingSound, a position for DustFound, a node for HideTrash.
  EXPECT_EQ(c.findMethod("GreetingSound")->arg, ArgType::Int);
  EXPECT_EQ(c.findMethod("DustFound")->arg, ArgType::Vec3);
  EXPECT_EQ(c.findMethod("HideTrash")->arg, ArgType::Node);
}

TEST(RoomReflection, EachRoomGetsItsOwnNamesFromItsTable) {
  // No room is built or scene loaded: the class description alone is enough to check the names.
  const ClassInfo& wash = TableOnlyRoom<3>::staticClassInfo();
  EXPECT_TRUE(hasField(wash, "scene_PS"));
  EXPECT_TRUE(hasField(wash, "ChangeableObjectsparent"));
  EXPECT_FALSE(hasField(wash, "objectsParent"));
  EXPECT_TRUE(hasMethod(wash, "OnShowerForDust"));
  EXPECT_TRUE(hasMethod(wash, "ActivatingButton"));

  const ClassInfo& kitchen = TableOnlyRoom<2>::staticClassInfo();
  EXPECT_TRUE(hasField(kitchen, "dirtParticle"));
  EXPECT_TRUE(hasField(kitchen, "selectedSound"));
  // Methods are left out along with the chore they serve, so a missing name is as much a part of
  // the result as a present one.
  EXPECT_FALSE(hasMethod(kitchen, "OnShowerForDust"));  // no shower in the kitchen
  EXPECT_TRUE(hasMethod(kitchen, "WallDustingBrush"));

  const ClassInfo& living = TableOnlyRoom<1>::staticClassInfo();
  EXPECT_TRUE(hasField(living, "scenePS"));
  EXPECT_FALSE(hasMethod(living, "TowelUseToRemoveDirt"));

  const ClassInfo& castle = TableOnlyRoom<4>::staticClassInfo();
  // Without tool chores the brush methods and the hand field drop out together, yet the
  // decoration's closing steps, CompletionPanel and Reuse, must remain.
  EXPECT_FALSE(hasMethod(castle, "BrushAnimation"));  // no tool chores
  EXPECT_FALSE(hasField(castle, "handParent"));
  EXPECT_TRUE(hasMethod(castle, "CompletionPanel"));
  EXPECT_TRUE(hasMethod(castle, "Reuse"));
}

}  // namespace
}  // namespace gh::game
