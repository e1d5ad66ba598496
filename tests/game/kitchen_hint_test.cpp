// The pointing hand in the kitchen: a child who does exactly what it shows gets through the
// fridge, a plate's scrubbing and a cake's icing.
#include <gtest/gtest.h>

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
