// The running game: one world with every engine service wired to a backend, the platform
// services of the desktop, and the game's own services. main() makes one; the playtest
// runner, the monkey, the benchmark tour and the demo drive it frame by frame.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/components/draw_list.h"
#include "engine/core/world.h"
#include "app/background_work.h"
#include "engine/host/backend.h"

namespace gh {
class Resources;
class SceneManager;
class FilePreferences;
class Application;
class DesktopGallery;
class DesktopShareSheet;
class HouseAds;
namespace game {
class GameServices;
class ScreenCapture;
}  // namespace game
}  // namespace gh

namespace gh::app {

struct HostConfig {
  std::filesystem::path dataDir;
  uint64_t seed = 1;
  bool adsOffline = false;
  /// Slow work (encoding snapshots) on worker threads: -1 in the frame (headless default,
  /// every run the same), 0 followed up as soon as it ends (the window), N > 0 followed up
  /// exactly N frames later (the bench tour: the same run, the frames without the work).
  int backgroundFrames = -1;
  /// The data folder cannot be written: what it holds is read, nothing is saved.
  bool readOnly = false;
};

/// Where the game's data lies: the source tree's assets and the build's generated sounds
/// (both fixed at build time; GLIMMERHALL_ASSETS and GLIMMERHALL_GENERATED override them).
std::filesystem::path assetsDir();
std::filesystem::path generatedDir();

class Host {
 public:
  Host(HostConfig config, std::unique_ptr<Backend> backend);
  ~Host();

  /// Loads the first scene: "Main Menu", or the first scene of the build list that exists,
  /// or an empty stand-in that says what is missing. Every missing scene is logged.
  void start(const std::string& firstScene = "Main Menu");
  /// One frame: input, the world's frame, and (with draw) the draw list and the picture.
  /// Returns false once the game asked to quit or the window was closed.
  bool frame(bool draw);
  /// Builds the frame's draw list from the world as it is now.
  const DrawList& buildDrawList();
  /// The screen as the player sees it now.
  bool screenshot(Texture& out);

  World& world() { return *world_; }
  Backend& backend() { return *backend_; }
  Resources& resources() { return *resources_; }
  SceneManager& scenes();
  FilePreferences& prefs() { return *prefs_; }
  game::GameServices& gameServices();
  const HostConfig& config() const { return config_; }
  bool quitRequested() const;
  /// Scenes of the build list that have a file.
  std::vector<std::string> availableScenes();

 private:
  HostConfig config_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<World> world_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<FilePreferences> prefs_;
  std::unique_ptr<Application> application_;
  std::unique_ptr<DesktopGallery> gallery_;
  std::unique_ptr<DesktopShareSheet> share_;
  std::shared_ptr<HouseAds> ads_;
  std::unique_ptr<game::ScreenCapture> capture_;
  DrawList drawList_;
  std::unique_ptr<BackgroundWork> background_;
  bool windowClosed_ = false;
};

}  // namespace gh::app
