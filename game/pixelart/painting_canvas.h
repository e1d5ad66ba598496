// PaintingCanvas: the canvas of the colour-by-number picture. A tap colours the pixel under
// the finger (or the mouse); in brush mode every frame colours the pixel under the finger as
// it moves, and panning is off meanwhile. Brush mode comes from holding still for 15 frames
// (the default) or from a brush button, as the settings panel chooses; the panel's third way
// has a tap fill the tapped cell's whole patch (PatchFill). The canvas also runs
// the menu (open and close, day and night, settings), and saves the progress layer and leaves
// the scene (home button, back key).
//
// Saving writes "<data>/<room>/<category>grey.png" beside the old file and renames it over,
// so an interrupted save never loses earlier progress. A save that fails keeps the scene
// open, says so in a toast and refuses further saves until the scene is opened again.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {
class Image;
class SpriteRenderer;
class Toggle;
}  // namespace gh

namespace gh::game {

class PixelArtCamera;

class PaintingCanvas : public Behaviour {
  GH_CLASS(PaintingCanvas, Behaviour)
 public:
  static void describe(Reflect<PaintingCanvas>& r);

  // ------------------------------------------------------------ scene fields
  NodeRef ImageBoard;
  std::vector<SpritePtr> brushes;        ///< 0 brush off, 1 brush on
  std::vector<SpritePtr> arrows;         ///< 0 menu closed, 1 menu open
  std::vector<SpritePtr> dayNightIcons;  ///< 0 day, 1 night
  NodeRef MenuPanel;
  NodeRef brushIcon;
  NodeRef brushButton;
  /// 0 hold to brush, 1 brush button, 2 tap a patch to fill it
  std::vector<CompRef<Toggle>> toggleControls;
  NodeRef SettingPanel;
  CompRef<Image> ArrowIcon;
  /// A UI image whose child 0 is a text label: tells the player a save failed.
  NodeRef toast;
  /// The see-through image under the scene's UI that catches every touch (so none reaches
  /// the room beneath). Only a touch that lands on it, not on a panel or button, colours.
  NodeRef paintArea;

  // ------------------------------------------------------------ state
  CompRef<SpriteRenderer> fillRenderer;
  SpritePtr FillSprite;
  TexturePtr fillTexture;
  bool enablePainting = false;
  bool ondownpaint = true;
  float TouchDeltaPos = 2;
  Vec2 TDownPos, TUpPos;
  bool BrushEnable = false;
  CompRef<PixelArtCamera> panning_script;
  Vec3 touch_position;
  int timeCheck = 0;
  bool LongPressBrushButton = true;
  Vec3 scale;
  bool dayNight = true;
  static inline bool textureSaving = false;

  void update() override;
  void lateUpdate() override;

  void startPaint();
  void assignControl();
  void LongPressControl();
  void OnBrush();
  void OffBrush();
  void ToggleBrush(Node* icon);
  void DoPaint();
  void DoBrushPaint();
  void Brush(Vec2 p1, Vec2 p2);
  void saveMyProgress();
  Routine saveTempImage();
  void ToggleMenu(Node* icon);
  Routine AnimatePanelOpen();
  Routine AnimatePanelClose();
  void shareImage();
  void SaveImageToGallery();
  void showSettingPanel();
  /// Grows the settings panel in and says what it asks.
  void openSettingPanel();
  /// Says the chosen way of painting (kHoldToBrush, kBrushButton or kTapPatch).
  void sayWay(int way);
  void SetControl(Node* toggle);
  void DayNightToggle(Node* icon);

  /// The pixel of the sprite renderer under a screen point, seen through the main camera.
  bool GetSpritePixelColorUnderMousePointer(SpriteRenderer* spriteRenderer, Vec2 screen, Color& color, Vec2& position);

  /// Writes the texture as PNG to <dataPath>/<folderName>/<fileName without spaces>.png (or
  /// .jpg when fileType is not "png"; the bytes are PNG either way), creating the folder.
  static bool SaveTempImage(const Texture& texture, std::string fileName, std::string_view fileType,
                            std::string_view folderName, const std::filesystem::path& dataPath,
                            std::string* error = nullptr);
  /// PNG of the texture written beside `path` and renamed over it.
  static bool SaveTextureToFile(const std::filesystem::path& path, const Texture& texture, std::string* error = nullptr);

  static constexpr float kTapSlopPixels = 20;
  static constexpr float kHoldSlopPixels = 10;
  static constexpr int kHoldFrames = 15;
  static constexpr float kMenuStepSeconds = 0.01f;
  static constexpr float kMenuStep = 0.1f;
  static constexpr float kSettingsSeconds = 2;
  /// Spoken when the "how do you like to paint?" panel opens, and for each way once chosen.
  static inline const char* kAskWayLine = "Sounds/Pixel Art/How To Paint";
  static inline const char* kWayPatchLine = "Sounds/Pixel Art/Way Patch";
  static inline const char* kWayHoldLine = "Sounds/Pixel Art/Way Hold";
  static inline const char* kWayBrushLine = "Sounds/Pixel Art/Way Brush";
  static constexpr Color kNightTint{45 / 255.0f, 53 / 255.0f, 72 / 255.0f, 1};
  static constexpr const char* kSaveFailedToast = "Your picture could not be saved";
  /// The ways of painting, as the preference stores them.
  static constexpr int kBrushButton = 0;
  static constexpr int kHoldToBrush = 1;  ///< the default
  static constexpr int kTapPatch = 2;     ///< a tap fills the patch; holding still brushes
  /// A tap fills the tapped cell's whole patch (PatchFill) instead of the one cell.
  bool patchFill() const { return patchFill_; }

 private:
  bool patchFill_ = false;
  Routine ShowToast(std::string text);
  bool saveFailureShown_ = false;  // this visit has told of a failed save already
  bool pressOnControl() const;
  /// Whether the pointer at that screen point is over the picture rather than over the UI.
  bool overPaintArea(Vec2 screen) const;
  bool pressOnPicture_ = true;
  // A second finger came down during this press: it was a pinch, so its release is no tap.
  bool pinchedThisPress_ = false;
  void closeMenu();
  RoutineHandle menuRoutine_;
  Color dayBackground_{1, 1, 1, 1};  ///< the camera's clear colour by day
};

}  // namespace gh::game
