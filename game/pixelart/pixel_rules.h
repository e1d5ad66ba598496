// The arithmetic of the colour-by-number picture, free of scenes: rounding colours to the
// palette's precision, the palette itself, tiling a pattern, and where a picture of odd size
// is centred. The behaviours of the scene use these; tests check them on small tables.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/texture.h"

namespace gh::game::pixelart {

/// A channel (0..1) rounded to one decimal place, halves to even (0.25 -> 0.2, 0.75 -> 0.8).
float roundToTenth(float channel);
/// The colour's red, green and blue, each rounded to one decimal place.
Vec3 roundedRgb(Color c);
/// A rounded colour as one small integer (tenths of each channel), for exact comparisons.
int paletteKey(Vec3 rounded);

/// Whether a pixel of the colour picture is one to colour (alpha at least one half).
inline bool isOpaque(Color32 c) { return c.a >= 128; }
inline bool isOpaque(Color c) { return c.a >= 0.5f; }

/// The picture's palette: distinct rounded colours in the order first met, rows from the
/// bottom up, each from left to right, and the number (palette index) of every pixel, -1 for
/// the transparent ones.
struct Numbering {
  std::vector<Vec3> palette;
  std::vector<int> numbers;  ///< width * height, row 0 at the bottom
};
Numbering numberPicture(const Texture& picture);

/// Palette lookup by rounded colour: the index, or -1.
class PaletteIndex {
 public:
  explicit PaletteIndex(const std::vector<Vec3>& palette);
  int find(Vec3 rounded) const;

 private:
  std::vector<int> byKey_;
};

/// Fills a fw x fh picture with a pw x ph tile. The tile's column runs on from one row to the
/// next (it is not reset at a row's start), so when fw is not a multiple of pw each row starts
/// at a shifted column; the tile's row steps once per row.
void tilePattern(const std::vector<Color32>& tile, int pw, int ph, std::vector<Color32>& out, int fw, int fh);

/// Where the image board's world x (or y) goes for a picture side of that many pixels: 0.5
/// for an odd side (pixel centres then fall on whole units), else unchanged.
inline bool oddSide(int pixels) { return pixels % 2 != 0; }

/// Black text on light colours, white on dark ones (perceived brightness above one half).
bool wantsDarkText(Vec3 rgb);

}  // namespace gh::game::pixelart
