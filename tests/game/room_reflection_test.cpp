// The reflection tables the shared operations give each room controller: every name a scene,
// tween, message or button uses must reach it, under the room's own field names. (The rooms'
// values themselves are shown by playing each room, in its game tests and playtest.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rooms/bedroom/bed_room.h"
#include "game/rooms/common/room_reflect.h"
#include "game/rooms/common/room_table.h"

namespace gh::game {
namespace {

// A null lookup result becomes false, so the tests can assert that a name is absent as easily as
// that it is present, without dereferencing anything.
bool hasMethod(const ClassInfo& c, const char* name) { return c.findMethod(name) != nullptr; }
bool hasField(const ClassInfo& c, const char* name) { return c.findField(name) != nullptr; }

// The name loops use EXPECT rather than ASSERT and stream the name, so one run reports every name
// that is missing instead of stopping at the first.
TEST(RoomReflection, TheBedroomAnswersEveryNameItsSceneAndChainsUse) {
  const ClassInfo& c = BedRoom::staticClassInfo();
  // Compares addresses, not contents: looking the class up by its name must lead to this very
  // table, so what is checked on c below also holds for a caller that knows only the string.
  EXPECT_EQ(findClass("BedRoom"), &c);
  for (const char* m : {"Loading", "BackToMap", "LoadScene", "BrushAnimation", "DustAnimation", "HandOriginalPos",
                        "CatchBrush", "DustFound", "DustBrushAnimation", "OnCollider", "DustCounter", "OnShowerForDust",
                        "TowelUseToRemoveDirt", "WallDustingBrush", "CategorySelectionPanel", "OnSelectedCategory",
                        "ActivatingSubCategory", "BackToMainPanel", "SelectedItemFromPanel", "ChangeEffectOfSprite",
                        "CompletionPanel", "GreetingSound", "ShowLowerPanel", "Reuse", "OpenPixelArtPanel",
                        "HidePixelArtPanel", "WasteParent", "WastesAnimation", "HideTrash", "DestroyWasteParent",
                        "SpiderWebBrush", "Frocks", "FrocksHanged", "PillowActive", "OnPillowClick", "ActivateNeedle",
                        "StitchIndicating", "HighlightStitches", "ActivateNeedleScript", "HeartIndicating",
                        "OnPillowWorkCompletion", "DeactivatePillowPanel", "CallAfterPillowStitching",
                        "CupboardClothes", "CupboardStandByOriginalPos", "ResumeRoomCleaning"})
    EXPECT_TRUE(hasMethod(c, m)) << m;
  for (const char* f : {"loading", "handParent", "dustType", "brushType", "stopDustAnimation", "showerCounter", "brushPos",
                        "objectsParent", "categoriesPanel", "lowerPanel", "openCategory", "tick", "tickPos", "canPanelMove",
                        "completionPanel", "greetingPanel", "pixelArtPanel", "dirtParticle", "wasteParent",
                        "frocksParent", "ObjectsToChange", "pillow", "pillowStitchingPanel", "PosSaved", "cupboardStandBy",
                        "cupboardStandByPos", "beds", "CupboardLampPics", "totalCategoriesItems", "itemStartUpPoint",
                        "totalBG", "particleColors"})
    EXPECT_TRUE(hasField(c, f)) << f;
  // Names of the other rooms are not the bedroom's.
  EXPECT_FALSE(hasField(c, "changeableObjectsParent"));
  // The living room does have this field, and the washroom has ActivatingButton, as the next test
  // checks; finding either here would mean that one room's names had leaked into another's table.
  EXPECT_FALSE(hasField(c, "scenePS"));
  EXPECT_FALSE(hasMethod(c, "NextToClean"));
  EXPECT_FALSE(hasMethod(c, "ActivatingButton"));
  // Routines called by name start as routines.
  EXPECT_TRUE(c.findMethod("Loading")->isRoutine);
  // These lookups are dereferenced without a null check, so a name used here has to be registered;
  // keep each one in the method list above as well.
  EXPECT_TRUE(c.findMethod("HeartIndicating")->isRoutine);
  // The declared argument kind is part of the entry too: a number, a position and a node, one
  // example of each.
  EXPECT_EQ(c.findMethod("GreetingSound")->arg, ArgType::Int);
  EXPECT_EQ(c.findMethod("DustFound")->arg, ArgType::Vec3);
  EXPECT_EQ(c.findMethod("HideTrash")->arg, ArgType::Node);
}

// ASSERT_NE cannot be used in a function that returns a value, so a failed lookup is recorded with
// EXPECT_NE and the caller still gets a valid reference.
const ClassInfo& controller(const char* name) {
  const ClassInfo* c = findClass(name);
  EXPECT_NE(c, nullptr) << name;
  // Static because it is returned by reference and must outlive the call.
  static const ClassInfo none;
  return c ? *c : none;
}

// These controllers are found by name alone, with no room header of their own included. Each room
// is asked for names it must have and names it must lack, since a table that gave every room
// everything would pass the positive checks.
TEST(RoomReflection, EachRoomGetsItsOwnNamesFromItsTable) {
  const ClassInfo& wash = controller("Washroom");
  // Spelled with an underscore here, while the living room's field is scenePS.
  EXPECT_TRUE(hasField(wash, "scene_PS"));
  EXPECT_TRUE(hasField(wash, "changeableObjectsParent"));
  // The bedroom is the reverse: it has objectsParent and lacks changeableObjectsParent.
  EXPECT_FALSE(hasField(wash, "objectsParent"));
  EXPECT_TRUE(hasMethod(wash, "OnShowerForDust"));
  EXPECT_TRUE(hasMethod(wash, "ActivatingButton"));

  const ClassInfo& kitchen = controller("Kitchen");
  EXPECT_TRUE(hasField(kitchen, "dirtParticle"));
  EXPECT_TRUE(hasField(kitchen, "selectedSound"));
  EXPECT_FALSE(hasMethod(kitchen, "OnShowerForDust"));  // no shower in the kitchen
  EXPECT_TRUE(hasMethod(kitchen, "WallDustingBrush"));

  const ClassInfo& living = controller("LivingRoom");
  EXPECT_TRUE(hasField(living, "scenePS"));
  EXPECT_FALSE(hasMethod(living, "TowelUseToRemoveDirt"));

  const ClassInfo& castle = controller("Castle");
  EXPECT_FALSE(hasMethod(castle, "BrushAnimation"));  // no tool chores
  EXPECT_FALSE(hasField(castle, "handParent"));
  // Leaving out the tool operations must not take the shared decoration ones with them.
  EXPECT_TRUE(hasMethod(castle, "CompletionPanel"));
  EXPECT_TRUE(hasMethod(castle, "Reuse"));
}

}  // namespace
}  // namespace gh::game
