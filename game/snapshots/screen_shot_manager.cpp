// ScreenShotManager: save and share snapshots of the room, the toast, and the way into the
// pixel-art picture.
#include "game/snapshots/screen_shot_manager.h"

#include <algorithm>

#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/texture.h"
#include "engine/platform/gallery.h"
#include "engine/scenes/scene_manager.h"
#include "game/ads/advert_overlay.h"
#include "game/frontend/grown_up_check.h"
#include "game/audio/sounds_manager.h"
#include "game/snapshots/screen_capture.h"
#include "game/snapshots/test.h"
#include "game/state/game_services.h"
#include "game/state/rooms.h"

namespace gh::game {
namespace {
// Takes snapshots of the room for the gallery or the share sheet, and opens the pixel-art scene.
// Saving and sharing both hide the interface layer, start a routine that captures at the end of
// the frame, and schedule a call by name that shows the layer again after this delay. Both
// routines get their picture from capture() and keep it in ss. ToastCalled finds the toast, sets
// its text and starts the fade in ChangeColor.
constexpr float kCanvasBackSeconds = 0.2f;
}

// SaveSS and shareNow pass "ShowToast" and "CanvasUseable" to invoke as strings, so these names
// must stay in step with those calls.
void ScreenShotManager::describe(Reflect<ScreenShotManager>& r) {
  r.field("cnvasForDisable", &ScreenShotManager::cnvasForDisable);
  r.field("toast", &ScreenShotManager::toast);
  r.method("SaveSS", &ScreenShotManager::SaveSS);
  r.method("ShareSS", &ScreenShotManager::ShareSS);
  r.method("PixleArt", &ScreenShotManager::PixleArt);
  r.method("ShowToast", &ScreenShotManager::ShowToast);
  r.method("CanvasUseable", &ScreenShotManager::CanvasUseable);
  r.method("ToastCalled", &ScreenShotManager::ToastCalled);
  r.method("TakeSS", &ScreenShotManager::TakeSS);
  r.method("ShareImage", &ScreenShotManager::ShareImage);
  r.method("ChangeColor", &ScreenShotManager::ChangeColor);
}

TexturePtr ScreenShotManager::capture() {
  ScreenCapture* cap = services(*world()).capture;
  if (!cap) {
    logOnce("ScreenShotManager:no-capture", LogLevel::Warning, "ScreenShotManager: no screen capture; no snapshot");
    return nullptr;
  }
  // Neither the user interface nor the adverts belong in the picture of the room.
  std::vector<NodeRef> hidden{cnvasForDisable};
  // The overlay lives in the persistent scene and may be absent, so it is looked up for each
  // capture.
  if (Node* overlay = world()->persistentScene()->findRoot(AdvertOverlay::kRootName)) hidden.push_back(overlay);
  return cap->captureScreen(hidden, /*opaque=*/true);
}

void ScreenShotManager::SaveSS() {
  SoundsManager::PlayVFX("Sounds/Click");
  if (Node* ui = cnvasForDisable.get()) ui->setActive(false);
  startRoutine(TakeSS());
  invoke("ShowToast", kCanvasBackSeconds);
}

Routine ScreenShotManager::TakeSS() {
  // Lets the frame finish with the layer hidden; a capture that reads back the drawn frame would
  // otherwise still show the buttons.
  co_await WaitEndOfFrame{};
  ss = capture();
  GameServices& s = services(*world());
  if (ss && s.gallery) {
    std::string name = snapshotName(formatLocalTime(s.localTime(), "yyyy-MM-dd_HH-mm-ss"));
    std::vector<uint8_t> png = encodePng(*ss);
    s.gallery->saveImage(kAlbum, name, png);
  } else if (!s.gallery) {
    logOnce("ScreenShotManager:no-gallery", LogLevel::Warning, "ScreenShotManager: no photo gallery; snapshot not saved");
  }
  CanvasUseable();
}

// Only the latest stamp is remembered: a new one resets the count to 1, which adds no suffix.
std::string ScreenShotManager::snapshotName(const std::string& stamp) {
  if (stamp == lastStamp_) {
    ++sameStampCount_;
  } else {
    lastStamp_ = stamp;
    sameStampCount_ = 1;
  }
  std::string repeat = sameStampCount_ > 1 ? "_" + std::to_string(sameStampCount_) : "";
  return "img_" + stamp + repeat + ".png";
}

void ScreenShotManager::CanvasUseable() {
  if (Node* ui = cnvasForDisable.get()) ui->setActive(true);
}

void ScreenShotManager::ShowToast() {
  CanvasUseable();
  ToastCalled(kSavedToast);
}

void ScreenShotManager::ToastCalled(std::string str) {
  toast = world()->findWithTag("Toast");
  Node* t = toast.get();
  if (!t) return;
  if (Node* label = t->child(0))
    if (auto* text = label->getComponent<Text>()) text->text = std::move(str);
  startRoutine(ChangeColor());
}

void ScreenShotManager::setToastAlpha(float level) {
  Node* t = toast.get();
  if (!t) return;
  if (auto* img = t->getComponent<Image>()) img->color = Color(1, 1, 1, std::clamp(level, 0.0f, 1.0f));
  if (Node* label = t->child(0))
    if (auto* text = label->getComponent<Text>()) text->color = Color(1, 1, 1, std::clamp(2 * level, 0.0f, 1.0f));
}

// The level changes by 1 per second, so the toast takes about 0.8 s to appear, holds, and takes
// about 0.8 s to go.
Routine ScreenShotManager::ChangeColor() {
  float level = 0;
  while (level <= kToastPeak) {
    setToastAlpha(level);
    co_await WaitEndOfFrame{};
    level += time().deltaTime;
  }
  co_await WaitSeconds{kToastHoldSeconds};
  while (level > 0) {
    setToastAlpha(level);
    co_await WaitEndOfFrame{};
    level -= time().deltaTime;
  }
  // The loop ends without drawing the level that reached zero, so the last trace is cleared here.
  setToastAlpha(0);
}

void ScreenShotManager::ShareSS() {
  // The share sheet takes the picture out of the game: a grown-up answers first.
  SoundsManager::PlayVFX("Sounds/Click");
  // The answer may come after this manager is gone, so the callback holds a handle and does
  // nothing when it no longer resolves.
  GrownUpCheck::ask(*this, [self = CompRef<ScreenShotManager>(node()->ref())] {
    if (ScreenShotManager* m = self.get()) m->shareNow();
  });
}

void ScreenShotManager::shareNow() {
  SoundsManager::PlayVFX("Sounds/Click");
  if (Node* ui = cnvasForDisable.get()) ui->setActive(false);
  startRoutine(ShareImage());
  // ShareImage does not show the layer again, unlike TakeSS, so this delayed call is what brings
  // it back.
  invoke("CanvasUseable", kCanvasBackSeconds);
}

Routine ScreenShotManager::ShareImage() {
  co_await WaitEndOfFrame{};
  ss = capture();
  if (auto* share = node()->getComponent<Test>()) share->ShareScreenshotWithText(ss);
  else logWarning("ScreenShotManager: no Test behaviour on " + node()->path() + "; nothing shared");
}

void ScreenShotManager::PixleArt() {
  // Sent before the check below, so the pop-up is told to close on a repeated press too.
  node()->sendMessage("HidePixelArtPanel");
  // A second press while the picture is already over the room (a quick double tap on the
  // shrinking pop-up) adds nothing: one picture, one camera, one save.
  if (world()->service<SceneManager>().isLoaded(kScenePixelart)) return;
  // A scene that is not there yet is logged and nothing else happens.
  loadSceneAdditive(*world(), kScenePixelart);
}

GH_REGISTER(ScreenShotManager)

}  // namespace gh::game
