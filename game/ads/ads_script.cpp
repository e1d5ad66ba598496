// Ads_Script: forwards the scenes' advert calls to the bridge.
#include "game/ads/ads_script.h"

#include "engine/core/node.h"
#include "game/ads/ads_bridge.h"

namespace gh::game {

void Ads_Script::describe(Reflect<Ads_Script>& r) {
  r.field("ads", &Ads_Script::ads);
  r.field("isBannerVisible", &Ads_Script::isBannerVisible);
  r.method("ShowInterstitialAd", &Ads_Script::ShowInterstitialAd);
  r.method("RequestBanner", &Ads_Script::RequestBanner);
  r.method("ShowBanner", &Ads_Script::ShowBanner);
  r.method("HideBanner", &Ads_Script::HideBanner);
}

void Ads_Script::start() {
  current = CompRef<Ads_Script>(node()->ref());
  // A template without the reference set still has its bridge on the same node.
  if (!ads) ads = CompRef<AdsBridge>(node()->ref());
  RequestBanner();
  ShowBanner();
  if (AdsBridge* b = ads.get()) b->RequestInterstitial();
}

void Ads_Script::ShowInterstitialAd() {
  if (AdsBridge* b = ads.get()) b->ShowInterstitial();
}

void Ads_Script::RequestBanner() {
  if (AdsBridge* b = ads.get()) b->RequestBanner();
}

void Ads_Script::ShowBanner() {
  if (AdsBridge* b = ads.get()) b->ShowBanner();
}

void Ads_Script::HideBanner() {
  if (AdsBridge* b = ads.get()) b->HideBanner();
}

GH_REGISTER(Ads_Script)

}  // namespace gh::game
