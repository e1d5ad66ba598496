// AdsBridge: banner and full-screen advert requests, shows and event handlers.
#include "game/ads/ads_bridge.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/platform/ads.h"
#include "game/ads/advert_overlay.h"
#include "game/ads/advert_service.h"
#include "game/ads/advert_settings.h"
#include "game/state/game_services.h"

namespace gh::game {
namespace {

// SDK events arrive between frames and may outlive the bridge; they find it again through its
// node's handle and do nothing once it is gone.
template <class F>
auto onBridge(NodeRef node, F f) {
  // Captures the handle by value and looks the bridge up again at each event. The event's own
  // arguments follow the bridge, so a failed load with message e ends as f(bridge, e).
  return [node, f](auto&&... args) {
    if (AdsBridge* b = CompRef<AdsBridge>(node).get()) f(*b, std::forward<decltype(args)>(args)...);
  };
}

// Prefers the service on the bridge's own node, the layout createAdvertObject builds, then falls
// back to the current one. The result can be null, so callers check it.
AdvertService* scriptOf(AdsBridge& bridge) {
  if (auto* s = bridge.node()->getComponent<AdvertService>()) return s;
  return AdvertService::current.get();
}

}  // namespace

void AdsBridge::describe(Reflect<AdsBridge>& r) {
  r.field("isInterstitialFailedToLoad", &AdsBridge::isInterstitialFailedToLoad);
  r.method("RequestBanner", &AdsBridge::RequestBanner);
  r.method("ShowBanner", &AdsBridge::ShowBanner);
  r.method("HideBanner", &AdsBridge::HideBanner);
  r.method("RequestInterstitial", &AdsBridge::RequestInterstitial);
  r.method("ShowInterstitial", &AdsBridge::ShowInterstitial);
  r.method("BannerAdLoaded", &AdsBridge::BannerAdLoaded);
  r.method("BannerAdFailedToLoad", &AdsBridge::BannerAdFailedToLoad);
  r.method("BannerAdOpened", &AdsBridge::BannerAdOpened);
  r.method("BannerAdClosed", &AdsBridge::BannerAdClosed);
  r.method("HandleInterstitialLoaded", &AdsBridge::HandleInterstitialLoaded);
  r.method("HandleInterstitialFailedToLoad", &AdsBridge::HandleInterstitialFailedToLoad);
  r.method("HandleInterstitialOpened", &AdsBridge::HandleInterstitialOpened);
  r.method("HandleInterstitialClosed", &AdsBridge::HandleInterstitialClosed);
}

AdsBridge::AdsBridge() = default;

// On the desktop the house adverts need somewhere to be drawn.
void AdsBridge::awake() { AdvertOverlay::ensure(*world()); }
AdsBridge::~AdsBridge() = default;

// Looked up at each request instead of being cached. Null means no adverts, and the warning is
// logged once however often requests repeat.
AdsSdk* AdsBridge::sdk() {
  AdsSdk* s = services(*world()).ads;
  if (!s) logOnce("AdsBridge:no-sdk", LogLevel::Warning, "AdsBridge: no advertising SDK; no adverts");
  return s;
}

AdRequest AdsBridge::CreateAdRequest() {
  AdRequest request;
  request.addExtra("is_designed_for_families", "true");
  return request;
}

void AdsBridge::RequestBanner() {
  AdsSdk* s = sdk();
  if (!s) return;
  // The old banner is destroyed before its successor is created, so the bridge never holds two. If
  // creation yields null, bannerView stays empty and ShowBanner and HideBanner do nothing.
  if (bannerView) bannerView->destroy();
  bannerView = s->createBanner(AdvertSettings::bannerID1, AdSize::banner(), AdPosition::Top);
  if (!bannerView) return;
  NodeRef self = node()->ref();
  // Handlers are attached before loadAd, so an event raised as soon as loading begins already has
  // its receiver.
  bannerView->events.opened = onBridge(self, [](AdsBridge& b) { b.BannerAdOpened(); });
  bannerView->events.failedToLoad =
      onBridge(self, [](AdsBridge& b, const std::string& e) { b.BannerAdFailedToLoad(e); });
  bannerView->events.loaded = onBridge(self, [](AdsBridge& b) { b.BannerAdLoaded(); });
  bannerView->events.closed = onBridge(self, [](AdsBridge& b) { b.BannerAdClosed(); });
  bannerView->loadAd(CreateAdRequest());
}

void AdsBridge::ShowBanner() {
  if (bannerView) bannerView->show();
}

void AdsBridge::HideBanner() {
  if (!bannerView) return;
  // Clears the flag that BannerAdLoaded sets. With no banner held, the early return above leaves
  // the flag alone.
  if (AdvertService* s = scriptOf(*this)) s->isBannerVisible = false;
  bannerView->hide();
}

void AdsBridge::RequestInterstitial() {
  AdsSdk* s = sdk();
  if (!s) return;
  // Runs after the SDK check, so a request made without an SDK keeps the advert already held.
  destroyInterstitial();
  interstitial = s->createInterstitial(AdvertSettings::interstitialID);
  if (!interstitial) return;
  NodeRef self = node()->ref();
  interstitial->events.opened = onBridge(self, [](AdsBridge& b) { b.HandleInterstitialOpened(); });
  interstitial->events.failedToLoad =
      onBridge(self, [](AdsBridge& b, const std::string& e) { b.HandleInterstitialFailedToLoad(e); });
  interstitial->events.loaded = onBridge(self, [](AdsBridge& b) { b.HandleInterstitialLoaded(); });
  interstitial->events.closed = onBridge(self, [](AdsBridge& b) { b.HandleInterstitialClosed(); });
  interstitial->loadAd(CreateAdRequest());
}

// Does nothing when no advert is held, so callers may repeat it. The explicit destroy() comes
// before the bridge gives up its pointer.
void AdsBridge::destroyInterstitial() {
  if (!interstitial) return;
  interstitial->destroy();
  interstitial.reset();
}

void AdsBridge::ShowInterstitial() {
  if (interstitial && interstitial->isLoaded()) interstitial->show();
  else logInfo("Interstitial is not ready yet.");
  // A failed load is retried here, at the next attempt to show, not when the failure arrives, so a
  // lasting failure cannot cause a loop of requests. Example: a load fails and sets the flag; the
  // next call logs "not ready", requests a new advert and clears the flag; a later call can show
  // that one once it has loaded.
  if (isInterstitialFailedToLoad) {
    destroyInterstitial();
    RequestInterstitial();
    isInterstitialFailedToLoad = false;
  }
}

void AdsBridge::BannerAdLoaded() {
  if (AdvertService* s = scriptOf(*this)) s->isBannerVisible = true;
  logInfo("BannerAdLoaded event received.");
}

// Only logs: no retry is made, and the banner object stays until RequestBanner replaces it or
// onDestroy drops it.
void AdsBridge::BannerAdFailedToLoad(std::string message) {
  logInfo("BannerFailedToReceiveAd event received with message: " + message);
}

void AdsBridge::BannerAdOpened() { logInfo("BannerAdOpened event received"); }
void AdsBridge::BannerAdClosed() { logInfo("BannerAdClosed event received"); }

void AdsBridge::HandleInterstitialLoaded() { logInfo("HandleInterstitialLoaded event received."); }

void AdsBridge::HandleInterstitialFailedToLoad(std::string message) {
  // Only remembered here; ShowInterstitial acts on it.
  isInterstitialFailedToLoad = true;
  logInfo("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdsBridge::HandleInterstitialOpened() { logInfo("HandleInterstitialOpened event received"); }

void AdsBridge::HandleInterstitialClosed() {
  logInfo("HandleInterstitialClosed event received");
  // RequestInterstitial also destroys the old advert, but returns earlier when there is no SDK;
  // this call drops the closed one in that case too. The new request loads the next advert ahead
  // of its showing.
  destroyInterstitial();
  RequestInterstitial();
}

void AdsBridge::onDestroy() {
  // The adverts go with the object that asked for them: nothing on the screen, no more events.
  destroyInterstitial();
  // Teardown does not go through sdk(), so it needs no service lookup and logs no warning.
  if (bannerView) {
    bannerView->destroy();
    bannerView.reset();
  }
}

GH_REGISTER(AdsBridge)

}  // namespace gh::game
