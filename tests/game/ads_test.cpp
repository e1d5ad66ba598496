// The advert service: one advert object, the requests it makes, the show / fail / reload
// rules, the log lines, and the desktop overlay of the house adverts.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/draw_list.h"
#include "engine/components/image.h"
#include "engine/gfx/sprite.h"
#include "game/ads/ads.h"
#include "game/ads/ads_bridge.h"
#include "game/ads/advert_overlay.h"
#include "game/ads/advert_service.h"
#include "game/ads/advert_settings.h"
#include "game_fixture.h"

namespace gh::game {
namespace {

// Creates the advert object from a scene's Ads behaviour and lets it start.
AdvertService* startAdverts(test::GameWorld& g) {
  Node* creator = g.root("Main Camera");
  creator->addComponent<Ads>()->myAds = g.resources->prefab("Prefabs/Ads");
  // The service is read only after two frames, once the Ads behaviour has had time to create its
  // object. The result is null if no service came up, so callers assert on it first.
  g.step(2);
  return AdvertService::current.get();
}

// Counts whole lines, not parts of lines: a call logged with different arguments is not counted.
// The cast to int lets the result be compared with plain int literals.
int count(const std::vector<std::string>& calls, const std::string& line) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), line));
}

// Every test here begins with the service already started and its first requests already made, so
// the counts below include those from SetUp. script and bridge are plain pointers into the advert
// object and own nothing.
class AdvertsTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    script = startAdverts(game());
    ASSERT_NE(script, nullptr);
    bridge = script->ads.get();
    ASSERT_NE(bridge, nullptr);
  }
  FakeAds& sdk() { return game().fakeAds; }

  AdvertService* script = nullptr;
  AdsBridge* bridge = nullptr;
};

// SetUp has already made the first object, so this test only has to add a second creator and look
// for a duplicate.
TEST_F(AdvertsTest, OneAdvertObjectServesTheProcess) {
  EXPECT_TRUE(AdvertSettings::adsActive);
  Node* obj = world().persistentScene()->findRoot("Ads");
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(script->node(), obj);
  // A second scene with an Ads creator makes no second object.
  Scene* other = world().createScene("Other");
  other->createRoot("Camera")->addComponent<Ads>()->myAds = game().resources->prefab("Prefabs/Ads");
  game().step(2);
  int objects = 0;
  // Each node that carries the service adds 1, so a second object would give 2, wherever in the
  // world it had been put.
  world().forEachNode([&](Node& n) {
    objects += n.getComponent<AdvertService>() != nullptr;
    return true;
  });
  EXPECT_EQ(objects, 1);
}

TEST_F(AdvertsTest, StartAsksForTheBannerThenTheFullScreenAdvertForFamilies) {
  const std::string banner = AdvertSettings::bannerID1, full = AdvertSettings::interstitialID;
  const std::vector<std::string> expected = {
      "banner.create " + banner + " top 320x50",
      "banner.load " + banner + " is_designed_for_families=true",
      "banner.show " + banner,
      "interstitial.create " + full,
      "interstitial.load " + full + " is_designed_for_families=true",
  };
  // Comparing the whole list checks the order too, and that no further call was made during the
  // start.
  EXPECT_EQ(sdk().calls, expected);
  EXPECT_EQ(describeRequest(AdsBridge::CreateAdRequest()), "is_designed_for_families=true");
}

// The failure only sets a flag. The first show finds the flag set, replaces the advert and clears
// it; the second finds it clear and just logs. So two shows give two log lines but one new
// request.
TEST_F(AdvertsTest, WithoutANetworkOneFailureBringsExactlyOneNewRequest) {
  test::LogLines log;
  sdk().interstitial()->emitFailedToLoad("No fill");
  EXPECT_TRUE(bridge->isInterstitialFailedToLoad);
  EXPECT_EQ(log.exactly("HandleInterstitialFailedToLoad event received with message: No fill"), 1);

  script->ShowInterstitialAd();
  script->ShowInterstitialAd();
  EXPECT_EQ(log.exactly("Interstitial is not ready yet."), 2);
  EXPECT_EQ(sdk().interstitialsCreated(), 2);  // the first at start, one after the failure
  EXPECT_FALSE(bridge->isInterstitialFailedToLoad);
  // The failed advert is destroyed when its replacement is made, so old ones don't pile up.
  EXPECT_EQ(count(sdk().calls, "interstitial.destroy " + AdvertSettings::interstitialID), 1);
}

TEST_F(AdvertsTest, ALoadedAdvertIsShownAndReplacedWhenClosed) {
  test::LogLines log;
  // The fake loads nothing by itself: the test plays the network's part by emitting the event, and
  // without it the show would only log that nothing is ready.
  sdk().interstitial()->emitLoaded();
  script->ShowInterstitialAd();
  EXPECT_TRUE(sdk().interstitial()->showing());
  EXPECT_EQ(log.exactly("Interstitial is not ready yet."), 0);
  sdk().interstitial()->emitClosed();
  // From here sdk().interstitial() gives the replacement, so it is fetched afresh each time and
  // not kept in a variable across the close.
  EXPECT_EQ(sdk().interstitialsCreated(), 2);
  EXPECT_FALSE(sdk().interstitial()->isLoaded());  // a new one is on its way
  EXPECT_EQ(log.exactly("HandleInterstitialLoaded event received."), 1);
  EXPECT_EQ(log.exactly("HandleInterstitialOpened event received"), 1);
  EXPECT_EQ(log.exactly("HandleInterstitialClosed event received"), 1);
}

// banner.show was already called at the start, yet isBannerVisible follows the loaded event and
// not that call.
TEST_F(AdvertsTest, TheBannerIsVisibleOnlyOnceItHasLoaded) {
  test::LogLines log;
  game().step(60);
  EXPECT_FALSE(script->isBannerVisible);  // never loaded: nothing moves out of its way
  sdk().banner()->emitFailedToLoad("Timeout");
  EXPECT_FALSE(script->isBannerVisible);
  EXPECT_EQ(log.exactly("BannerFailedToReceiveAd event received with message: Timeout"), 1);
  EXPECT_EQ(count(sdk().calls, "banner.create " + AdvertSettings::bannerID1 + " top 320x50"), 1);  // not retried

  // The same banner object loads after its earlier failure; no second one was created.
  sdk().banner()->emitLoaded();
  EXPECT_TRUE(script->isBannerVisible);
  sdk().banner()->emitOpened();
  sdk().banner()->emitClosed();
  script->HideBanner();
  EXPECT_FALSE(script->isBannerVisible);
  EXPECT_FALSE(sdk().banner()->visible());
  EXPECT_EQ(log.exactly("BannerAdLoaded event received."), 1);
  EXPECT_EQ(log.exactly("BannerAdOpened event received"), 1);
  EXPECT_EQ(log.exactly("BannerAdClosed event received"), 1);
}

TEST_F(AdvertsTest, TheAdvertsGoWithTheAdvertObject) {
  world().destroy(script->node());
  // The step lets the destruction take effect. After it script and bridge must not be used, so the
  // checks go through AdvertService::current and the fake.
  game().step();
  EXPECT_EQ(AdvertService::current.get(), nullptr);
  EXPECT_EQ(sdk().interstitial(), nullptr);
  EXPECT_EQ(sdk().banner(), nullptr);
  EXPECT_EQ(count(sdk().calls, "banner.destroy " + AdvertSettings::bannerID1), 1);
}

// There is no SetUp here because each test starts the game with its own kind of adverts. panel()
// uses overlayNode() unchecked, so the overlay must exist before it is called.
class HouseAdvertsTest : public test::GameFixture {
 protected:
  Node* overlayNode() { return world().persistentScene()->findRoot(AdvertOverlay::kRootName); }
  Node* panel() { return overlayNode()->findChild(AdvertOverlay::kInterstitialName); }
};

TEST_F(HouseAdvertsTest, OfflineTheFirstShowIsNotReadyAndAsksAgain) {
  start(test::AdsKind::Offline);
  test::LogLines log;
  AdvertService* script = startAdverts(game());
  ASSERT_NE(script, nullptr);
  game().stepSeconds(1);
  EXPECT_EQ(log.exactly(std::string("BannerFailedToReceiveAd event received with message: ") + kOfflineAdError), 1);
  EXPECT_EQ(log.exactly(std::string("HandleInterstitialFailedToLoad event received with message: ") + kOfflineAdError), 1);
  EXPECT_FALSE(script->isBannerVisible);
  script->ShowInterstitialAd();
  EXPECT_EQ(log.exactly("Interstitial is not ready yet."), 1);
  EXPECT_FALSE(game().houseAds->interstitialOpen());
  EXPECT_FALSE(panel()->activeSelf());
  // The new request fails again after its delay: one more failure line, nothing retried by itself.
  game().stepSeconds(2);
  // One line comes from the request at the start and one from the request made by the show. The
  // two seconds are longer than the first failure took, so an automatic retry would add a third.
  EXPECT_EQ(log.exactly(std::string("HandleInterstitialFailedToLoad event received with message: ") + kOfflineAdError), 2);
}

TEST_F(HouseAdvertsTest, TheOverlayShowsTheBannerAndTheCloseButtonEndsTheFullScreenAdvert) {
  start(test::AdsKind::House);
  // With a single creative the picture is known in advance. It is set before the service starts,
  // so the first requests already find it.
  game().houseAds->setCreatives({{"Tidy up the castle!", "Hall/Background"}});
  test::LogLines log;
  AdvertService* script = startAdverts(game());
  ASSERT_NE(script, nullptr);
  ASSERT_NE(overlayNode(), nullptr);
  game().stepSeconds(1);
  EXPECT_TRUE(script->isBannerVisible);
  EXPECT_TRUE(overlayNode()->findChild(AdvertOverlay::kBannerName)->activeSelf());

  script->ShowInterstitialAd();
  EXPECT_TRUE(game().houseAds->interstitialOpen());
  ASSERT_TRUE(panel()->activeSelf());
  // The creative's full-screen picture, made small for the panel.
  Image* picture = panel()->findChild("Picture")->getComponent<Image>();
  ASSERT_NE(picture->sprite, nullptr);
  EXPECT_EQ(picture->sprite->path, "Hall/Background");
  EXPECT_LE(picture->sprite->texture->width, 1280);
  Button* close = panel()->findChild(AdvertOverlay::kCloseName)->getComponent<Button>();
  ASSERT_NE(close, nullptr);
  // Exactly one binding, so one click closes the advert once.
  ASSERT_EQ(close->bindings().size(), 1u);
  EXPECT_EQ(close->bindings()[0].method, "CloseAdvert");
  // A finger on the close button, as a playtest's `tap @CloseAdvert` puts it, lands on it.
  Node* cam = game().root("Main Camera");
  cam->setTag("MainCamera");
  cam->setLocalPosition({3, -1, -10});  // wherever the camera looks, the overlay is in view
  cam->addComponent<Camera>();
  game().step();
  Node* closeNode = close->node();
  // The position is projected after the step above, with the camera tagged and in place. The hit
  // test then proves that nothing lies over the button.
  Vec3 screen = worldToScreenPoint(world(), closeNode->position());
  EXPECT_EQ(topmostNodeAt(world(), screen.xy(), /*raycastTargetsOnly=*/true), closeNode);
  // click() runs the binding directly, without a finger; the hit test above covers that half.
  close->click();
  EXPECT_FALSE(game().houseAds->interstitialOpen());
  EXPECT_FALSE(panel()->activeSelf());
  EXPECT_EQ(picture->sprite, nullptr) << "a closed advert holds no picture";
  EXPECT_EQ(log.exactly("HandleInterstitialClosed event received"), 1);
  // The replacement loads in the background.
  game().stepSeconds(1);
  // The first advert and its replacement each log one line, and the second comes without another
  // show.
  EXPECT_EQ(log.exactly("HandleInterstitialLoaded event received."), 2);
}

}  // namespace
}  // namespace gh::game
