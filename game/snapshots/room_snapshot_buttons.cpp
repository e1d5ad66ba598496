// RoomSnapshotButtons: save and share snapshots of the room, the toast, and the way into the
// pixel-art picture.
#include "game/snapshots/room_snapshot_buttons.h"

#include <algorithm>
#include <memory>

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
#include "game/audio/sound_manager.h"
#include "game/snapshots/screen_capture.h"
#include "game/snapshots/share_button.h"
#include "game/state/game_services.h"
#include "game/state/rooms.h"
#include "game/ui/grown_up_check.h"

namespace gh::game {
namespace {
constexpr float kCanvasBackSeconds = 0.2f;
}

void RoomSnapshotButtons::describe(Reflect<RoomSnapshotButtons>& r) {
  r.field("canvasToHide", &RoomSnapshotButtons::canvasToHide);
  r.field("toast", &RoomSnapshotButtons::toast);
  r.method("SaveSnapshot", &RoomSnapshotButtons::SaveSnapshot);
  r.method("ShareSnapshot", &RoomSnapshotButtons::ShareSnapshot);
  r.method("PixelArt", &RoomSnapshotButtons::PixelArt);
  r.method("ShowToast", &RoomSnapshotButtons::ShowToast);
  r.method("CanvasUsable", &RoomSnapshotButtons::CanvasUsable);
  r.method("ToastCalled", &RoomSnapshotButtons::ToastCalled);
  r.method("TakeSnapshot", &RoomSnapshotButtons::TakeSnapshot);
  r.method("ShareImage", &RoomSnapshotButtons::ShareImage);
  r.method("ChangeColor", &RoomSnapshotButtons::ChangeColor);
}

std::vector<NodeRef> RoomSnapshotButtons::hiddenInPicture() {
  // Neither the user interface nor the adverts belong in the picture of the room.
  std::vector<NodeRef> hidden{canvasToHide};
  if (Node* overlay = world()->persistentScene()->findRoot(AdvertOverlay::kRootName)) hidden.push_back(overlay);
  return hidden;
}

TexturePtr RoomSnapshotButtons::capture() {
  ScreenCapture* cap = services(*world()).capture;
  if (!cap) {
    logOnce("RoomSnapshotButtons:no-capture", LogLevel::Warning, "RoomSnapshotButtons: no screen capture; no snapshot");
    return nullptr;
  }
  return cap->captureScreen(hiddenInPicture(), /*opaque=*/true);
}

bool RoomSnapshotButtons::prepareCapture() {
  ScreenCapture* cap = services(*world()).capture;
  return !cap || cap->prepareCapture(hiddenInPicture());
}

void RoomSnapshotButtons::SaveSnapshot() {
  SoundManager::PlayVFX("Sounds/Click");
  lastSave_ = SaveResult::Pending;
  toastDue_ = false;
  if (Node* ui = canvasToHide.get()) ui->setActive(false);
  startRoutine(TakeSnapshot());
  invoke("ShowToast", kCanvasBackSeconds);
}

Routine RoomSnapshotButtons::TakeSnapshot() {
  co_await WaitEndOfFrame{};
  // The room's pictures go to the capture's drawer over a few frames, the interface hidden
  // meanwhile: no frame pays for them all.
  for (int f = 0; f < kMaxPrepareFrames && !prepareCapture(); ++f) co_await WaitEndOfFrame{};
  ss = capture();
  GameServices& s = services(*world());
  if (ss && s.gallery) {
    // The interface comes back at once; the picture is encoded away from the frames, and the
    // file and the toast that tells of it follow when it is (the game goes on meanwhile).
    std::string name = snapshotName(formatLocalTime(s.localTime(), "yyyy-MM-dd_HH-mm-ss"));
    auto png = std::make_shared<std::vector<uint8_t>>();
    runAside(
        *world(), [png, picture = ss] { *png = encodePng(*picture); },
        [png, name, self = CompRef<RoomSnapshotButtons>(node()->ref())] {
          RoomSnapshotButtons* me = self.get();
          if (!me) return;
          // The gallery logs why a save failed; the toast only shows whether it did.
          PhotoGallery* gallery = services(*me->world()).gallery;
          const bool saved = !png->empty() && gallery && gallery->saveImage(kAlbum, name, *png).has_value();
          me->lastSave_ = saved ? SaveResult::Saved : SaveResult::Failed;
          if (me->toastDue_) me->ShowToast();
        });
    CanvasUsable();
    co_return;
  }
  if (!s.gallery)
    logOnce("RoomSnapshotButtons:no-gallery", LogLevel::Warning, "RoomSnapshotButtons: no photo gallery; snapshot not saved");
  lastSave_ = SaveResult::Failed;
  CanvasUsable();
  if (toastDue_) ShowToast();
}

std::string RoomSnapshotButtons::snapshotName(const std::string& stamp) {
  if (stamp == lastStamp_) {
    ++sameStampCount_;
  } else {
    lastStamp_ = stamp;
    sameStampCount_ = 1;
  }
  std::string repeat = sameStampCount_ > 1 ? "_" + std::to_string(sameStampCount_) : "";
  return "img_" + stamp + repeat + ".png";
}

void RoomSnapshotButtons::CanvasUsable() {
  if (Node* ui = canvasToHide.get()) ui->setActive(true);
}

void RoomSnapshotButtons::ShowToast() {
  CanvasUsable();
  toastDue_ = false;
  switch (lastSave_) {
    case SaveResult::Pending: toastDue_ = true; return;  // shown when the save has ended
    case SaveResult::Saved: toastTint_ = Color(1, 1, 1, 1); ToastCalled(kSavedToast); return;
    case SaveResult::Failed: ShowFailure(); return;
    case SaveResult::None: return;
  }
}

void RoomSnapshotButtons::ShowFailure() {
  CanvasUsable();  // the toast lies in the interface layer, hidden while a picture is taken
  SoundManager::PlayVFX(kFailureSound);
  toastTint_ = kFailureTint;
  ToastCalled("");
}

void RoomSnapshotButtons::ToastCalled(std::string str) {
  toast = world()->findWithTag("Toast");
  Node* t = toast.get();
  if (!t) return;
  if (Node* label = t->child(0))
    if (auto* text = label->getComponent<Text>()) text->text = std::move(str);
  startRoutine(ChangeColor());
}

void RoomSnapshotButtons::setToastAlpha(float level) {
  Node* t = toast.get();
  if (!t) return;
  if (auto* img = t->getComponent<Image>())
    img->color = Color(toastTint_.r, toastTint_.g, toastTint_.b, std::clamp(level, 0.0f, 1.0f));
  if (Node* label = t->child(0))
    // The words keep the label's own colour (the scenes' dark ink, which reads on the light
    // pill, as the map's and the picture's toasts do) and fade in twice as fast as the pill.
    if (auto* text = label->getComponent<Text>()) text->color = text->color.withAlpha(std::clamp(2 * level, 0.0f, 1.0f));
}

Routine RoomSnapshotButtons::ChangeColor() {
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
  setToastAlpha(0);
}

void RoomSnapshotButtons::ShareSnapshot() {
  // The share sheet takes the picture out of the game: a grown-up answers first.
  SoundManager::PlayVFX("Sounds/Click");
  GrownUpCheck::ask(*this, [self = CompRef<RoomSnapshotButtons>(node()->ref())] {
    if (RoomSnapshotButtons* m = self.get()) m->shareNow();
  });
}

void RoomSnapshotButtons::shareNow() {
  SoundManager::PlayVFX("Sounds/Click");
  if (Node* ui = canvasToHide.get()) ui->setActive(false);
  startRoutine(ShareImage());
  invoke("CanvasUsable", kCanvasBackSeconds);
}

Routine RoomSnapshotButtons::ShareImage() {
  co_await WaitEndOfFrame{};
  for (int f = 0; f < kMaxPrepareFrames && !prepareCapture(); ++f) co_await WaitEndOfFrame{};
  ss = capture();
  auto self = CompRef<RoomSnapshotButtons>(node()->ref());
  auto failed = [self](bool shared) {
    if (RoomSnapshotButtons* m = self.get(); m && !shared) m->ShowFailure();
  };
  if (auto* share = node()->getComponent<ShareButton>()) {
    share->ShareScreenshotWithText(ss, failed);
  } else {
    logWarning("RoomSnapshotButtons: no ShareButton behaviour on " + node()->path() + "; nothing shared");
    failed(false);
  }
}

void RoomSnapshotButtons::PixelArt() {
  node()->sendMessage("HidePixelArtPanel");
  // A second press while the picture is already over the room (a quick double tap on the
  // shrinking pop-up) adds nothing: one picture, one camera, one save.
  if (world()->service<SceneManager>().isLoaded(kScenePixelart)) return;
  // A scene that is not there yet is logged and nothing else happens.
  loadSceneAdditive(*world(), kScenePixelart);
}

GH_REGISTER(RoomSnapshotButtons)

}  // namespace gh::game
