// The world a game test plays in: what the program sets up for a scene, headless.
//
//   class MyTest : public GameFixture {};
//   TEST_F(MyTest, Story) {
//     Node* n = game().root("Thing");      // a node in the test scene
//     game().stepSeconds(0.5f);            // frames of 1/60 s on the game clock
//     EXPECT_TRUE(game().mixer->wasStarted("Sounds/Click"));
//   }
//
// - Resources: the source tree's assets/resources, then the build's generated resources (the
//   sounds; $GH_GENERATED_RESOURCES, else <build>/generated/resources next to the test
//   program), then a scratch folder of the test (testResources) for files a test makes.
// - The scene manager, with those resources and the game's build list (assets/scenes), so
//   scenes load by name and build index as in the game, and prefabs by resource path.
// - Sound: a recording mixer. Preferences: the file store in a fresh data folder, so
//   restart() is a second start of the game on the same installation.
// - Platform: a fake application (the settings of assets/game_settings.json), gallery, share
//   sheet and advertising SDK (fake by default; the desktop's house adverts on request).
// - The game state (GameState, AdvertSettings) starts from its initial values, as in a
//   new process, at set-up and at every restart.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_mixer.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/fake_ads.h"
#include "engine/platform/gallery.h"
#include "engine/platform/house_ads.h"
#include "engine/platform/prefs.h"
#include "engine/platform/share.h"
#include "engine/resources/resources.h"
#include "engine/scenes/prefab.h"
#include "engine/scenes/scene_manager.h"
#include "game/ads/advert_settings.h"
#include "game/game_settings.h"
#include "game/state/game_services.h"
#include "game/state/game_state.h"

namespace gh::game::test {

namespace fs = std::filesystem;

/// The source tree (this file is tests/game/game_fixture.h).
inline fs::path sourceRoot() { return fs::path(GH_SOURCE_ROOT); }

/// The build's generated resources (sounds rendered from assets/sounds).
inline fs::path generatedResources() {
  if (const char* env = ::getenv("GH_GENERATED_RESOURCES")) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path().parent_path() / "generated" / "resources";
}

/// A fresh, empty folder under the system's temporary folder, removed with its content.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "gh-game-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

/// Every log line written while it lives (kept off stderr).
class LogLines {
 public:
  LogLines() {
    id_ = addLogListener([this](LogLevel, const std::string& s) { lines.push_back(s); });
    setLogToStderr(false);
  }
  ~LogLines() {
    removeLogListener(id_);
    setLogToStderr(true);
  }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  /// Lines that are exactly `text`.
  int exactly(std::string_view text) const {
    int n = 0;
    for (auto& l : lines) n += l == text;
    return n;
  }
  /// Lines containing `text`.
  int containing(std::string_view text) const {
    int n = 0;
    for (auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;

 private:
  int id_ = 0;
};

enum class AdsKind { Fake, House, Offline };

/// One run of the game (one process): a world and its services over a data folder.
class GameWorld {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  GameWorld(const fs::path& dataFolder, const fs::path& testResources, AdsKind adsKind = AdsKind::Fake) {
    GameSettings settings;
    loadGameSettings(sourceRoot() / "assets" / kGameSettingsFileName, settings);
    setGameSettings(settings);

    resources = std::make_unique<Resources>(
        std::vector<fs::path>{sourceRoot() / "assets" / "resources", generatedResources(), testResources});
    resources->setPreparedPictures(generatedResources().parent_path() / "pictures");
    prefs = std::make_unique<FilePreferences>(dataFolder);
    app = std::make_unique<FakeApplication>(
        dataFolder, AppSettings{settings.packageId, settings.productName, settings.storeWebRoot});
    GameState::initialise(settings, *app);
    GameState::resetToInitialValues();
    AdvertSettings::resetToInitialValues();
    if (adsKind != AdsKind::Fake)
      houseAds = std::make_shared<HouseAds>(adsKind == AdsKind::House ? HouseAdsMode::House : HouseAdsMode::Offline);

    world = std::make_unique<World>();
    world->service<AudioSystem>().setMixer(mixer);
    if (houseAds) HouseAds::driveWith(*world, houseAds);
    SceneManager& sm = world->service<SceneManager>();
    sm.setResources(resources.get());
    const fs::path scenes = sourceRoot() / "assets" / "scenes";
    std::error_code ec;
    if (fs::exists(scenes / "build.json", ec)) sm.setBuildList(scenes / "build.json");
    else sm.setScenesFolder(scenes);
    GameServices& s = game::services(*world);
    s.preferences = prefs.get();
    s.application = app.get();
    s.gallery = &gallery;
    s.shareSheet = &share;
    s.ads = houseAds ? static_cast<AdsSdk*>(houseAds.get()) : &fakeAds;
    s.houseAds = houseAds.get();
    scene = world->createScene("Test");
  }

  ~GameWorld() {
    world.reset();  // nodes first: they hold channels and adverts of the services below
  }

  GameServices& services() { return game::services(*world); }
  SceneManager& scenes() { return world->service<SceneManager>(); }
  /// A new root node of the test scene.
  Node* root(std::string name) { return scene->createRoot(std::move(name)); }
  /// A copy of a prefab resource ("Prefabs/Sound Manager") at the root of the test scene.
  Node* instantiatePrefab(std::string_view path) { return instantiate(resources->prefab(path), *scene); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->step(kFrameSeconds);
  }
  /// Frames until at least `seconds` of game time have passed.
  void stepSeconds(float seconds) {
    const double end = world->time().time + seconds - 1e-6;
    while (world->time().time < end) world->step(kFrameSeconds);
  }

  std::shared_ptr<RecordingMixer> mixer = std::make_shared<RecordingMixer>();
  std::unique_ptr<Resources> resources;
  std::unique_ptr<FilePreferences> prefs;
  std::unique_ptr<FakeApplication> app;
  FakeGallery gallery;
  FakeShareSheet share;
  FakeAds fakeAds;
  std::shared_ptr<HouseAds> houseAds;
  std::unique_ptr<World> world;
  Scene* scene = nullptr;
};

/// A test with a fresh installation of the game. A call by name that finds nothing (a method,
/// routine or message receiver: the warnings that start with kNameNotFound) fails the test:
/// in the game it silently ends a chain of chores.
/// Work handed to the game's worker (GameServices::background), queued for the test to run
/// when it likes: `WorkQueue queue(game().services());` then `queue.jobs[0].work()` and
/// `.done()`, as the worker and the next frame would.
struct WorkQueue {
  struct Job {
    std::function<void()> work, done;
  };
  using Jobs = std::vector<Job>;
  explicit WorkQueue(GameServices& services) : jobs_(std::make_shared<Jobs>()) {
    services.background = [jobs = jobs_](std::function<void()> work, std::function<void()> done) {
      jobs->push_back({std::move(work), std::move(done)});
    };
  }
  Jobs& jobs() { return *jobs_; }

 private:
  std::shared_ptr<Jobs> jobs_;  // shared with the service, which may outlive the queue
};

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    resetLogOnce();  // each test sees the first miss of a name, even one an earlier test met
    namesLog_ = addLogListener([this](LogLevel, const std::string& s) {
      if (isNameNotFound(s)) namesNotFound_.push_back(s);
    });
  }
  ~GameFixture() override { removeLogListener(namesLog_); }
  void SetUp() override { start(); }
  void TearDown() override {
    game_.reset();
    for (const std::string& s : namesNotFound_) ADD_FAILURE() << s;
  }
  /// For a test that calls a missing name on purpose: forgets the misses so far.
  void forgiveNamesNotFound() { namesNotFound_.clear(); }

  /// Starts the game (again): a new process on the same data folder.
  void start(AdsKind ads = AdsKind::Fake) {
    game_.reset();
    game_ = std::make_unique<GameWorld>(data_.path(), testResources(), ads);
  }
  void restart() { start(); }

  GameWorld& game() { return *game_; }
  World& world() { return *game_->world; }
  const fs::path& dataFolder() const { return data_.path(); }
  /// A resource root of the test's own: make files there, then game().resources->rescan().
  fs::path testResources() const { return res_.path(); }

 private:
  TempFolder data_;
  TempFolder res_;
  std::unique_ptr<GameWorld> game_;
  int namesLog_ = 0;
  std::vector<std::string> namesNotFound_;
};

}  // namespace gh::game::test
