// The desktop's advert SDK: built-in house adverts, driven by the engine's clock.
//
// Mode House: every load succeeds after a short simulated delay (0.5 s by default) and gets
// the next house creative in turn. Mode Offline: every load fails after the same delay with
// kOfflineAdError, as on a device without a network. The mode is read when a load is
// requested. Loads advance only through tick(dt) — driveWith() calls it every frame of a
// World — so the headless game replays exactly.
//
// Nothing is drawn here. An overlay (a UI layer that survives scene loads) registers as the
// AdDisplayObserver and is told when a banner appears or leaves and when the full-screen
// advert opens or closes; the full-screen advert stays open until closeInterstitial() is
// called, which the overlay's close button does (its click calls `CloseAdvert`).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ads.h"

namespace gh {

class World;
class HouseBanner;
class HouseInterstitial;

enum class HouseAdsMode { House, Offline };

/// The error text of every load in Offline mode.
inline constexpr const char* kOfflineAdError = "No network connection";

/// What a house advert shows: a line of text and a picture resource path (may be empty).
struct HouseAdCreative {
  std::string title;
  std::string picture;
};

/// Told what the house adverts put on the screen; all calls come on the main thread.
class AdDisplayObserver {
 public:
  virtual ~AdDisplayObserver() = default;
  /// A banner became visible (loaded and not hidden). bannerId tells banners apart.
  virtual void bannerShown(int bannerId, AdPosition position, AdSize size, const HouseAdCreative& creative) {}
  /// That banner left the screen (hidden, destroyed, or reloading).
  virtual void bannerHidden(int bannerId) {}
  /// The full-screen advert now covers the game until closeInterstitial().
  virtual void interstitialOpened(const HouseAdCreative& creative) {}
  virtual void interstitialClosed() {}
};

class HouseAds : public AdsSdk {
 public:
  static constexpr float kDefaultLoadDelaySeconds = 0.5f;

  explicit HouseAds(HouseAdsMode mode = HouseAdsMode::House, float loadDelaySeconds = kDefaultLoadDelaySeconds);
  ~HouseAds() override;
  HouseAds(const HouseAds&) = delete;
  HouseAds& operator=(const HouseAds&) = delete;

  void initialize(std::function<void()> onComplete = {}) override;
  std::unique_ptr<BannerView> createBanner(std::string adUnitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> createInterstitial(std::string adUnitId) override;

  void setMode(HouseAdsMode mode) { mode_ = mode; }
  HouseAdsMode mode() const { return mode_; }
  bool initialized() const { return initialized_; }
  /// The creatives handed out in turn, one per successful load (at least one is kept).
  void setCreatives(std::vector<HouseAdCreative> creatives);

  /// Advances pending loads by dt seconds; those that complete raise their events here, in
  /// the order they were requested.
  void tick(float dt);
  /// Ticks `ads` at the input stage of every frame of `world`, by the frame's unscaled time
  /// (adverts are not slowed by the game's time scale), for as long as `ads` lives.
  static void driveWith(World& world, std::weak_ptr<HouseAds> ads);

  /// The overlay; nullptr to stop telling. Not owned.
  void setObserver(AdDisplayObserver* observer) { observer_ = observer; }
  /// Closes the open full-screen advert (raising its `closed`); false when none is open.
  bool closeInterstitial();
  bool interstitialOpen() const { return openInterstitial_ != 0; }
  /// Whether any banner is on the screen now.
  bool bannerOnScreen() const;

 private:
  friend class HouseBanner;
  friend class HouseInterstitial;
  const HouseAdCreative& nextCreative();
  HouseBanner* findBanner(uint64_t id) const;
  HouseInterstitial* findInterstitial(uint64_t id) const;

  HouseAdsMode mode_;
  float loadDelay_;
  bool initialized_ = false;
  std::vector<HouseAdCreative> creatives_;
  size_t nextCreative_ = 0;
  uint64_t nextId_ = 1;
  uint64_t nextLoadSeq_ = 1;
  uint64_t openInterstitial_ = 0;
  AdDisplayObserver* observer_ = nullptr;
  std::vector<HouseBanner*> banners_;
  std::vector<HouseInterstitial*> interstitials_;
};

}  // namespace gh
