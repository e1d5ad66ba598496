// AdsBridge: the game's side of the advertising SDK, on the advert object.
//
// It creates the banner (standard size, top of the screen) and the full-screen advert, loads
// them with requests marked as designed for families, and handles their events: a loaded
// banner makes AdvertService.isBannerVisible true; a full-screen advert that failed to load is
// replaced at the next show attempt; one that closes is replaced at once, so one is always
// being prepared. Every event is written to the log in the SDK's own words.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {
class AdsSdk;
class BannerView;
class InterstitialAd;
struct AdRequest;
}  // namespace gh

namespace gh::game {

class AdsBridge : public Behaviour {
  GH_CLASS(AdsBridge, Behaviour)
 public:
  static void describe(Reflect<AdsBridge>& r);
  AdsBridge();
  ~AdsBridge() override;

  std::unique_ptr<BannerView> bannerView;
  std::unique_ptr<InterstitialAd> interstitial;
  bool isInterstitialFailedToLoad = false;

  /// A request with the extra "is_designed_for_families" = "true".
  static AdRequest CreateAdRequest();

  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void RequestInterstitial();
  /// Shows the full-screen advert if it has loaded (else logs "Interstitial is not ready
  /// yet."); after a failed load, replaces it with a new request. Never waits.
  void ShowInterstitial();

  // SDK events.
  void BannerAdLoaded();
  void BannerAdFailedToLoad(std::string message);
  void BannerAdOpened();
  void BannerAdClosed();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(std::string message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();

  void awake() override;
  void onDestroy() override;

 private:
  AdsSdk* sdk();
  void destroyInterstitial();
};

}  // namespace gh::game
