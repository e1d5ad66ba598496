// The pointing hand in the kitchen: a child who does exactly what it shows gets through the
// fridge, a plate's scrubbing and a cake's icing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/components/button.h"

#include "kitchen_play.h"

namespace gh::game::test {
namespace {

class KitchenHint : public KitchenPlay {
 protected:
  void SetUp() override {
    KitchenPlay::SetUp();
    enterKitchen();
    stepSeconds(0.7f);
  }
  /// Does what the hint shows: a tap where it taps, a drag along its glide. False when it
  /// shows nothing.
  bool followHint(float settle) {
    Vec3 from, to;
    if (!kitchen()->hintPath(from, to)) return false;
    if (room::distance2D(from, to) < 0.05f) {
      press(from);
      release();
    } else {
      drag(from, to, 0.4f);
    }
    stepSeconds(settle);
    return true;
  }
};

// The basin's and the cake stand's pointers show a second after each is offered. A child who
// presses the thing sooner has used it: its pointer must not come up later, under the plates
// panel, or bob beside the next thing offered.
TEST_F(KitchenHint, APointerWhoseThingWasPressedBeforeItsSecondNeverShows) {
  kitchen()->startRoutine(kitchen()->OnFridgeFunctionalityCompletion());
  Node* basin = world().findWithTag("Shower");
  ASSERT_NE(basin, nullptr);
  Node* basinPointer = basin->child(0);
  auto* basinButton = basin->getComponent<Button>();
  for (int i = 0; i < 200 && !basinButton->enabled(); ++i) step();
  ASSERT_TRUE(basinButton->enabled()) << "the basin is offered";
  stepSeconds(0.4f);
  tap(basin);
  ASSERT_TRUE(platesPanel()->activeInHierarchy());
  stepSeconds(2);
  EXPECT_FALSE(basinPointer->activeSelf()) << "the basin's pointer came back after the basin was pressed";

  kitchen()->startRoutine(kitchen()->PlatesWashed());
  Node* stand = world().findWithTag("Cake Stand");
  ASSERT_NE(stand, nullptr);
  auto* standButton = stand->getComponent<Button>();
  for (int i = 0; i < 300 && !standButton->enabled(); ++i) step();
  ASSERT_TRUE(standButton->enabled()) << "the cake stand is offered";
  EXPECT_FALSE(basinPointer->activeSelf());
  stepSeconds(0.4f);
  std::vector<Vec3> before;
  for (size_t i = 0; i < stand->childCount(); ++i) before.push_back(stand->child(i)->position());
  NodeRef standPointer(stand->child(1));
  tap(stand);
  stepSeconds(2);
  EXPECT_FALSE(standPointer.get()) << "pressing the stand removes its pointer";
  // Nothing else of the stand took the pointer's place and started to bob.
  for (size_t i = 0; i < stand->childCount(); ++i)
    EXPECT_NEAR(room::distance2D(stand->child(i)->position(), before[i]), 0, 1e-4) << stand->child(i)->path();
  EXPECT_FALSE(basinPointer->activeSelf());
}

TEST_F(KitchenHint, FollowingTheHandEmptiesAndRestocksTheFridge) {
  kitchen()->brushType = 1;
  kitchen()->WasteParent();  // the fridge is offered
  step();
  ASSERT_TRUE(followHint(1.1f));  // a tap on the fridge
  EXPECT_TRUE(fridgePanel()->activeInHierarchy());
  // Each step waits long enough for what it starts (the bin leaving, the groceries growing).
  for (int i = 0; i < 12 && fridgePanel()->activeInHierarchy(); ++i) ASSERT_TRUE(followHint(1.7f)) << "step " << i;
  stepSeconds(1.6f);
  EXPECT_FALSE(fridgePanel()->activeInHierarchy());
  EXPECT_EQ(kitchen()->groceryCounter, 0);
  // Then the basin.
  Vec3 from, to;
  ASSERT_TRUE(kitchen()->hintPath(from, to));
  EXPECT_NEAR(room::distance2D(from, kitchen()->basinShower->position()), 0, 1e-3);
}

TEST_F(KitchenHint, FollowingTheHandWashesWithTheToolOfTheStageAndIcesTheCake) {
  openPlates();
  ASSERT_TRUE(followHint(1.6f));  // a plate
  EXPECT_TRUE(kitchen()->isPlateSelected);
  auto* scrubber = tool(0)->getComponent<PlatesWashingTools>();
  for (int i = 0; i < 11 && scrubber->enabled(); ++i) ASSERT_TRUE(followHint(0.3f)) << "spot " << i;
  stepSeconds(0.6f);
  EXPECT_EQ(kitchen()->selectedToolForActivation, 1);
  Vec3 from, to;
  ASSERT_TRUE(kitchen()->hintPath(from, to));
  EXPECT_NEAR(room::distance2D(from, tool(1)->position()), 0, 1e-3);  // now the shower

  restartGame();
  enterKitchen();
  openCakes();
  ASSERT_TRUE(kitchen()->hintPath(from, to));
  EXPECT_NEAR(room::distance2D(from, cone()->position()), 0, 1e-3);
  EXPECT_NEAR(room::distance2D(to, cake()->child(0)->position()), 0, 1e-3);
}

}  // namespace
}  // namespace gh::game::test
