// What a mobile advertising SDK offers the game: a banner view and full-screen
// (interstitial) adverts, loaded with an advert request that carries key/value extras, and
// the events each reports.
//
// The contract every implementation keeps (house_ads.h for the desktop, fake_ads.h for tests):
// - Events are delivered on the main thread: load results from the SDK's own pump between
//   frames, "opened" inside show(), "closed" when the player closes the advert.
// - A handler may destroy, or delete, the advert that raised the event (the game's "closed"
//   handler destroys the advert and requests a new one). Implementations copy the handler
//   before calling it and touch the advert no more afterwards.
// - A destroyed advert raises no further events and ignores every call.
// - An interstitial is shown once per load: after show() it is no longer loaded.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace gh {

/// Extras sent with a request, e.g. "is_designed_for_families" = "true".
struct AdRequest {
  std::map<std::string, std::string> extras;
  AdRequest& addExtra(std::string key, std::string value) {
    extras.insert_or_assign(std::move(key), std::move(value));
    return *this;
  }
};

enum class AdPosition { Top, Bottom };

/// Banner size in density-independent pixels; the standard phone banner is 320 × 50.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize banner() { return {320, 50}; }
};

struct BannerEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failedToLoad;
  std::function<void()> opened;  ///< the player tapped the banner and its page opened
  std::function<void()> closed;  ///< the player came back from that page
};

/// A banner view: created for one advert unit at a position; visible whenever it has loaded
/// and is not hidden.
class BannerView {
 public:
  virtual ~BannerView() = default;
  BannerEvents events;
  virtual const std::string& adUnitId() const = 0;
  /// Starts loading an advert; the result comes as `loaded` or `failedToLoad`.
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  /// Frees the banner: it leaves the screen and raises nothing more.
  virtual void destroy() = 0;
};

struct InterstitialEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failedToLoad;
  std::function<void()> opened;
  std::function<void()> closed;
};

/// A full-screen advert for one advert unit.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  InterstitialEvents events;
  virtual const std::string& adUnitId() const = 0;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  /// Shows the loaded advert over the game (raising `opened`) and returns true; when none has
  /// loaded nothing happens and it returns false.
  virtual bool show() = 0;
  virtual void destroy() = 0;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  /// Prepares the SDK; `onComplete` runs when it is ready. Loads made before also work.
  virtual void initialize(std::function<void()> onComplete = {}) = 0;
  virtual std::unique_ptr<BannerView> createBanner(std::string adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> createInterstitial(std::string adUnitId) = 0;
};

/// The extras of a request as "k=v,k2=v2" (sorted by key), for logs and test records.
std::string describeRequest(const AdRequest& request);

}  // namespace gh
