// AdvertOverlay: draws the desktop's house adverts as nodes of a UI layer that survives scene
// loads — a banner strip at the top of the screen and a full-screen advert panel with a close
// button whose click calls CloseAdvert.
//
// The house-advert SDK tells the overlay what is on the screen (AdDisplayObserver); the
// overlay only shows and hides its nodes and closes the full-screen advert when asked. It
// follows the main camera every frame so that it stays on the screen in every scene, one UI
// unit per pixel of the 1920 x 1080 design.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/platform/house_ads.h"

namespace gh::game {

class AdvertOverlay : public Behaviour, public AdDisplayObserver {
  GH_CLASS(AdvertOverlay, Behaviour)
 public:
  static void describe(Reflect<AdvertOverlay>& r);

  /// The full-screen advert's close button.
  void CloseAdvert();

  /// The world's overlay: built (once) when the world's advert SDK is the house adverts;
  /// nullptr otherwise.
  static AdvertOverlay* ensure(World& world);

  /// The device back key, for the scene beneath the overlay: true when it went down this frame
  /// and no full-screen advert shows. While one shows, the back key closes it (as a phone's
  /// does) and is taken by it, whichever of the two looks at the key first in the frame.
  static bool backKeyForScene(World& world);

  // What the house adverts show.
  void bannerShown(int bannerId, AdPosition position, AdSize size, const HouseAdCreative& creative) override;
  void bannerHidden(int bannerId) override;
  void interstitialOpened(const HouseAdCreative& creative) override;
  void interstitialClosed() override;

  /// The house adverts must outlive the world (as every service does); the overlay stops
  /// listening to them when it goes, also when the world is torn down without hooks.
  ~AdvertOverlay() override;
  void onDestroy() override;
  void update() override;
  void lateUpdate() override;

  /// Node names, for tests and playtest scripts.
  static constexpr const char* kRootName = "AdvertOverlay";
  static constexpr const char* kBannerName = "Banner";
  static constexpr const char* kInterstitialName = "Interstitial";
  static constexpr const char* kCloseName = "CloseAdvert";

 private:
  HouseAds* house_ = nullptr;
  NodeRef banner_, bannerTitle_, bannerPicture_;
  NodeRef panel_, panelTitle_, panelPicture_;
  int bannerId_ = -1;
  uint64_t backTakenFrame_ = 0;  ///< the frame whose back key closed the full-screen advert
  uint64_t openedFrame_ = 0;     ///< the frame the full-screen advert opened in (often on a back key)

  bool fullScreenShowing() const;
  /// Closes the full-screen advert when the back key went down over it; true when it did
  /// (or already did in this frame).
  bool takeBackKey();

  void build();
  void follow();
};

}  // namespace gh::game
