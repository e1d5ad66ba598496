// AdvertService: forwards the scenes' advert calls to the bridge.
#include "game/ads/advert_service.h"

#include "engine/core/node.h"
#include "game/ads/ads_bridge.h"

namespace gh::game {

void AdvertService::describe(Reflect<AdvertService>& r) {
  r.field("ads", &AdvertService::ads);
  r.field("isBannerVisible", &AdvertService::isBannerVisible);
  r.method("ShowInterstitialAd", &AdvertService::ShowInterstitialAd);
  r.method("RequestBanner", &AdvertService::RequestBanner);
  r.method("ShowBanner", &AdvertService::ShowBanner);
  r.method("HideBanner", &AdvertService::HideBanner);
}

void AdvertService::start() {
  current = CompRef<AdvertService>(node()->ref());
  // A template without the reference set still has its bridge on the same node.
  if (!ads) ads = CompRef<AdsBridge>(node()->ref());
  RequestBanner();
  ShowBanner();
  if (AdsBridge* b = ads.get()) b->RequestInterstitial();
}

void AdvertService::ShowInterstitialAd() {
  if (AdsBridge* b = ads.get()) b->ShowInterstitial();
}

void AdvertService::RequestBanner() {
  if (AdsBridge* b = ads.get()) b->RequestBanner();
}

void AdvertService::ShowBanner() {
  if (AdsBridge* b = ads.get()) b->ShowBanner();
}

void AdvertService::HideBanner() {
  if (AdsBridge* b = ads.get()) b->HideBanner();
}

GH_REGISTER(AdvertService)

}  // namespace gh::game
