// The interface of components that draw labels over the pixels of a picture without a node
// per label: a number over every pixel of a colour-by-number picture is a record drawn from a
// glyph atlas, because a 128 x 128 picture would otherwise need sixteen thousand nodes. With
// no node there is nothing for a selector to reach, so such a component answers by picture
// pixel instead (the playtests' `expect label X Y ...`).
#pragma once
#include <string>

#include "engine/core/math.h"

namespace gh {

/// One label as the component holds it.
struct PictureLabel {
  std::string text;
  Color color = Color::black();
  /// The label's own state: false for a label switched off (a pixel already coloured right)
  /// or one with nothing to show. Whether the whole layer is drawn is not part of it.
  bool shown = false;
};

class PictureLabels {
 public:
  virtual ~PictureLabels() = default;
  /// The label over pixel (x, y) of the picture, counted in the picture's own pixels from its
  /// bottom-left corner. False when the picture has no such pixel or no labels yet.
  virtual bool labelAtPixel(int x, int y, PictureLabel& out) const = 0;
};

}  // namespace gh
