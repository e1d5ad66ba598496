// A room's opening and its way out, on the bedroom scene: the loading cover's fade, the music,
// the back key at any moment, the tick moving out of a banner's way once, the rate flag.
#include <gtest/gtest.h>

#include <algorithm>

#include "bedroom_play.h"
#include "engine/platform/fake_ads.h"
#include "game/ads/advert_service.h"

namespace gh::game::test {
namespace {

class RoomLifecycle : public BedroomPlay {
 protected:
  bool interstitialShown() {
    auto& calls = game().fakeAds.calls;
    return std::any_of(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("interstitial.show", 0) == 0; });
  }
  void readyInterstitial() {
    ASSERT_NE(game().fakeAds.interstitial(), nullptr);
    game().fakeAds.interstitial()->emitLoaded();
  }
};

TEST_F(RoomLifecycle, TheLoadingCoverFadesInAboutHalfASecondAndStays) {
  enterBedroom();
  Node* cover = bed()->loading.get();
  ASSERT_NE(cover, nullptr);
  EXPECT_GT(room::colorOf(cover).a, 0.9f);  // two frames into the scene
  stepSeconds(0.45f);
  EXPECT_GT(room::colorOf(cover).a, 0.0f);
  stepSeconds(0.15f);
  EXPECT_LT(room::colorOf(cover).a, 0.0f);
  EXPECT_GT(room::colorOf(cover).a, -0.1f - 1e-4f);
  stepSeconds(1);
  EXPECT_TRUE(cover->activeInHierarchy());
  EXPECT_LT(room::colorOf(cover).a, 0.0f);
  EXPECT_TRUE(GameState::canOpenRatePanel);
}

TEST_F(RoomLifecycle, TheBackKeyLeavesForTheMapAfterAClickAndAnAdvertFromAnyMoment) {
  struct Case {
    const char* when;
    float after;  // seconds into the scene
  };
  for (Case c : {Case{"during the cover's fade", 0.2f}, Case{"in the middle of a chore", 3.0f}}) {
    SCOPED_TRACE(c.when);
    restartGame();
    enterBedroom();
    readyInterstitial();
    if (c.after > 1) {
      stepSeconds(1.1f);
      drag(tool(), fingerFor(bed()->dustType->child(0)), 0.4f, false);  // holds the tool on a patch
    } else {
      stepSeconds(c.after);
    }
    size_t from = mark();
    input().tapKey(Key::Back);
    step();
    EXPECT_TRUE(heardSince("Sounds/Pick", from));
    EXPECT_FALSE(interstitialShown());
    stepSeconds(0.05f);
    EXPECT_EQ(game().scenes().currentSceneName(), "Bed Room");
    stepSeconds(0.1f);
    EXPECT_TRUE(interstitialShown());
    EXPECT_EQ(game().scenes().currentSceneName(), "Selection");
    EXPECT_FALSE(GameState::isCleaningDone[0]);
  }
}

TEST_F(RoomLifecycle, TheTickMovesToItsBannerPlaceOnlyOnce) {
  enterBedroom();
  AdvertService* ads = AdvertService::current.get();
  ASSERT_NE(ads, nullptr);
  ads->isBannerVisible = false;
  Node* tick = bed()->tick.get();
  Vec3 home = tick->position();
  step(5);
  EXPECT_NEAR(room::distance2D(tick->position(), home), 0, 1e-4);  // no banner: it stays
  EXPECT_TRUE(bed()->canPanelMove);

  ads->isBannerVisible = true;
  step();
  EXPECT_NEAR(room::distance2D(tick->position(), bed()->tickPos->position()), 0, 1e-4);
  EXPECT_FALSE(bed()->canPanelMove);
  tick->setPosition(home);
  step(3);
  EXPECT_NEAR(room::distance2D(tick->position(), home), 0, 1e-4);
}

TEST_F(RoomLifecycle, EnteringAFinishedRoomSkipsTheChores) {
  GameState::isCleaningDone[0] = true;
  GameState::decorationRecords[kRoomBedRoom] = {3, 2, 4, 1, 3};
  enterBedroom();
  BedRoom* b = bed();
  // Nothing of the chores: no hand sliding in, the props hidden, the frocks out of the cupboard.
  stepSeconds(1.2f);
  EXPECT_EQ(b->handParent.get(), nullptr);
  for (size_t i = 0; i < 12; ++i) {
    Node* n = b->objectsParent->child(i);
    EXPECT_EQ(n->activeSelf(), n->compareTag("ReplaceableObject")) << n->name();
  }
  // The frocks were hung: they are in the cupboard, fully shown.
  for (size_t i = 0; i < b->cupboard()->childCount(); ++i) {
    EXPECT_TRUE(b->cupboard()->child(i)->activeSelf());
    EXPECT_EQ(room::colorOf(b->cupboard()->child(i)).a, 1.0f);
  }
  EXPECT_TRUE(b->pillow->child(0)->activeSelf());
  EXPECT_EQ(room::spriteOf(b->pillow.get()), room::spriteOf(b->pillowPicture()));
  // The decoration panel and the saved pictures.
  EXPECT_NEAR(b->tick->localScale().x, 1, 0.05);
  EXPECT_NEAR(categoryButton(4)->localScale().x, 1, 0.01);
  EXPECT_EQ(game().prefs->getString("lck"), "0,0,1,1");
  EXPECT_EQ(room::spriteOf(b->ObjectsToChange[0].get()), b->CupboardLampPics[3]);
  EXPECT_EQ(room::spriteOf(b->ObjectsToChange[1].get()), b->CupboardLampPics[8 + 2]);
  EXPECT_EQ(room::spriteOf(b->ObjectsToChange[2].get()), b->CupboardLampPics[15 + 4]);
  EXPECT_EQ(room::spriteOf(b->ObjectsToChange[3].get()), b->beds[1]);
  EXPECT_EQ(room::spriteOf(b->ObjectsToChange[4].get()), room::sprite(world(), "Bed Room/3"));
}

TEST_F(RoomLifecycle, AfterARestartTheChoresComeBack) {
  GameState::isCleaningDone[0] = true;
  restartGame();  // the game state is not kept
  enterBedroom();
  stepSeconds(1.1f);
  ASSERT_NE(bed()->handParent.get(), nullptr);
  EXPECT_TRUE(bed()->toolBrush()->enabled());
  EXPECT_EQ(bed()->brushType, 0);
  EXPECT_EQ(bed()->dustType.get(), bed()->objectsParent->child(0));
}

}  // namespace
}  // namespace gh::game::test
