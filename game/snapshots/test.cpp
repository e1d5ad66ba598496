// Test: picture files for the share sheet, and waiting for them to exist.
#include "game/snapshots/test.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/texture.h"
#include "engine/platform/application.h"
#include "engine/platform/share.h"
#include "game/frontend/grown_up_check.h"
#include "game/snapshots/screen_capture.h"
#include "game/state/game_services.h"
#include "game/state/my_global_values.h"

namespace gh::game {
namespace fs = std::filesystem;
namespace {

// The persistent data folder; empty (logged once) without an application.
fs::path dataFolder(World& world) {
  Application* app = services(world).application;
  if (!app) {
    logOnce("Test:no-app", LogLevel::Warning, "Test: no application; no data folder to share from");
    return {};
  }
  return app->persistentDataPath();
}

// Returns whether the file was written, and logs the reason when saving fails. An error from
// making the folder is not looked at here, because a folder that can't be made shows up as a
// failed save.
bool writePng(const TexturePtr& tex, const fs::path& path) {
  if (!tex) return false;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  IoResult r = savePng(*tex, path);
  if (!r) logWarning("Test: " + r.error);
  return r.ok;
}

// Takes the error code overload so that a failed lookup doesn't throw; such an error reads as "not
// there yet" to the waiting routines.
bool fileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

void share(World& world, const std::string& path, const std::string& subject, const std::string& text) {
  ShareSheet* sheet = services(world).shareSheet;
  if (!sheet) {
    logOnce("Test:no-share", LogLevel::Warning, "Test: no share sheet; nothing shared");
    return;
  }
  sheet->shareFile(path, subject, text);
}

}  // namespace

void Test::describe(Reflect<Test>& r) {
  r.field("ScreenshotName", &Test::ScreenshotName);
  r.field("url", &Test::url);
  r.method("Screenshot", &Test::Screenshot);
  r.method("ShareImageFile", &Test::ShareImageFile);
  r.method("Clear_SavedScreenShots", &Test::Clear_SavedScreenShots);
  r.method("delayedShare", &Test::delayedShare);
  r.method("GetScreenshot", &Test::GetScreenshot);
  r.method("DelayedShare_Image", &Test::DelayedShare_Image);
}

std::string Test::shareText(const std::string& link) { return std::string(kShareText) + "\n" + link + "\n"; }

std::string Test::safeFileName(std::string name) {
  for (char& c : name) {
    // The test needs the unsigned value: where char is signed, the bytes of an accented letter are
    // negative and would pass as control characters. Each refused character gives one '-', so
    // "14:07:09_a.png" becomes "14-07-09_a.png". Pass a bare name, since the separators of a path
    // are replaced too.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) c = '-';
  }
  return name;
}

void Test::ShareScreenshotWithText(TexturePtr texture) {
  url = MyGlobalValues::rateUs;
  fs::path folder = dataFolder(*world());
  if (folder.empty()) return;
  fs::path path = folder / safeFileName(ScreenshotName);
  // The file name is the same for each share, so the previous picture has to go first; otherwise
  // the wait in delayedShare could end on the old file. A missing file is no error for remove.
  std::error_code ec;
  fs::remove(path, ec);
  if (!texture) {
    // No picture given: the screen as it is now.
    if (ScreenCapture* cap = services(*world()).capture) texture = cap->captureScreen({}, /*opaque=*/true);
  }
  if (!writePng(texture, path)) logWarning("Test: " + path.string() + " could not be written");
  startRoutine(delayedShare(path.string()));
}

// The path is taken by value because the routine can outlive the caller's temporary string. The
// file is checked before the first wait, so a picture already on disk is offered without delay.
// url is read only then, when the text is put together.
Routine Test::delayedShare(std::string screenShotPath) {
  while (!fileExists(screenShotPath)) co_await WaitSeconds{kFileWaitSeconds};
  share(*world(), screenShotPath, kShareSubject, shareText(url));
}

void Test::Screenshot() {
  // It ends in the share sheet, outside the game: a grown-up answers first.
  GrownUpCheck::ask(*this, [self = CompRef<Test>(node()->ref())] {
    // The answer may come after this component is gone, so the callback holds a reference to look
    // up instead of a bare pointer, and does nothing when the lookup fails.
    if (Test* t = self.get()) t->startRoutine(t->GetScreenshot());
  });
}

Routine Test::GetScreenshot() {
  // Waits for the frame to be drawn, so that the capture holds a finished picture.
  co_await WaitEndOfFrame{};
  ScreenCapture* cap = services(*world()).capture;
  if (!cap) {
    logOnce("Test:no-capture", LogLevel::Warning, "Test: no screen capture; no screenshot");
    co_return;
  }
  Save_Screenshot(cap->captureScreen({}, /*opaque=*/false));
}

void Test::Save_Screenshot(TexturePtr screenshot) {
  fs::path folder = dataFolder(*world());
  if (folder.empty()) return;
  // The stamp gives each second its own name, so earlier screenshots stay beside the new one. Its
  // colons don't reach the disk: safeFileName turns them into '-' in the next step.
  std::string stamp = formatLocalTime(services(*world()).localTime(), "dd-MM-yyyy_HH:mm:ss");
  fs::path path = folder / safeFileName(stamp + "_" + ScreenshotName);
  if (!writePng(screenshot, path)) logWarning("Test: " + path.string() + " could not be written");
  startRoutine(DelayedShare_Image(path.string()));
}

Routine Test::DelayedShare_Image(std::string screenShotPath) {
  while (!fileExists(screenShotPath)) co_await WaitSeconds{kFileWaitSeconds};
  ShareImageFile(screenShotPath);
}

void Test::ShareImageFile(std::string screenShotPath) {
  share(*world(), screenShotPath, "Subject goes here", "Hello world!");
}

void Test::Clear_SavedScreenShots() {
  fs::path folder = dataFolder(*world());
  if (folder.empty()) return;
  std::error_code ec;
  // The paths are gathered first and removed afterwards, because changing a folder during a walk
  // leaves it open what the iterator sees next. Subfolders are not entered, and the extension must
  // match in letter case, so "a.PNG" stays. A folder that can't be opened gives an empty list.
  std::vector<fs::path> doomed;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".png") doomed.push_back(it->path());
  for (auto& p : doomed) fs::remove(p, ec);
}

GH_REGISTER(Test)

}  // namespace gh::game
