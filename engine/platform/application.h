// The application service: what the game asks of the system it runs on beyond drawing and
// sound: to quit, to open an address in the browser or the store, where its persistent data
// lives, and who it is (package identifier, product name).
//
// Application holds what every platform shares (the quit request, the data folder, the
// settings, the URL allow-list); a platform supplies only launch(). DesktopApplication hands
// an address to the desktop's opener program (xdg-open) as one argument of a new process,
// never through a shell. HeadlessApplication, for runs without a window (playtests, the monkey,
// the bench tour), starts nothing and logs what it would have opened. FakeApplication, the test
// double, records what would have been opened.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace gh {

/// What the game tells the platform about itself; the game fills it from its settings file.
struct AppSettings {
  std::string packageId;    ///< the application's package identifier, e.g. "com.example.game"
  std::string productName;  ///< the product name as shown to players, e.g. "Glimmerhall"
  /// https address of the store's web pages; store links ("market://details?id=...") open
  /// there on platforms without a store app. Empty: store links are refused.
  std::string storeWebRoot;
};

class Application {
 public:
  /// dataFolder: the persistent data folder (the app's command line gives it).
  Application(std::filesystem::path dataFolder, AppSettings settings);
  virtual ~Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// Asks the main loop to end; the loop reads quitRequested() after each frame.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// Opens a web page, a mail link or a store link (see url_policy.h for what is allowed and
  /// how store links are mapped). A refused address is logged as a warning and not opened.
  /// Returns whether the address was handed to the system.
  bool openURL(std::string_view url);

  /// The folder whose files survive restarts (preferences, progress, saved pictures).
  const std::filesystem::path& persistentDataPath() const { return dataFolder_; }
  const std::string& identifier() const { return settings_.packageId; }
  const std::string& productName() const { return settings_.productName; }
  const AppSettings& settings() const { return settings_; }

  /// Called with the address and the reason when an allowed address could not be opened: no
  /// opener program, or the opener ended in failure (it found nothing to open the address
  /// with). The game shows the address to the grown-up, who can type it elsewhere.
  void setOnOpenFailed(std::function<void(const std::string& url, const std::string& why)> f) {
    onOpenFailed_ = std::move(f);
  }
  /// The text shown when an address could not be opened.
  static std::string unopenedMessage(const std::string& url);

 protected:
  /// Hands an allowed address to the system; false when that failed (a launcher that knows
  /// the address cannot be opened reports it through openFailed()).
  virtual bool launch(const std::string& url) = 0;
  /// Logs the failure and tells whoever asked to hear of it.
  void openFailed(const std::string& url, const std::string& why);

 private:
  std::filesystem::path dataFolder_;
  AppSettings settings_;
  bool quitRequested_ = false;
  std::function<void(const std::string&, const std::string&)> onOpenFailed_;
};

/// The desktop: addresses go to an opener program (default "xdg-open", found on PATH).
class DesktopApplication : public Application {
 public:
  DesktopApplication(std::filesystem::path dataFolder, AppSettings settings, std::string opener = "xdg-open");
  ~DesktopApplication() override;
  /// Opener processes started and not yet reaped (finished ones are reaped on the next open).
  size_t runningOpeners();
  /// Looks at openers that have ended (the program calls it every frame).
  void poll() { reapFinished(); }

 protected:
  bool launch(const std::string& url) override;

 private:
  void reapFinished();
  std::string opener_;
  struct Child {
    pid_t pid;
    std::string url;
  };
  std::vector<Child> children_;
};

/// Runs without a window: an allowed address is written to the log, one line
/// "openURL: not opened in a headless run: <address>" (after mapping), and no program starts,
/// so scripted and random play never open a browser on the machine that runs them.
class HeadlessApplication : public Application {
 public:
  using Application::Application;
  static constexpr std::string_view kNotOpened = "openURL: not opened in a headless run: ";

 protected:
  bool launch(const std::string& url) override;
};

/// Test double: records every address that would have been opened (after mapping).
class FakeApplication : public Application {
 public:
  explicit FakeApplication(std::filesystem::path dataFolder = {}, AppSettings settings = {});
  std::vector<std::string> openedURLs;
  /// When true, launching fails and is reported as a desktop without an opener reports it.
  bool failLaunch = false;

 protected:
  bool launch(const std::string& url) override;
};

}  // namespace gh
