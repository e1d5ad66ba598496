// The desktop's house adverts on the headless clock: loads finish after the simulated delay,
// the full-screen advert stays until it is closed, offline loads fail, and the overlay is
// told what to draw. Handlers that destroy their own advert (as the game's do) are safe.
#include "engine/platform/house_ads.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace gh {
namespace {

// Runs the house adverts on a world stepped by hand and checks which events and drawing calls come
// out, and when. HouseAds is hooked to the world, so each step moves pending loads forward; a load
// takes half a second, which is 30 of these frames. Results reach the advert's own handlers, while
// a separate observer hears what should be on the screen. Tests write both into journals and
// compare them in order.
constexpr float kFrame = 1.0f / 60.0f;

struct Journal {
  std::vector<std::string> lines;
  void add(std::string s) { lines.push_back(std::move(s)); }
  // Hands over the lines and leaves the journal empty, so each check covers only what happened
  // since the previous one.
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// The handlers keep a reference to the journal, so it must outlive the advert.
void record(BannerView& b, Journal& j) {
  b.events.loaded = [&j] { j.add("banner loaded"); };
  b.events.failedToLoad = [&j](const std::string& e) { j.add("banner failed: " + e); };
}

void record(InterstitialAd& i, Journal& j) {
  i.events.loaded = [&j] { j.add("loaded"); };
  i.events.failedToLoad = [&j](const std::string& e) { j.add("failed: " + e); };
  i.events.opened = [&j] { j.add("opened"); };
  i.events.closed = [&j] { j.add("closed"); };
}

// Stands in for the advert overlay.
struct OverlayJournal : AdDisplayObserver {
  Journal j;
  void bannerShown(int id, AdPosition p, AdSize s, const HouseAdCreative& c) override {
    j.add("banner " + std::to_string(id) + (p == AdPosition::Top ? " top " : " bottom ") +
          std::to_string(s.width) + "x" + std::to_string(s.height) + " \"" + c.title + "\"");
  }
  void bannerHidden(int id) override { j.add("banner " + std::to_string(id) + " hidden"); }
  void interstitialOpened(const HouseAdCreative& c) override { j.add("full-screen \"" + c.title + "\""); }
  void interstitialClosed() override { j.add("full-screen closed"); }
};

class HouseAdsTest : public testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  AdRequest request() { return AdRequest().addExtra("is_designed_for_families", "true"); }

  World world;
  // Shared ownership is needed because the world refers to this object weakly. The fixture's
  // pointer is what keeps it alive.
  std::shared_ptr<HouseAds> ads = std::make_shared<HouseAds>();
  Journal events;
  // Without this hook, stepping the world would not move any load forward.
  void SetUp() override { HouseAds::driveWith(world, ads); }
};

TEST_F(HouseAdsTest, AFullScreenAdvertLoadsOpensAndStaysUntilClosed) {
  auto ad = ads->createInterstitial("unit-full");
  record(*ad, events);
  ad->loadAd(request());
  frames(29);  // 0.483 s
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_TRUE(events.lines.empty());
  frames(1);   // 0.5 s
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(events.take(), (std::vector<std::string>{"loaded"}));

  EXPECT_TRUE(ad->show());
  EXPECT_EQ(events.take(), (std::vector<std::string>{"opened"}));
  EXPECT_FALSE(ad->isLoaded());  // shown once per load
  EXPECT_TRUE(ads->interstitialOpen());
  // 1800 frames, or 30 seconds of frame time.
  frames(60 * 30);  // it does not close by itself
  EXPECT_TRUE(ads->interstitialOpen());
  EXPECT_TRUE(events.lines.empty());

  EXPECT_TRUE(ads->closeInterstitial());
  EXPECT_EQ(events.take(), (std::vector<std::string>{"closed"}));
  EXPECT_FALSE(ads->interstitialOpen());
  EXPECT_FALSE(ads->closeInterstitial());
  EXPECT_FALSE(ad->show());  // needs a new load
  EXPECT_TRUE(events.lines.empty());
}

TEST_F(HouseAdsTest, ShowingBeforeTheLoadHasFinishedDoesNothing) {
  auto ad = ads->createInterstitial("unit-full");
  record(*ad, events);
  EXPECT_FALSE(ad->show());  // never loaded
  ad->loadAd(request());
  frames(10);
  EXPECT_FALSE(ad->show());  // still loading
  EXPECT_FALSE(ads->interstitialOpen());
  // With the 10 frames above this makes 30, so the refused show in between neither cancelled nor
  // delayed the load.
  frames(20);
  EXPECT_EQ(events.take(), (std::vector<std::string>{"loaded"}));
}

TEST_F(HouseAdsTest, OfflineEveryLoadFailsAfterTheDelayWithTheNetworkError) {
  ads->setMode(HouseAdsMode::Offline);
  auto banner = ads->createBanner("unit-banner", AdSize::banner(), AdPosition::Top);
  auto ad = ads->createInterstitial("unit-full");
  record(*banner, events);
  record(*ad, events);
  banner->loadAd(request());
  ad->loadAd(request());
  frames(29);
  EXPECT_TRUE(events.lines.empty());
  frames(1);
  // Both loads fall due in the same frame and report in the order they were requested, the banner
  // first.
  EXPECT_EQ(events.take(), (std::vector<std::string>{"banner failed: No network connection", "failed: No network connection"}));
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_FALSE(ad->show());
  EXPECT_FALSE(ads->bannerOnScreen());
  frames(120);
  EXPECT_TRUE(events.lines.empty());  // nothing is retried on its own
}

TEST_F(HouseAdsTest, TheModeCountsWhenTheLoadIsRequested) {
  auto a = ads->createInterstitial("a");
  auto b = ads->createInterstitial("b");
  a->events.loaded = [&] { events.add("a loaded"); };
  b->events.failedToLoad = [&](const std::string&) { events.add("b failed"); };
  a->loadAd(request());
  // The first load was requested before this switch and still succeeds at frame 30. The second is
  // requested at frame 15 under the new mode and fails at frame 45, so the outcome is fixed at the
  // request and not when the delay ends.
  ads->setMode(HouseAdsMode::Offline);
  frames(15);
  b->loadAd(request());
  frames(15);
  EXPECT_EQ(events.take(), (std::vector<std::string>{"a loaded"}));
  frames(15);
  EXPECT_EQ(events.take(), (std::vector<std::string>{"b failed"}));
}

TEST_F(HouseAdsTest, AdvertsKeepLoadingWhileTheGameIsPaused) {
  world.setTimeScale(0);  // adverts run on the frame's real time, not the game's
  auto ad = ads->createInterstitial("unit-full");
  ad->loadAd(request());
  frames(30);
  EXPECT_TRUE(ad->isLoaded());
}

TEST_F(HouseAdsTest, AReloadRestartsTheDelayAndReportsOnce) {
  auto ad = ads->createInterstitial("unit-full");
  record(*ad, events);
  ad->loadAd(request());
  frames(18);  // 0.3 s
  ad->loadAd(request());
  // The second request at frame 18 moves the due time to frame 48. These frames run to 47, past
  // the first request's due time of 30, so the silence shows that the first one was dropped.
  frames(29);
  EXPECT_TRUE(events.lines.empty());
  frames(1);
  EXPECT_EQ(events.take(), (std::vector<std::string>{"loaded"}));
  frames(60);
  EXPECT_TRUE(events.lines.empty());
}

TEST_F(HouseAdsTest, TheClosedHandlerMayDestroyTheAdvertAndRequestANewOne) {
  // What the game does: on close, destroy the advert, create a new one and load it.
  std::unique_ptr<InterstitialAd> ad;
  // A std::function lets the lambda call itself by name. It hides the fixture's method of the same
  // name, which is why the load below goes through this->.
  std::function<void()> request = [&] {
    ad = ads->createInterstitial("unit-full");
    ad->events.loaded = [&] { events.add("loaded"); };
    // Calling request() must stay the last step: assigning the new advert deletes the old one, and
    // this closure with its captures may go with it.
    ad->events.closed = [&] {
      events.add("closed");
      ad->destroy();
      request();  // replaces (deletes) the advert whose handler is running
    };
    ad->loadAd(this->request());
  };
  request();
  frames(30);
  ASSERT_TRUE(ad->show());
  ASSERT_TRUE(ads->closeInterstitial());
  EXPECT_FALSE(ads->interstitialOpen());
  // The replacement was requested inside the closed handler and needs its own full delay, which
  // gives the second "loaded" line.
  frames(30);
  EXPECT_EQ(events.take(), (std::vector<std::string>{"loaded", "closed", "loaded"}));
  EXPECT_TRUE(ad->show());
}

TEST_F(HouseAdsTest, ALoadedHandlerMayDeleteAnotherAdvertDueInTheSameFrame) {
  std::unique_ptr<InterstitialAd> first = ads->createInterstitial("first");
  std::unique_ptr<InterstitialAd> second = ads->createInterstitial("second");
  // Both loads fall due in frame 30 and the first one reports first. Deleting the second there
  // changes the set of adverts while due loads are being handled, and the deleted one must not be
  // called.
  first->events.loaded = [&] {
    events.add("first loaded");
    second.reset();
  };
  second->events.loaded = [&] { events.add("second loaded"); };
  first->loadAd(request());
  second->loadAd(request());
  frames(30);
  EXPECT_EQ(events.take(), (std::vector<std::string>{"first loaded"}));
}

TEST_F(HouseAdsTest, DestroyedAdvertsRaiseNothingAndIgnoreCalls) {
  auto ad = ads->createInterstitial("unit-full");
  auto banner = ads->createBanner("unit-banner", AdSize::banner(), AdPosition::Top);
  record(*ad, events);
  record(*banner, events);
  ad->loadAd(request());
  banner->loadAd(request());
  // destroy() cancels the pending load but leaves the object alive in its pointer, so the later
  // calls on it are valid and simply do nothing.
  ad->destroy();
  banner->destroy();
  frames(60);
  EXPECT_TRUE(events.lines.empty());
  ad->loadAd(request());
  frames(60);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_FALSE(ad->show());
  EXPECT_TRUE(events.lines.empty());
}

TEST_F(HouseAdsTest, OnlyOneFullScreenAdvertCoversTheGameAtATime) {
  auto a = ads->createInterstitial("a");
  auto b = ads->createInterstitial("b");
  a->loadAd(request());
  b->loadAd(request());
  frames(30);
  EXPECT_TRUE(a->show());
  // A refusal because another advert is open does not use up the load, so this one can be shown
  // after the close without a new request.
  EXPECT_FALSE(b->show());
  EXPECT_TRUE(b->isLoaded());  // kept for later
  ads->closeInterstitial();
  EXPECT_TRUE(b->show());
}

TEST_F(HouseAdsTest, TheOverlayIsToldWhatToDraw) {
  // Declared before the adverts so that it is still there when they are destroyed at the end of
  // the test.
  OverlayJournal overlay;
  ads->setObserver(&overlay);
  ads->setCreatives({{"Castle puzzles", "Promos/0Ad"}, {"Bake a cake", "Promos/1Ad"}});

  auto banner = ads->createBanner("unit-banner", AdSize::banner(), AdPosition::Top);
  banner->loadAd(request());
  // The banner appears as soon as it has loaded, without a call to show(). Hiding and showing it
  // again keeps the same creative, and the full-screen advert then takes the second one.
  frames(30);
  banner->hide();
  banner->hide();  // no change, no call
  banner->show();
  auto full = ads->createInterstitial("unit-full");
  full->loadAd(request());
  frames(30);
  full->show();
  ads->closeInterstitial();
  banner->destroy();
  EXPECT_EQ(overlay.j.take(), (std::vector<std::string>{
                                  "banner 1 top 320x50 \"Castle puzzles\"",
                                  "banner 1 hidden",
                                  "banner 1 top 320x50 \"Castle puzzles\"",
                                  "full-screen \"Bake a cake\"",
                                  "full-screen closed",
                                  "banner 1 hidden",
                              }));
  EXPECT_FALSE(ads->bannerOnScreen());
}

TEST_F(HouseAdsTest, ABannerHiddenBeforeItLoadsStaysOffTheScreen) {
  OverlayJournal overlay;
  ads->setObserver(&overlay);
  auto banner = ads->createBanner("unit-banner", AdSize::banner(), AdPosition::Top);
  record(*banner, events);
  // The wish to stay hidden is remembered through the load. The loaded event still fires but the
  // overlay hears nothing, and the later show() needs no new load.
  banner->hide();
  banner->loadAd(request());
  frames(30);
  EXPECT_EQ(events.take(), (std::vector<std::string>{"banner loaded"}));
  EXPECT_FALSE(ads->bannerOnScreen());
  EXPECT_TRUE(overlay.j.lines.empty());
  banner->show();
  EXPECT_TRUE(ads->bannerOnScreen());
}

TEST_F(HouseAdsTest, AdvertsOutliveTheSdkAsInertObjects) {
  auto ad = ads->createInterstitial("unit-full");
  record(*ad, events);
  ad->loadAd(request());
  ads.reset();  // the world's hook holds only a weak reference
  // The world keeps stepping with its hook pointing at an object that is gone, and the load that
  // was pending never reports.
  frames(60);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_FALSE(ad->show());
  ad->loadAd(request());
  ad->destroy();
  EXPECT_TRUE(events.lines.empty());
}

TEST(HouseAds, InitialiseReportsReadyAtOnce) {
  HouseAds ads;
  bool ready = false;
  // The callback runs before initialize returns, which is why the test needs neither a world nor a
  // frame.
  ads.initialize([&] { ready = true; });
  EXPECT_TRUE(ready);
  EXPECT_TRUE(ads.initialized());
}

}  // namespace
}  // namespace gh
