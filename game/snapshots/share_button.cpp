// ShareButton: picture files for the share sheet, and waiting for them to exist.
#include "game/snapshots/share_button.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/texture.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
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

// Written whole or not at all: the file at `path` is the new picture or the one before. Runs
// away from the frames in a window, so it touches neither the world nor the log: what went
// wrong comes back in `error`.
bool writePng(const TexturePtr& tex, const fs::path& path, std::string& error) {
  if (!tex) {
    error = "no picture";
    return false;
  }
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::vector<uint8_t> png = encodePng(*tex, &error);
  return !png.empty() && writeFileAtomically(path, png.data(), png.size(), &error);
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool share(World& world, const std::string& path, const std::string& subject, const std::string& text) {
  ShareSheet* sheet = services(world).shareSheet;
  if (!sheet) {
    logOnce("ShareButton:no-share", LogLevel::Warning, "ShareButton: no share sheet; nothing shared");
    return false;
  }
  return sheet->shareFile(path, subject, text);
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

void ShareButton::ShareScreenshotWithText(TexturePtr texture, std::function<void(bool)> done) {
  url = GameState::rateUs;
  fs::path folder = dataFolder(*world());
  if (folder.empty()) {
    if (done) done(false);
    return;
  }
  fs::path path = folder / safeFileName(ScreenshotName);
  if (!texture) {
    // No picture given: the screen as it is now.
    if (ScreenCapture* cap = services(*world()).capture) texture = cap->captureScreen({}, /*opaque=*/true);
  }
  // The picture is encoded and written away from the frames (the game goes on meanwhile) and
  // replaced atomically, so the share never sees an empty or cut file; it starts once the file
  // is written. One that could not be written is not shared (an older file there is not this
  // picture).
  pendingDone_ = std::move(done);
  auto error = std::make_shared<std::string>();
  auto written = std::make_shared<bool>(false);
  runAside(
      *world(), [texture, path, error, written] { *written = writePng(texture, path, *error); },
      [self = CompRef<ShareButton>(node()->ref()), path, error, written] {
        ShareButton* me = self.get();
        if (!me) return;
        if (!*written) {
          logWarning("ShareButton: cannot write " + path.string() + ": " + *error);
          logWarning("ShareButton: the picture was not shared: " + path.string() + " could not be written");
          if (auto d = std::exchange(me->pendingDone_, {})) d(false);
          return;
        }
        me->startRoutine(me->delayedShare(path.string()));
      });
}

Routine ShareButton::delayedShare(std::string screenShotPath) {
  float waited = 0;
  while (!fileExists(screenShotPath)) {
    if (waited >= kFileWaitLimitSeconds) {
      logWarning("ShareButton: " + screenShotPath + " never appeared; nothing shared");
      if (auto done = std::exchange(pendingDone_, {})) done(false);
      co_return;
    }
    co_await WaitSeconds{kFileWaitSeconds};
    waited += kFileWaitSeconds;
  }
  bool shared = share(*world(), screenShotPath, kShareSubject, shareText(url));
  if (auto done = std::exchange(pendingDone_, {})) done(shared);
}

GH_REGISTER(ShareButton)

}  // namespace gh::game
