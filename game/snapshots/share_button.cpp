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

// Encodes and writes the picture away from the frames: under a temporary name, renamed when
// whole, so the share that waits for the file never sees half of it. A failure is logged on
// the game's thread.
void writePngAside(World& world, const TexturePtr& tex, const fs::path& path) {
  if (!tex) {
    logWarning("ShareButton: " + path.string() + " could not be written (no picture)");
    return;
  }
  auto error = std::make_shared<std::string>();
  runAside(
      world,
      [tex, path, error] {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        fs::path part = path;
        part += ".part";
        IoResult r = savePng(*tex, part);
        if (!r) {
          *error = r.error;
          fs::remove(part, ec);
          return;
        }
        fs::rename(part, path, ec);
        if (ec) *error = path.string() + ": " + ec.message();
      },
      [error, path] {
        if (!error->empty()) logWarning("ShareButton: " + path.string() + " could not be written: " + *error);
      });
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
  writePngAside(*world(), texture, path);
  startRoutine(delayedShare(path.string()));
}

Routine ShareButton::delayedShare(std::string screenShotPath) {
  while (!fileExists(screenShotPath)) co_await WaitSeconds{kFileWaitSeconds};
  share(*world(), screenShotPath, kShareSubject, shareText(url));
}

GH_REGISTER(ShareButton)

}  // namespace gh::game
