// House adverts: the banner and full-screen advert objects, their simulated loads, and the
// observer calls that let an overlay draw them.
#include "engine/platform/house_ads.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"  // world.h's lookup templates need the full Node
#include "engine/core/world.h"
#include "engine/platform/ads_internal.h"

namespace gh {
namespace {

// Loads are due when their remaining time is within this of zero, so 30 frames of 1/60 s
// finish a 0.5 s load on the 30th frame despite rounding.
constexpr double kDueEpsilon = 1e-6;

enum class AdState { Idle, Loading, Loaded, Failed, Showing, Shown };

using ads_internal::fire;
using ads_internal::unregister;

}  // namespace

// ---------------------------------------------------------------- banner

class HouseBanner : public BannerView {
 public:
  HouseBanner(HouseAds* sdk, uint64_t id, std::string unit, AdSize size, AdPosition position)
      : sdk_(sdk), id_(id), unit_(std::move(unit)), size_(size), position_(position) {}
  ~HouseBanner() override { destroy(); }

  const std::string& adUnitId() const override { return unit_; }

  void loadAd(const AdRequest&) override {
    if (!sdk_) return;
    const bool was = onScreen();
    state_ = AdState::Loading;
    remaining_ = sdk_->loadDelay_;
    loadSeq_ = sdk_->nextLoadSeq_++;
    willFail_ = sdk_->mode_ == HouseAdsMode::Offline;
    tell(was);
  }
  void show() override { setVisible(true); }
  void hide() override { setVisible(false); }
  void destroy() override {
    if (!sdk_) return;
    const bool was = onScreen();
    HouseAds* sdk = sdk_;
    state_ = AdState::Idle;
    tell(was);
    unregister(sdk->banners_, this);
    sdk_ = nullptr;
  }

  bool onScreen() const { return sdk_ && state_ == AdState::Loaded && visible_; }

  void complete() {
    const bool was = onScreen();
    if (willFail_) {
      state_ = AdState::Failed;
      fire(events.failedToLoad, std::string(kOfflineAdError));
      return;
    }
    state_ = AdState::Loaded;
    creative_ = sdk_->nextCreative();
    tell(was);
    fire(events.loaded);
  }

  HouseAds* sdk_;
  uint64_t id_;
  AdState state_ = AdState::Idle;
  double remaining_ = 0;
  uint64_t loadSeq_ = 0;

 private:
  void setVisible(bool on) {
    if (!sdk_) return;
    const bool was = onScreen();
    visible_ = on;
    tell(was);
  }
  // Tells the observer when being on screen changed.
  void tell(bool was) {
    AdDisplayObserver* o = sdk_ ? sdk_->observer_ : nullptr;
    const bool now = onScreen();
    if (!o || was == now) return;
    if (now) o->bannerShown(static_cast<int>(id_), position_, size_, creative_);
    else o->bannerHidden(static_cast<int>(id_));
  }

  std::string unit_;
  AdSize size_;
  AdPosition position_;
  bool visible_ = true;  // a banner appears as soon as it has loaded, as SDK banners do
  bool willFail_ = false;
  HouseAdCreative creative_;
};

// ---------------------------------------------------------------- full-screen advert

class HouseInterstitial : public InterstitialAd {
 public:
  HouseInterstitial(HouseAds* sdk, uint64_t id, std::string unit) : sdk_(sdk), id_(id), unit_(std::move(unit)) {}
  ~HouseInterstitial() override { destroy(); }

  const std::string& adUnitId() const override { return unit_; }

  void loadAd(const AdRequest&) override {
    if (!sdk_) return;
    if (state_ == AdState::Showing) {
      logWarning("house ads: a full-screen advert cannot load while it is showing");
      return;
    }
    state_ = AdState::Loading;
    remaining_ = sdk_->loadDelay_;
    loadSeq_ = sdk_->nextLoadSeq_++;
    willFail_ = sdk_->mode_ == HouseAdsMode::Offline;
  }
  bool isLoaded() const override { return sdk_ && state_ == AdState::Loaded; }

  bool show() override {
    // One full-screen advert at a time: a second one waits until the first is closed.
    if (!isLoaded() || sdk_->openInterstitial_ != 0) return false;
    state_ = AdState::Showing;
    sdk_->openInterstitial_ = id_;
    if (sdk_->observer_) sdk_->observer_->interstitialOpened(creative_);
    fire(events.opened);
    return true;
  }

  void destroy() override {
    if (!sdk_) return;
    HouseAds* sdk = sdk_;
    if (state_ == AdState::Showing) {
      // Taken off the screen without a "closed": the game asked for it to go.
      sdk->openInterstitial_ = 0;
      if (sdk->observer_) sdk->observer_->interstitialClosed();
    }
    state_ = AdState::Idle;
    unregister(sdk->interstitials_, this);
    sdk_ = nullptr;
  }

  void complete() {
    if (willFail_) {
      state_ = AdState::Failed;
      fire(events.failedToLoad, std::string(kOfflineAdError));
      return;
    }
    state_ = AdState::Loaded;
    creative_ = sdk_->nextCreative();
    fire(events.loaded);
  }

  void close() {
    state_ = AdState::Shown;
    sdk_->openInterstitial_ = 0;
    if (sdk_->observer_) sdk_->observer_->interstitialClosed();
    fire(events.closed);
  }

  HouseAds* sdk_;
  uint64_t id_;
  AdState state_ = AdState::Idle;
  double remaining_ = 0;
  uint64_t loadSeq_ = 0;

 private:
  std::string unit_;
  bool willFail_ = false;
  HouseAdCreative creative_;
};

// ---------------------------------------------------------------- the SDK

HouseAds::HouseAds(HouseAdsMode mode, float loadDelaySeconds)
    : mode_(mode), loadDelay_(loadDelaySeconds > 0 ? loadDelaySeconds : 0), creatives_{{"House advert", ""}} {}

HouseAds::~HouseAds() {
  // Adverts the game still holds become inert rather than dangling.
  for (HouseBanner* b : banners_) b->sdk_ = nullptr;
  for (HouseInterstitial* i : interstitials_) i->sdk_ = nullptr;
}

void HouseAds::initialize(std::function<void()> onComplete) {
  initialized_ = true;  // nothing to fetch: house adverts are built in
  fire(onComplete);
}

std::unique_ptr<BannerView> HouseAds::createBanner(std::string adUnitId, AdSize size, AdPosition position) {
  auto b = std::make_unique<HouseBanner>(this, nextId_++, std::move(adUnitId), size, position);
  banners_.push_back(b.get());
  return b;
}

std::unique_ptr<InterstitialAd> HouseAds::createInterstitial(std::string adUnitId) {
  auto i = std::make_unique<HouseInterstitial>(this, nextId_++, std::move(adUnitId));
  interstitials_.push_back(i.get());
  return i;
}

void HouseAds::setCreatives(std::vector<HouseAdCreative> creatives) {
  if (creatives.empty()) return;
  creatives_ = std::move(creatives);
  nextCreative_ = 0;
}

const HouseAdCreative& HouseAds::nextCreative() {
  const HouseAdCreative& c = creatives_[nextCreative_ % creatives_.size()];
  ++nextCreative_;
  return c;
}

HouseBanner* HouseAds::findBanner(uint64_t id) const {
  for (HouseBanner* b : banners_)
    if (b->id_ == id) return b;
  return nullptr;
}

HouseInterstitial* HouseAds::findInterstitial(uint64_t id) const {
  for (HouseInterstitial* i : interstitials_)
    if (i->id_ == id) return i;
  return nullptr;
}

void HouseAds::tick(float dt) {
  struct Due {
    uint64_t seq;
    uint64_t id;
    bool banner;
  };
  std::vector<Due> due;
  for (HouseBanner* b : banners_)
    if (b->state_ == AdState::Loading && (b->remaining_ -= dt) <= kDueEpsilon) due.push_back({b->loadSeq_, b->id_, true});
  for (HouseInterstitial* i : interstitials_)
    if (i->state_ == AdState::Loading && (i->remaining_ -= dt) <= kDueEpsilon) due.push_back({i->loadSeq_, i->id_, false});
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.seq < b.seq; });

  // Each completion may destroy adverts or start new loads, so every advert is looked up
  // again, and one whose load was restarted meanwhile (another seq) is left for later.
  for (const Due& d : due) {
    if (d.banner) {
      HouseBanner* b = findBanner(d.id);
      if (b && b->state_ == AdState::Loading && b->loadSeq_ == d.seq) b->complete();
    } else {
      HouseInterstitial* i = findInterstitial(d.id);
      if (i && i->state_ == AdState::Loading && i->loadSeq_ == d.seq) i->complete();
    }
  }
}

void HouseAds::driveWith(World& world, std::weak_ptr<HouseAds> ads) {
  world.addStageHook(Stage::Input, [&world, ads = std::move(ads)] {
    if (auto a = ads.lock()) a->tick(world.time().unscaledDeltaTime);
  });
}

bool HouseAds::closeInterstitial() {
  HouseInterstitial* i = openInterstitial_ ? findInterstitial(openInterstitial_) : nullptr;
  if (!i) return false;
  i->close();
  return true;
}

bool HouseAds::bannerOnScreen() const {
  return std::any_of(banners_.begin(), banners_.end(), [](const HouseBanner* b) { return b->onScreen(); });
}

}  // namespace gh
