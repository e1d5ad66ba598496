// The advert SDK's test double: its journal, and the SDK rules it keeps (show only when
// loaded, "opened" on show, handlers may delete their advert).
#include "engine/platform/fake_ads.h"

#include <gtest/gtest.h>

namespace gh {
namespace {

// Exercises the fake advert SDK as game code would, then reads back what it recorded. Adverts are
// created through the SDK object and owned by the caller, while sdk.interstitial() gives the test
// the same live advert so that it can raise the SDK's events by hand. Calls go into one shared
// journal in order, with request extras sorted by key and the result of an interstitial's show
// added, which is false here because no load was ever reported.
TEST(FakeAds, JournalsEveryCallInOrder) {
  FakeAds sdk;
  sdk.initialize();
  auto banner = sdk.createBanner("banner-1", AdSize::banner(), AdPosition::Top);
  banner->loadAd(AdRequest().addExtra("is_designed_for_families", "true"));
  banner->show();
  auto full = sdk.createInterstitial("full-1");
  full->loadAd(AdRequest().addExtra("is_designed_for_families", "true").addExtra("a", "b"));
  full->show();
  banner->hide();
  full->destroy();
  banner->destroy();
  EXPECT_EQ(sdk.calls, (std::vector<std::string>{
                           "initialize",
                           "banner.create banner-1 top 320x50",
                           "banner.load banner-1 is_designed_for_families=true",
                           "banner.show banner-1",
                           "interstitial.create full-1",
                           "interstitial.load full-1 a=b,is_designed_for_families=true",
                           "interstitial.show full-1 false",
                           "banner.hide banner-1",
                           "interstitial.destroy full-1",
                           "banner.destroy banner-1",
                       }));
  EXPECT_EQ(sdk.banner(), nullptr);  // destroyed ones are no longer offered to the test
}

TEST(FakeAds, AnInterstitialOpensOnlyWhenLoadedAndOncePerLoad) {
  FakeAds sdk;
  auto full = sdk.createInterstitial("full-1");
  std::vector<std::string> seen;
  full->events.loaded = [&] { seen.push_back("loaded"); };
  full->events.failedToLoad = [&](const std::string& e) { seen.push_back("failed " + e); };
  full->events.opened = [&] { seen.push_back("opened"); };
  full->events.closed = [&] { seen.push_back("closed"); };
  // Requesting a load settles nothing by itself: the advert becomes ready only when the test emits
  // the loaded event, and a successful show uses that load up.
  full->loadAd({});
  sdk.interstitial()->emitFailedToLoad("No fill");
  EXPECT_FALSE(full->show());
  sdk.interstitial()->emitLoaded();
  EXPECT_TRUE(full->isLoaded());
  EXPECT_TRUE(full->show());
  EXPECT_FALSE(full->isLoaded());
  EXPECT_FALSE(full->show());
  sdk.interstitial()->emitClosed();
  sdk.interstitial()->emitClosed();  // not showing any more: nothing
  EXPECT_EQ(seen, (std::vector<std::string>{"failed No fill", "loaded", "opened", "closed"}));
}

TEST(FakeAds, AHandlerMayDeleteItsOwnAdvert) {
  FakeAds sdk;
  std::unique_ptr<InterstitialAd> full = sdk.createInterstitial("full-1");
  // Resetting the pointer deletes the advert together with the handler that is running, so
  // emitLoaded must not touch the advert once the handler returns.
  full->events.loaded = [&] { full.reset(); };
  sdk.interstitial()->emitLoaded();
  EXPECT_EQ(full, nullptr);
  EXPECT_EQ(sdk.interstitial(), nullptr);
  // The counter covers adverts ever created, so the deletion does not lower it.
  EXPECT_EQ(sdk.interstitialsCreated(), 1);
}

}  // namespace
}  // namespace gh
