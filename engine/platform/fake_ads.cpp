// The recording advert SDK for tests.
#include "engine/platform/fake_ads.h"

#include "engine/platform/ads_internal.h"

namespace gh {
namespace {

using ads_internal::fire;
using ads_internal::unregister;

// The separating space is added only when the request describes something, so a plain load is
// journalled as "banner.load UNIT" with nothing trailing.
std::string withExtras(std::string line, const AdRequest& r) {
  std::string extras = describeRequest(r);
  if (!extras.empty()) line += " " + extras;
  return line;
}

}  // namespace

// ---------------------------------------------------------------- banner

FakeBanner::FakeBanner(FakeAds* sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) {}

// sdk_ is already null after destroy() or once the SDK has gone, so the SDK's list is touched only
// while it exists and still holds this banner.
FakeBanner::~FakeBanner() {
  if (sdk_) unregister(sdk_->banners_, this);
}

void FakeBanner::loadAd(const AdRequest& request) {
  if (!sdk_) return;
  lastRequest_ = request;
  sdk_->calls.push_back(withExtras("banner.load " + unit_, request));
}

void FakeBanner::show() {
  if (!sdk_) return;
  visible_ = true;
  sdk_->calls.push_back("banner.show " + unit_);
}

void FakeBanner::hide() {
  if (!sdk_) return;
  visible_ = false;
  sdk_->calls.push_back("banner.hide " + unit_);
}

// The object outlives this call because its owner still holds it. Clearing sdk_ last makes later
// calls return before they reach the journal, so a second destroy() adds no line.
void FakeBanner::destroy() {
  if (!sdk_) return;
  sdk_->calls.push_back("banner.destroy " + unit_);
  unregister(sdk_->banners_, this);
  sdk_ = nullptr;
}

void FakeBanner::emitLoaded() {
  if (sdk_) fire(events.loaded);
}
void FakeBanner::emitFailedToLoad(const std::string& error) {
  if (sdk_) fire(events.failedToLoad, error);
}
void FakeBanner::emitOpened() {
  if (sdk_) fire(events.opened);
}
void FakeBanner::emitClosed() {
  if (sdk_) fire(events.closed);
}

// ---------------------------------------------------------------- full-screen advert

FakeInterstitial::FakeInterstitial(FakeAds* sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) {}

FakeInterstitial::~FakeInterstitial() {
  if (sdk_) unregister(sdk_->interstitials_, this);
}

void FakeInterstitial::loadAd(const AdRequest& request) {
  if (!sdk_) return;
  lastRequest_ = request;
  // A new load gives up the advert loaded before: show() returns false until the test calls
  // emitLoaded() again.
  loaded_ = false;
  sdk_->calls.push_back(withExtras("interstitial.load " + unit_, request));
}

bool FakeInterstitial::show() {
  if (!sdk_) return false;
  // Worked out before the flags change, because the journal also records refused attempts: without
  // a loaded advert the line is "interstitial.show UNIT false".
  const bool ok = loaded_ && !showing_;
  sdk_->calls.push_back("interstitial.show " + unit_ + (ok ? " true" : " false"));
  if (!ok) return false;
  // Both flags change before the event fires, so a handler for `opened` finds the advert showing
  // and may already load the next one.
  loaded_ = false;
  showing_ = true;
  fire(events.opened);
  return true;
}

void FakeInterstitial::destroy() {
  if (!sdk_) return;
  sdk_->calls.push_back("interstitial.destroy " + unit_);
  unregister(sdk_->interstitials_, this);
  sdk_ = nullptr;
  loaded_ = showing_ = false;
}

void FakeInterstitial::emitLoaded() {
  if (!sdk_) return;
  loaded_ = true;
  fire(events.loaded);
}

void FakeInterstitial::emitFailedToLoad(const std::string& error) {
  if (!sdk_) return;
  loaded_ = false;
  fire(events.failedToLoad, error);
}

void FakeInterstitial::emitClosed() {
  if (!sdk_ || !showing_) return;
  // Cleared before the event, so a `closed` handler can show() again if another load has finished
  // meanwhile.
  showing_ = false;
  fire(events.closed);
}

// ---------------------------------------------------------------- the SDK

FakeAds::~FakeAds() {
  // Callers own the adverts and may keep them longer than the SDK; a null sdk_ stops their
  // destructors from reaching into freed lists.
  for (FakeBanner* b : banners_) b->sdk_ = nullptr;
  for (FakeInterstitial* i : interstitials_) i->sdk_ = nullptr;
}

void FakeAds::initialize(std::function<void()> onComplete) {
  calls.push_back("initialize");
  fire(onComplete);
}

std::unique_ptr<BannerView> FakeAds::createBanner(std::string adUnitId, AdSize size, AdPosition position) {
  // The line must be built before adUnitId is moved into the banner below.
  calls.push_back("banner.create " + adUnitId + (position == AdPosition::Top ? " top " : " bottom ") +
                  std::to_string(size.width) + "x" + std::to_string(size.height));
  auto b = std::make_unique<FakeBanner>(this, std::move(adUnitId));
  banners_.push_back(b.get());
  return b;
}

std::unique_ptr<InterstitialAd> FakeAds::createInterstitial(std::string adUnitId) {
  calls.push_back("interstitial.create " + adUnitId);
  auto i = std::make_unique<FakeInterstitial>(this, std::move(adUnitId));
  interstitials_.push_back(i.get());
  // Never lowered, unlike the list, which shrinks as adverts are destroyed.
  ++interstitialsCreated_;
  return i;
}

}  // namespace gh
