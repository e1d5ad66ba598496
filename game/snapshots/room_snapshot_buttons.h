// RoomSnapshotButtons: the picture buttons of a room's completion panel, on the room's main
// camera node beside the room controller.
//
// Save: a snapshot of the room (without the user-interface layer `canvasToHide`) goes to
// the gallery album "Glimmerhall" as "img_<yyyy-MM-dd_HH-mm-ss>.png" (a further snapshot in
// the same second as "img_<…>_2.png", "_3" …), and a toast says so once the gallery has the
// picture. When it could not be saved (a full disk, a Pictures folder that cannot be written)
// the toast shows a gentle failure look instead: a soft blue backdrop without words and the
// "locked" sound, nothing a child has to read.
// Share: the same snapshot goes to the share sheet through the ShareButton behaviour of the
// node; a share that fails shows the same failure look.
// Pixel art: the pixel-art pop-up closes and the scene "Pixelart" is added on top of the room.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace gh::game {

class RoomSnapshotButtons : public Behaviour {
  GH_CLASS(RoomSnapshotButtons, Behaviour)
 public:
  static void describe(Reflect<RoomSnapshotButtons>& r);

  /// The last snapshot (screen-sized, opaque).
  TexturePtr ss;
  /// The user-interface layer, hidden while the screen is captured.
  NodeRef canvasToHide;
  /// The toast (tag "Toast"): a UI image whose child 0 is a text label.
  NodeRef toast;

  void SaveSnapshot();
  void ShareSnapshot();
  void PixelArt();
  void ShowToast();
  void CanvasUsable();
  void ToastCalled(std::string str);

  Routine TakeSnapshot();
  Routine ShareImage();
  /// The toast's fade: backdrop to alpha 0.8 (text twice as fast), hold 0.5 s, fade out.
  Routine ChangeColor();

  /// What became of the last snapshot save.
  enum class SaveResult { None, Pending, Saved, Failed };
  SaveResult lastSave() const { return lastSave_; }
  /// The failure look: the toast without words, its backdrop this colour, and a soft sound.
  void ShowFailure();

  static constexpr const char* kAlbum = "Glimmerhall";
  static constexpr const char* kFailureSound = "Sounds/Locked";
  static constexpr Color kFailureTint{0.74f, 0.8f, 1.0f, 1.0f};
  static constexpr const char* kSavedToast = "Image Successfully Save To Gallery";
  static constexpr float kToastPeak = 0.8f;      ///< backdrop alpha at the top of the fade
  static constexpr float kToastHoldSeconds = 0.5f;

 private:
  void shareNow();  // once a grown-up has passed the check
  TexturePtr capture();
  /// The hidden layers of a capture: the interface and the adverts.
  std::vector<NodeRef> hiddenInPicture();
  /// One frame's share of getting the capture ready (see ScreenCapture::prepareCapture).
  bool prepareCapture();
  /// Frames a capture may take to get ready: well within the fifth of a second after which
  /// the interface comes back.
  static constexpr int kMaxPrepareFrames = 9;
  void setToastAlpha(float level);
  /// The album name for a snapshot taken at that time stamp: a second one in the same second
  /// gets "_2", then "_3" ..., so that it does not replace the first.
  std::string snapshotName(const std::string& stamp);
  std::string lastStamp_;
  int sameStampCount_ = 0;
  SaveResult lastSave_ = SaveResult::None;
  bool toastDue_ = false;  // ShowToast came while the save was still running
  Color toastTint_ = Color(1, 1, 1, 1);
};

}  // namespace gh::game
