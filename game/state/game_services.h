// GameServices: where the game's behaviours find the platform for their world — the
// preferences store, the application (addresses, data folder, package identifier), the photo
// gallery, the share sheet, the advertising SDK, the screen capture and the wall clock.
// Resources and scene loading default to the scene manager's (World::service<SceneManager>()). The program (or a test fixture) fills it in before the first scene is loaded;
// nothing here is owned, every pointer must outlive the world.
//
// Every by-name operation of the game reads it at the moment it runs, so a missing service
// shows up as one logged line and no effect, never a crash: without a preferences store the
// game runs on an in-memory one, without resources every sound and picture is "missing".
#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace gh {
class Preferences;
class Application;
class Resources;
class PhotoGallery;
class ShareSheet;
class AdsSdk;
class HouseAds;
class MemoryPreferences;
}  // namespace gh

namespace gh::game {

class ScreenCapture;
class GalleryComponent;

class GameServices : public WorldService {
 public:
  explicit GameServices(World& world);
  ~GameServices() override;

  Preferences* preferences = nullptr;
  Application* application = nullptr;
  /// Where sounds and pictures are loaded from; null: the scene manager's resources.
  Resources* resources = nullptr;
  PhotoGallery* gallery = nullptr;
  ShareSheet* shareSheet = nullptr;
  AdsSdk* ads = nullptr;
  /// The desktop's house adverts, when `ads` is one: the advert overlay draws what it shows.
  HouseAds* houseAds = nullptr;
  ScreenCapture* capture = nullptr;
  /// The device's gallery component (the screenshot service hands saved files to it); none on
  /// the desktop.
  GalleryComponent* galleryComponent = nullptr;
  /// Adds a scene by name on top of the loaded ones (false when there is none); empty: the
  /// scene manager's additive load, which logs a scene it cannot find.
  std::function<bool(const std::string& name)> loadSceneAdditive;
  /// The local wall-clock time (calendar fields) for file names and time stamps; the system
  /// clock by default. Tests set a fixed one so that names are deterministic.
  std::function<std::tm()> localTime;
  /// Runs slow work away from the frames (encoding a snapshot as PNG): `work` on a worker
  /// thread, then `done` on the game's thread in a later frame. `work` must not touch the world
  /// or the log. Unset (tests, headless runs): both at once, in order, so runs stay the same.
  std::function<void(std::function<void()> work, std::function<void()> done)> background;

  /// The preferences store, or an in-memory one of this world when none was given.
  Preferences& prefs();

 private:
  std::unique_ptr<MemoryPreferences> fallbackPrefs_;
};

/// The services of the world the behaviour lives in.
GameServices& services(World& world);
/// Runs `work` and then `done` through the world's `background` (at once without one).
void runAside(World& world, std::function<void()> work, std::function<void()> done);

/// The world's resources (GameServices::resources, else the scene manager's); may be null.
Resources* resourcesOf(World& world);

/// Adds a scene by name on top of the loaded ones; false (logged) when it cannot.
bool loadSceneAdditive(World& world, const std::string& name);

/// The resource at that path through the world's resources (null, logged once by the resource
/// loader, when it names nothing; null with one log line when there are none).
ClipPtr loadClip(World& world, std::string_view path);
SpritePtr loadSprite(World& world, std::string_view path);
/// The picture made small, at most maxSide pixels a side (Resources::thumbnail): for a picture
/// shown much smaller than it was drawn, without holding the full one.
SpritePtr loadThumbnail(World& world, std::string_view path, int maxSide);

/// The local time as text in a .NET-style pattern with the fields yyyy, MM, dd, HH, mm, ss
/// (e.g. "yyyy-MM-dd_HH-mm-ss"); every other character is copied.
std::string formatLocalTime(const std::tm& tm, std::string_view pattern);

}  // namespace gh::game
