// AdvertService: the advert face the scenes call, on the one advert object of the process.
//
// When the advert object starts it becomes `current` and asks for the banner (requested, then
// shown) and for the first full-screen advert. Scenes read isBannerVisible every frame to move
// a control out of the banner's way.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class AdsBridge;

class AdvertService : public Behaviour {
  GH_CLASS(AdvertService, Behaviour)
 public:
  static void describe(Reflect<AdvertService>& r);

  /// The bridge of the advert object (set in the template).
  CompRef<AdsBridge> ads;
  /// True once a banner has loaded; false again when it is hidden.
  bool isBannerVisible = false;
  /// The one instance; set when the advert object starts.
  static inline CompRef<AdvertService> current;

  void ShowInterstitialAd();
  void RequestBanner();
  void ShowBanner();
  void HideBanner();

  void start() override;
};

}  // namespace gh::game
