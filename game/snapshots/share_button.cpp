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
  r.method("delayedShare", &ShareButton::delayedShare);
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

GH_REGISTER(ShareButton)

}  // namespace gh::game
