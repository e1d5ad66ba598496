// Rounding, palette, tiling: see pixel_rules.h.
#include "game/pixelart/pixel_rules.h"

#include <cmath>

namespace gh::game::pixelart {

namespace {
// Turns a picture into a palette and one number per pixel by comparing colours as integers instead
// of floats. Channels are rounded to tenths, paletteKey packs the three tenths into one table
// index, and both numberPicture and PaletteIndex look colours up in a table of that size, where -1
// marks a colour not met.
constexpr int kTenths = 11;  // 0.0 .. 1.0 in tenths
int tenths(float rounded) { return static_cast<int>(std::lround(rounded * 10)); }
}  // namespace

float roundToTenth(float channel) {
  // nearbyint rounds halves to even in the default rounding mode; doubles keep 0.25 and 0.75
  // exact, so they really are halves.
  return static_cast<float>(std::nearbyint(static_cast<double>(channel) * 10.0) / 10.0);
}

Vec3 roundedRgb(Color c) { return {roundToTenth(c.r), roundToTenth(c.g), roundToTenth(c.b)}; }

// Channels outside 0..1 are clamped, so the key stays within 0..1330 and can index the tables
// directly. For example (0.2, 0.5, 1.0) gives (2 * 11 + 5) * 11 + 10 = 307.
int paletteKey(Vec3 rounded) {
  auto clampTenth = [](int t) { return t < 0 ? 0 : (t >= kTenths ? kTenths - 1 : t); };
  return (clampTenth(tenths(rounded.x)) * kTenths + clampTenth(tenths(rounded.y))) * kTenths + clampTenth(tenths(rounded.z));
}

PaletteIndex::PaletteIndex(const std::vector<Vec3>& palette) : byKey_(kTenths * kTenths * kTenths, -1) {
  for (size_t i = 0; i < palette.size(); ++i) {
    int& slot = byKey_[static_cast<size_t>(paletteKey(palette[i]))];
    // When two palette entries share a key, the lower index wins.
    if (slot < 0) slot = static_cast<int>(i);
  }
}

int PaletteIndex::find(Vec3 rounded) const { return byKey_[static_cast<size_t>(paletteKey(rounded))]; }

Numbering numberPicture(const Texture& picture) {
  Numbering out;
  out.numbers.assign(picture.pixels.size(), -1);
  std::vector<int> byKey(kTenths * kTenths * kTenths, -1);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    Color32 p = picture.pixels[i];
    if (!isOpaque(p)) continue;
    Vec3 rgb = roundedRgb(toColor(p));
    int& slot = byKey[static_cast<size_t>(paletteKey(rgb))];
    if (slot < 0) {
      slot = static_cast<int>(out.palette.size());
      out.palette.push_back(rgb);
    }
    out.numbers[i] = slot;
  }
  return out;
}

void tilePattern(const std::vector<Color32>& tile, int pw, int ph, std::vector<Color32>& out, int fw, int fh) {
  // A size of zero or less, or a tile with too few pixels, leaves out untouched.
  if (pw <= 0 || ph <= 0 || fw <= 0 || fh <= 0 || tile.size() < static_cast<size_t>(pw) * static_cast<size_t>(ph)) return;
  out.resize(static_cast<size_t>(fw) * static_cast<size_t>(fh));
  int px = 0, py = 0;
  size_t rowStart = 0;
  for (int r = 0; r < fh; ++r) {
    for (int c = 0; c < fw; ++c) {
      out[rowStart + static_cast<size_t>(c)] = tile[static_cast<size_t>(px + py * pw)];
      // With pw 3 and fw 4, row 0 reads tile columns 0, 1, 2, 0 and row 1 starts at column 1.
      px = px == pw - 1 ? 0 : px + 1;
    }
    rowStart += static_cast<size_t>(fw);
    py = py == ph - 1 ? 0 : py + 1;
  }
}

// Pure green scores 0.587 and gets dark text; pure red scores 0.299 and gets white.
bool wantsDarkText(Vec3 rgb) { return (299 * rgb.x + 587 * rgb.y + 114 * rgb.z) / 1000 > 0.5f; }

}  // namespace gh::game::pixelart
