// NumberLabels: the numbers over the pixels of the colour-by-number picture, one label per
// pixel, drawn from a glyph atlas (the ten digits side by side in one picture) as two small
// quads per two-digit number. Only the labels inside the main camera's view are drawn, so a
// 128 x 128 picture zoomed in costs a few hundred quads, not sixteen thousand.
//
// The labels themselves are plain records (ColourByNumber::TextsObj): a picture of that size
// would otherwise need as many scene nodes. Label i sits on a grid of `columns` x `rows`
// cells one local unit apart, label 0 at `origin`; the node's canvas hides or shows them all.
// With no node per label, playtests read a label by picture pixel (PictureLabels).
#pragma once
#include <string>
#include <vector>

#include "engine/components/drawable.h"
#include "engine/components/picture_labels.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

/// One pixel's number: what it shows, its name ("Text" + the number; empty for a transparent
/// pixel), its colour and whether it is still shown (a correctly coloured pixel's is not).
struct NumberLabel {
  std::string text;
  std::string name;
  Color color = Color::black();
  bool enabled = true;
};

class NumberLabels : public Component, public Drawable, public PictureLabels {
  GH_CLASS(NumberLabels, Component)
 public:
  static void describe(Reflect<NumberLabels>& r);

  /// The glyph atlas: digits 0 to 9 in ten equal cells from left to right.
  SpritePtr glyphs;
  /// The colour-blind helpers' atlas: a shape per number, 0 to 9, in ten equal cells; drawn
  /// in a cell's corner, tinted like its number, while `showShapes` is on.
  SpritePtr shapes;
  bool showShapes = false;
  float shapeSize = 0.3f;  ///< local units
  /// Digit height and width, local units.
  float fontSize = 0.5f;
  float digitWidth = 0.3f;
  int sortingOrder = 0;

  /// Set by the controller that owns the labels; the list must outlive the drawing.
  const std::vector<NumberLabel>* labels = nullptr;
  int columns = 0;
  int rows = 0;
  Vec2 origin;
  /// Picture pixels per label along each side (the picture's pixels per world unit).
  int pixelsPerLabel = 1;

  void emitDraw(DrawContext& ctx) const override;
  /// The shape of label `l`'s number, centred at (cx, cy) local.
  void emitShape(DrawContext& ctx, const Mat4& toWorld, const NumberLabel& l, float cx, float cy) const;
  /// The label over picture pixel (x, y), from the bottom-left corner as the numbering goes.
  bool labelAtPixel(int x, int y, PictureLabel& out) const override;
  /// Labels put on the last drawn frame (for tests and benchmarks).
  mutable size_t lastDrawn = 0;
};

}  // namespace gh::game
