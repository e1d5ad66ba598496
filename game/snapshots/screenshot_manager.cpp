// ScreenshotManager: the singleton, the file names and folders, capturing, and handing files
// to the gallery.
#include "game/snapshots/screenshot_manager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/gfx/image_codec.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/gallery.h"
#include "game/game_settings.h"
#include "game/snapshots/screen_capture.h"
#include "game/state/game_services.h"

namespace gh::game {
namespace fs = std::filesystem;
namespace {

// Captures screen areas, writes pictures to files and hands files to the gallery. Plain file
// writing needs no manager, but SaveScreenshot and SaveImageGallery go through Instance, which
// creates one when needed, because their routines must run on a behaviour. GrabScreenshot ends by
// starting Save, while SaveImageGallery writes its file first and then starts Save itself. Save
// reports the outcome through OnScreenshotSaved or OnImageSaved. Names of files to be written pass
// through safeName, and an empty result stops the work.
constexpr const char* kTimeStamp = "yyyy-MM-dd_HH-mm-ss";
// The device's short time format: the gallery picture of a capture is named after it.
constexpr const char* kShortTime = "HH:mm";

std::string withoutSpaces(std::string s) {
  std::erase(s, ' ');
  return s;
}

std::string stamp(World& world) {
  GameServices& s = services(world);
  // Without a clock a zeroed time is formatted, so the name still has a stamp, but the same one
  // each time.
  return formatLocalTime(s.localTime ? s.localTime() : std::tm{}, kTimeStamp);
}

fs::path dataFolder(World& world) {
  Application* app = services(world).application;
  // Without an application the path is empty, and folders joined to it are relative to the working
  // directory.
  return app ? app->persistentDataPath() : fs::path{};
}

std::vector<uint8_t> encode(const Texture& texture, bool png) {
  return png ? encodePng(texture) : encodeJpg(texture);
}

// The folder and those above it, made when missing (as the gallery makes its albums).
bool makeFolder(const fs::path& folder) {
  std::error_code ec;
  // The error_code form does not throw on a file system error, and a folder that already exists is
  // not an error.
  fs::create_directories(folder, ec);
  if (ec) logWarning("ScreenshotManager: cannot create " + folder.string() + ": " + ec.message());
  return !ec;
}

// One name inside a folder, or empty (logged) when it would reach outside it.
std::string safeName(const std::string& name, const char* what) {
  std::optional<std::string> s = sanitiseFileName(name);
  if (!s) {
    logWarning(std::string("ScreenshotManager: ") + what + " \"" + name + "\" is not a file name; nothing saved");
    return {};
  }
  return *s;
}

bool writeFile(const fs::path& file, std::span<const uint8_t> bytes) {
  // Empty bytes mean that there is no encoded picture; stopping here avoids leaving an empty file
  // or replacing a good one.
  if (bytes.empty()) {
    logWarning("ScreenshotManager: nothing to write to " + file.string());
    return false;
  }
  std::string error;
  if (!writeFileAtomically(file, bytes.data(), bytes.size(), &error)) {
    logWarning("ScreenshotManager: cannot write " + file.string() + ": " + error);
    return false;
  }
  return true;
}

// Encodes and writes a texture as <folder>/<name><ext>; the folder is made first.
bool writePicture(const fs::path& folder, const std::string& name, const std::string& ext, const Texture& texture) {
  // The name is tested first, so a refused name does not leave a new folder behind.
  if (name.empty() || !makeFolder(folder)) return false;
  return writeFile(folder / (name + ext), encode(texture, ext == ".png"));
}

}  // namespace

void ScreenshotManager::describe(Reflect<ScreenshotManager>& r) {
  r.method("Wait", &ScreenshotManager::Wait);
}

// The match is exact: "png" gives ".png", while "PNG" or "jpeg" gives ".jpg". The extension also
// decides the encoder later on.
std::string ScreenshotManager::extensionFor(const std::string& fileType) { return fileType == "png" ? ".png" : ".jpg"; }

// Returns the living manager or builds one on a node that survives scene changes. awake sets
// instance and go too; setting them here makes them valid on return whenever awake runs.
ScreenshotManager& ScreenshotManager::Instance(World& world) {
  if (ScreenshotManager* existing = instance.get()) return *existing;
  Node* n = world.persistentScene()->createRoot(kNodeName);
  n->setSurvivesSceneLoad();
  auto* m = n->addComponent<ScreenshotManager>();
  instance = CompRef<ScreenshotManager>(n->ref());
  go = n->ref();
  // May be null; Save then makes no gallery calls.
  obj = services(world).galleryComponent;
  if (obj) logInfo("ScreenshotManager: gallery component " + gameSettings().androidGalleryClass + " bound");
  return *m;
}

void ScreenshotManager::awake() {
  ScreenshotManager* existing = instance.get();
  // instance may already point to this very component, which must not destroy itself.
  if (existing && existing != this) {
    // One manager per process: a second one takes its node away again.
    world()->destroy(node());
    return;
  }
  instance = CompRef<ScreenshotManager>(node()->ref());
  go = node()->ref();
}

void ScreenshotManager::onDestroy() {
  // Only the current manager clears the shared state; a surplus one being destroyed must leave it
  // alone.
  if (instance.get() == this) {
    instance = {};
    go = {};
    obj = nullptr;
  }
}

// --- capturing ---

void ScreenshotManager::SaveScreenshot(World& world, const std::string& fileName, const std::string& albumName,
                                       const std::string& fileType, PixelRect screenArea) {
  ScreenshotManager& m = Instance(world);
  m.startRoutine(m.GrabScreenshot(fileName, albumName, fileType, screenArea));
}

// The parameters are taken by value because the routine outlives the SaveScreenshot call, and
// references would dangle after the first wait.
Routine ScreenshotManager::GrabScreenshot(std::string fileName, std::string albumName, std::string fileType,
                                          PixelRect screenArea) {
  // 1. The frame is drawn completely first.
  co_await WaitEndOfFrame{};
  World& w = *world();
  GameServices& s = services(w);
  if (!s.capture) {
    logOnce("ScreenshotManager:no-capture", LogLevel::Warning, "ScreenshotManager: no screen capture; no screenshot");
    co_return;
  }
  // 2. The area's pixels, red, green and blue only.
  TexturePtr screen = s.capture->captureScreen({}, /*opaque=*/true);
  if (!screen) co_return;
  // An all-zero rectangle stands for the whole screen.
  if (screenArea == PixelRect{}) screenArea = {0, 0, screen->width, screen->height};
  PixelRect area = screenArea.clipped(screen->width, screen->height);
  if (area.empty()) {
    logWarning("ScreenshotManager: the area to capture lies outside the screen; no screenshot");
    co_return;
  }
  TexturePtr texture = Texture::create(area.w, area.h);
  for (int y = 0; y < area.h; ++y) {
    // Rows lie one after another, so the start is row times screen width plus x. On a screen 800
    // wide, an area at x 10, y 20 starts at pixel 20 * 800 + 10 = 16010.
    auto row = screen->pixels.begin() + (area.y + y) * screen->width + area.x;
    std::copy(row, row + area.w, texture->pixels.begin() + y * area.w);
  }
  texture->apply();
  // Only the cut-out is needed from here on, so the full-screen picture is let go before the
  // encoding.
  screen.reset();

  // 3. Into the photo gallery, named after the time of day.
  std::vector<uint8_t> png;
  if (s.gallery) {
    std::tm now = s.localTime ? s.localTime() : std::tm{};
    png = encodePng(*texture);
    s.gallery->saveImage(albumName, formatLocalTime(now, kShortTime) + ".png", png);
  }
  // 4.
  co_await WaitFrame{};
  // 5. A PNG already made for the gallery is not encoded again.
  const std::string ext = extensionFor(fileType);
  // The bytes are made before the event is raised, because subscribers receive the texture itself
  // and could change it.
  std::vector<uint8_t> bytes = ext == ".png" && !png.empty() ? std::move(png) : encode(*texture, ext == ".png");
  // 6. Subscribers own the picture from now on; otherwise it goes.
  if (OnScreenshotTaken.hasSubscribers()) OnScreenshotTaken.raise(texture);
  texture.reset();
  // 7. No time stamp in the name: a second screenshot of the same name replaces the first.
  std::string name = safeName(fileName + "_QORV" + ext, "screenshot name");
  if (name.empty()) co_return;
  fs::path path = dataFolder(w) / name;
  // With a gallery component the file goes into an album folder, which must exist before Save
  // writes to it.
  if (obj) {
    std::string album = safeName(albumName, "album name");
    if (album.empty() || !makeFolder(dataFolder(w) / album)) co_return;
    path = dataFolder(w) / album / name;
  }
  // 8.
  startRoutine(Save(std::move(bytes), fileName, path.string(), ImageType::SCREENSHOT));
}

// --- the gallery ---

Routine ScreenshotManager::Save(std::vector<uint8_t> bytes, std::string fileName, std::string path,
                                ImageType imageType) {
  (void)fileName;
  SaveStatus status = SaveStatus::NOTSAVED;
  int tries = 0;
  bool written = true;
  if (obj) {
    written = writeFile(path, bytes);
    // Asks again as long as the answer is NOTSAVED. If the limit were 3, the gallery would be
    // asked three times and the fourth round would set TIMEOUT without asking. A failed write
    // skips the loop altogether.
    while (written && status == SaveStatus::NOTSAVED) {
      ++tries;
      if (tries > kMaxGalleryTries) {
        status = SaveStatus::TIMEOUT;
      } else {
        // obj is shared and onDestroy can clear it during the wait, so it is tested again in each
        // round.
        int answer = obj ? obj->addImageToGallery(path) : static_cast<int>(SaveStatus::DENIED);
        // Checked before the cast, so that an unknown number becomes DENIED and ends the loop.
        if (answer < 0 || answer > static_cast<int>(SaveStatus::TIMEOUT)) {
          logWarning("ScreenshotManager: the gallery answered " + std::to_string(answer) + " for " + path);
          answer = static_cast<int>(SaveStatus::DENIED);
        }
        status = static_cast<SaveStatus>(answer);
      }
      // The wait also follows a final answer, so the report comes one interval after it.
      co_await Wait(kGalleryRetrySeconds);
    }
  }
  // A file that could not be written is not reported as saved.
  std::string report = !written                         ? "NOTSAVED"
                       : status == SaveStatus::TIMEOUT ? "TIMEOUT"
                       : status == SaveStatus::DENIED  ? "DENIED"
                                                       : path;
  // Subscribers get one string: the file's path, or one of the words NOTSAVED, TIMEOUT and DENIED.
  ScreenshotEvent<std::string>& event = imageType == ImageType::SCREENSHOT ? OnScreenshotSaved : OnImageSaved;
  if (event.hasSubscribers()) event.raise(report);
}

// Measured in real time, so a slowed or paused game clock does not lengthen it. A delay of zero or
// less returns without waiting a frame.
Routine ScreenshotManager::Wait(float delay) {
  const double until = time().realtimeSinceStartup + delay;
  while (time().realtimeSinceStartup < until) co_await WaitFrame{};
}

// --- writing textures ---

bool ScreenshotManager::SaveImage(World& world, const Texture& texture, const std::string& fileName,
                                  const std::string& category, const std::string& fileType) {
  (void)category;  // the picture's category does not change where it goes
  const std::string ext = extensionFor(fileType);
  std::string name = safeName(fileName + "_" + stamp(world), "picture name");
  if (!writePicture(dataFolder(world) / "MyWork", name, ext, texture)) return false;
  // Reached only once the picture is written, so a failed save keeps the temporary copy. For
  // "flower" and "png" the file removed is "flowertemp.png".
  DeleteTempImage(world, fileName + "temp" + ext);
  return true;
}

bool ScreenshotManager::SaveImageGallery(World& world, const Texture& texture, const std::string& fileName,
                                         const std::string& fileType) {
  const std::string ext = extensionFor(fileType);
  std::string name = safeName(withoutSpaces(fileName + "_" + stamp(world)), "picture name");
  Application* app = services(world).application;
  // A product called "My Room" gets the folder "myroom".
  std::string folderName = safeName(toLower(withoutSpaces(app ? app->productName() : "")), "product folder");
  if (name.empty() || folderName.empty()) return false;
  fs::path folder = dataFolder(world) / folderName;
  if (!makeFolder(folder)) return false;
  // Encoded here and not through writePicture, because Save needs the same bytes again.
  std::vector<uint8_t> bytes = encode(texture, ext == ".png");
  fs::path path = folder / (name + ext);
  if (!writeFile(path, bytes)) return false;
  ScreenshotManager& m = Instance(world);
  m.startRoutine(m.Save(std::move(bytes), fileName, path.string(), ImageType::IMAGE));
  // True means that the file was written; the gallery's answer comes later through OnImageSaved.
  return true;
}

bool ScreenshotManager::SaveTempImage(World& world, const Texture& texture, const std::string& fileName,
                                      const std::string& fileType, const std::string& folderName) {
  // DeleteTempImage looks only in "Temp", so it does not find pictures stored under another folder
  // name.
  std::string folder = safeName(folderName, "folder name");
  if (folder.empty()) return false;
  return writePicture(dataFolder(world) / folder, safeName(withoutSpaces(fileName), "picture name"),
                      extensionFor(fileType), texture);
}

bool ScreenshotManager::SaveTempImageInspiration(World& world, const Texture& texture, const std::string& fileName,
                                                 const std::string& fileType) {
  return writePicture(dataFolder(world) / "InspirationTemp", safeName(withoutSpaces(fileName), "picture name"),
                      extensionFor(fileType), texture);
}

bool ScreenshotManager::SaveAssets(World& world, const Texture& texture, const std::string& fileName,
                                   const std::string& filePath, const std::string& fileType) {
  (void)world;
  // Looser than extensionFor: case is ignored and "png" may stand anywhere, so "image/PNG" gives
  // ".png".
  const std::string ext = toLower(fileType).find("png") != std::string::npos ? ".png" : ".jpg";
  return writePicture(fs::path(filePath) / "Assets", safeName(fileName, "picture name"), ext, texture);
}

// Compares the names found in the folder instead of building a path from Name, so a Name
// containing a folder separator matches nothing.
void ScreenshotManager::DeleteTempImage(World& world, const std::string& Name) {
  const fs::path folder = dataFolder(world) / "Temp";
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string() != Name) continue;
    fs::remove(it->path(), ec);
    if (ec) logWarning("ScreenshotManager: cannot delete " + it->path().string() + ": " + ec.message());
    // Names are unique within a folder, so the search ends at the first match.
    return;
  }
  // A missing folder ends up here and is merely noted. If the folder exists but holds no such
  // file, nothing is logged.
  if (ec) logInfo("ScreenshotManager: no temporary image " + Name + " to delete (" + ec.message() + ")");
}

GH_REGISTER(ScreenshotManager)

}  // namespace gh::game
