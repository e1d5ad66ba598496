// ColourByNumber: the colour-by-number controller. From the colour picture it builds the palette
// (its distinct colours, rounded to one decimal), one number label per pixel, a palette button
// per colour and the count of pixels still to colour per number; it restores what the saved
// progress layer already has right, picks a colour when a palette button is pressed, marks a
// colour done when its last pixel is coloured, and when the whole picture is done shows the
// completion panel and zooms out over it.
//
// The counts, labels and picked colour are static, shared with the canvas (PaintingCanvas,
// which colours pixels through Drawing::PaintOutBoundaryPatterns) and the camera (PixelArtCamera,
// which bounds panning by the picture's size and fades the progress layer).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/pixelart/number_labels.h"

namespace gh {
class SpriteRenderer;
}

namespace gh::game {

class ColourByNumber : public Behaviour {
  GH_CLASS(ColourByNumber, Behaviour)
 public:
  static void describe(Reflect<ColourByNumber>& r);

  // ------------------------------------------------------------ shared with the scene
  static inline Color FinalColor{1, 1, 1, 1};
  static inline int FinalTxtIndex = 0;
  static inline std::vector<NumberLabel> TextsObj;
  static inline float tempwidth = 0;
  static inline float tempheight = 0;
  static inline int correctColors = 0;
  static inline int TotalColorsPixels = 0;
  static inline int pixelPerUnit = 1;
  static inline float opacity = 0.5f;
  static inline std::map<std::string, int> textTable;

  // ------------------------------------------------------------ scene fields
  NodeRef ColorButton;  ///< palette button template (inactive); clones go under its parent
  NodeRef textObj;      ///< the number layer (NumberLabels) under the text canvas
  NodeRef ImageBoard;   ///< child 0 the colour picture, child 1 the progress layer
  NodeRef ImageCompletePanel;
  NodeRef LoadingPanel;
  NodeRef smallTutorial;
  int offset = 0;
  /// Distance between neighbouring palette buttons along the strip, local units.
  float buttonSpacing = 130;

  // ------------------------------------------------------------ state
  CompRef<SpriteRenderer> spr, Greyspr;
  TexturePtr tex, grey;
  std::vector<Vec3> rgb;
  Vec3 CurrentRGB;
  std::vector<Color> textColors;
  std::vector<NodeRef> ColorButtons;

  ~ColourByNumber() override;
  void onEnable() override;
  void onDisable() override;

  void startAlgorithm();
  Routine textAlgorithm();
  /// The whole setup in one step (one frame after startAlgorithm): labels, palette buttons,
  /// counts, restored progress, the loading cover away.
  void setUp();
  void GreyCheckFun();
  void ManageTextCounts(const std::string& key);
  void printTextTable();
  void OnPaletClick();
  void DisableButton(std::string key);
  void OnImageComplete();
  void backToHome();
  void onDontAskAgainClick();
  void onClickGotIt();
  void ChangeFieldView(float newValue);
  /// Stops the finished picture's zoom-out, so that a zoom of the player's own is not undone
  /// by it on the next frame.
  void stopCompletionZoom();
  /// The same, for the camera of the pixel-art scene `scene`.
  static void stopCompletionZoomIn(Scene* scene);

  /// The colouring rule for pixel (x, y) of the progress layer under the pointer: a pixel of
  /// the picked number, not yet coloured, takes the picked colour; anything else is left.
  static void colourPixel(Texture& progress, int x, int y);
  /// The same rule for many cells (label indices) at once, as a patch fill colours them; the
  /// events are raised once after them and the changed region uploaded once.
  static void colourCells(Texture& progress, const std::vector<int>& cells);

  /// Every label's base colour back (the one for the picked number red).
  void highlightNumber(const std::string& number);

  /// The start view: the camera shows the whole picture between the palette and the banner.
  void applyStartView();
  /// The orthographic size of the start view.
  float startViewSize() const { return fitSize_; }
  /// Whether cell (x, y) is still to colour with a number other than the picked one.
  static bool isOtherNumber(int x, int y);
  /// Menu button: the colour-blind helpers' shapes on or off (kept in the preferences).
  void ToggleShapes();
  /// Shapes beside the numbers (cells and palette) as the preference says.
  void applyShapes();
  /// Says the picked number and its colour's name.
  Routine SayPicked(int number);

  /// The finished picture's zoom-out goes at least this far (or to the start view's size).
  static constexpr float kCompleteZoomSize = 30;
  static constexpr float kCompleteZoomSeconds = 0.5f;
  static constexpr float kPickedButtonScale = 0.75f;
  /// Numbers with a spoken line (Sounds/Numbers/<n>).
  static constexpr int kSpokenNumbers = 10;
  static constexpr float kColourNameDelaySeconds = 1.0f;

 private:
  void buildPalette();
  float fitSize_ = kCompleteZoomSize;
  RoutineHandle sayRoutine_;
};

/// The colouring of one pixel of the progress layer (see ColourByNumber::colourPixel).
struct Drawing {
  static void PaintOutBoundaryPatterns(Texture& progress, Vec2 position);
  /// What the colouring did to one pixel: nothing (transparent, or another number), coloured
  /// it for the first time (counted), or coloured it again.
  enum class CellResult { Untouched, Coloured, Recoloured };
  /// The colouring's work on pixel (x, y) for the picked number, without raising its events.
  static CellResult paintCell(Texture& progress, int x, int y, const std::string& picked);
};

}  // namespace gh::game
