// ShareButton: picture files for the share sheet, and waiting for them to exist.
#include "game/snapshots/share_button.h"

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
#include "game/ui/grown_up_check.h"
#include "game/snapshots/screen_capture.h"
#include "game/state/game_services.h"
#include "game/state/game_state.h"

namespace gh::game {
namespace fs = std::filesystem;
namespace {

// The persistent data folder; empty (logged once) without an application.
fs::path dataFolder(World& world) {
  Application* app = services(world).application;
  if (!app) {
    logOnce("ShareButton:no-app", LogLevel::Warning, "ShareButton: no application; no data folder to share from");
    return {};
  }
  return app->persistentDataPath();
}

bool writePng(const TexturePtr& tex, const fs::path& path) {
  if (!tex) return false;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  IoResult r = savePng(*tex, path);
  if (!r) logWarning("ShareButton: " + r.error);
  return r.ok;
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

void share(World& world, const std::string& path, const std::string& subject, const std::string& text) {
  ShareSheet* sheet = services(world).shareSheet;
  if (!sheet) {
    logOnce("ShareButton:no-share", LogLevel::Warning, "ShareButton: no share sheet; nothing shared");
    return;
  }
  sheet->shareFile(path, subject, text);
}

}  // namespace

void ShareButton::describe(Reflect<ShareButton>& r) {
  r.field("ScreenshotName", &ShareButton::ScreenshotName);
  r.field("url", &ShareButton::url);
  r.method("Screenshot", &ShareButton::Screenshot);
  r.method("ShareImageFile", &ShareButton::ShareImageFile);
  r.method("ClearSavedScreenshots", &ShareButton::ClearSavedScreenshots);
  r.method("delayedShare", &ShareButton::delayedShare);
  r.method("GetScreenshot", &ShareButton::GetScreenshot);
  r.method("DelayedShareImage", &ShareButton::DelayedShareImage);
}

std::string ShareButton::shareText(const std::string& link) { return std::string(kShareText) + "\n" + link + "\n"; }

std::string ShareButton::safeFileName(std::string name) {
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) c = '-';
  }
  return name;
}

void ShareButton::ShareScreenshotWithText(TexturePtr texture) {
  url = GameState::rateUs;
  fs::path folder = dataFolder(*world());
  if (folder.empty()) return;
  fs::path path = folder / safeFileName(ScreenshotName);
  std::error_code ec;
  fs::remove(path, ec);
  if (!texture) {
    // No picture given: the screen as it is now.
    if (ScreenCapture* cap = services(*world()).capture) texture = cap->captureScreen({}, /*opaque=*/true);
  }
  if (!writePng(texture, path)) logWarning("ShareButton: " + path.string() + " could not be written");
  startRoutine(delayedShare(path.string()));
}

Routine ShareButton::delayedShare(std::string screenShotPath) {
  while (!fileExists(screenShotPath)) co_await WaitSeconds{kFileWaitSeconds};
  share(*world(), screenShotPath, kShareSubject, shareText(url));
}

void ShareButton::Screenshot() {
  // It ends in the share sheet, outside the game: a grown-up answers first.
  GrownUpCheck::ask(*this, [self = CompRef<ShareButton>(node()->ref())] {
    if (ShareButton* t = self.get()) t->startRoutine(t->GetScreenshot());
  });
}

Routine ShareButton::GetScreenshot() {
  co_await WaitEndOfFrame{};
  ScreenCapture* cap = services(*world()).capture;
  if (!cap) {
    logOnce("ShareButton:no-capture", LogLevel::Warning, "ShareButton: no screen capture; no screenshot");
    co_return;
  }
  Save_Screenshot(cap->captureScreen({}, /*opaque=*/false));
}

void ShareButton::Save_Screenshot(TexturePtr screenshot) {
  fs::path folder = dataFolder(*world());
  if (folder.empty()) return;
  std::string stamp = formatLocalTime(services(*world()).localTime(), "dd-MM-yyyy_HH:mm:ss");
  fs::path path = folder / safeFileName(stamp + "_" + ScreenshotName);
  if (!writePng(screenshot, path)) logWarning("ShareButton: " + path.string() + " could not be written");
  startRoutine(DelayedShareImage(path.string()));
}

Routine ShareButton::DelayedShareImage(std::string screenShotPath) {
  while (!fileExists(screenShotPath)) co_await WaitSeconds{kFileWaitSeconds};
  ShareImageFile(screenShotPath);
}

void ShareButton::ShareImageFile(std::string screenShotPath) {
  share(*world(), screenShotPath, "Subject goes here", "Hello world!");
}

void ShareButton::ClearSavedScreenshots() {
  fs::path folder = dataFolder(*world());
  if (folder.empty()) return;
  std::error_code ec;
  std::vector<fs::path> doomed;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".png") doomed.push_back(it->path());
  for (auto& p : doomed) fs::remove(p, ec);
}

GH_REGISTER(ShareButton)

}  // namespace gh::game
