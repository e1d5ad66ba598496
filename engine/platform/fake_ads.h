// Test double of the advert SDK: records every call in one journal, in order, and lets a
// test raise the events a real SDK would (loaded, failed to load, closed).
//
// Journal lines:
//   "initialize"
//   "banner.create UNIT top 320x50"     "banner.load UNIT k=v,..."
//   "banner.show UNIT"  "banner.hide UNIT"  "banner.destroy UNIT"
//   "interstitial.create UNIT"          "interstitial.load UNIT k=v,..."
//   "interstitial.show UNIT true|false" "interstitial.destroy UNIT"
// show() on a loaded interstitial raises `opened` (and it is no longer loaded), as the real
// SDK does; everything else happens only when the test says so.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/ads.h"

namespace gh {

class FakeAds;

class FakeBanner : public BannerView {
 public:
  FakeBanner(FakeAds* sdk, std::string unit);
  ~FakeBanner() override;
  const std::string& adUnitId() const override { return unit_; }
  void loadAd(const AdRequest& request) override;
  void show() override;
  void hide() override;
  void destroy() override;

  bool destroyed() const { return sdk_ == nullptr; }
  bool visible() const { return visible_; }
  const AdRequest& lastRequest() const { return lastRequest_; }
  /// Raise the SDK's events (nothing happens once destroyed).
  void emitLoaded();
  void emitFailedToLoad(const std::string& error);
  void emitOpened();
  void emitClosed();

 private:
  friend class FakeAds;
  FakeAds* sdk_;
  std::string unit_;
  AdRequest lastRequest_;
  bool visible_ = true;
};

class FakeInterstitial : public InterstitialAd {
 public:
  FakeInterstitial(FakeAds* sdk, std::string unit);
  ~FakeInterstitial() override;
  const std::string& adUnitId() const override { return unit_; }
  void loadAd(const AdRequest& request) override;
  bool isLoaded() const override { return sdk_ && loaded_; }
  bool show() override;
  void destroy() override;

  bool destroyed() const { return sdk_ == nullptr; }
  bool showing() const { return showing_; }
  const AdRequest& lastRequest() const { return lastRequest_; }
  void emitLoaded();
  void emitFailedToLoad(const std::string& error);
  /// The player closes the advert (only while it is showing).
  void emitClosed();

 private:
  friend class FakeAds;
  FakeAds* sdk_;
  std::string unit_;
  AdRequest lastRequest_;
  bool loaded_ = false;
  bool showing_ = false;
};

class FakeAds : public AdsSdk {
 public:
  FakeAds() = default;
  ~FakeAds() override;
  FakeAds(const FakeAds&) = delete;
  FakeAds& operator=(const FakeAds&) = delete;

  void initialize(std::function<void()> onComplete = {}) override;
  std::unique_ptr<BannerView> createBanner(std::string adUnitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> createInterstitial(std::string adUnitId) override;

  std::vector<std::string> calls;
  /// The most recently created banner / interstitial that is still alive (not deleted).
  FakeBanner* banner() const { return banners_.empty() ? nullptr : banners_.back(); }
  FakeInterstitial* interstitial() const { return interstitials_.empty() ? nullptr : interstitials_.back(); }
  /// How many interstitials have been created so far.
  int interstitialsCreated() const { return interstitialsCreated_; }

 private:
  friend class FakeBanner;
  friend class FakeInterstitial;
  std::vector<FakeBanner*> banners_;
  std::vector<FakeInterstitial*> interstitials_;
  int interstitialsCreated_ = 0;
};

}  // namespace gh
