// RGBA8 textures held in memory. Rows are stored from the bottom up: pixel (0, 0) is the
// bottom-left corner, as the game's pixel-art and painting code addresses them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/value.h"

namespace gh {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
};
Color32 toColor32(Color c);
Color toColor(Color32 c);

/// A rectangle of texture pixels: x, y from the bottom-left, w × h pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect&) const = default;
  /// The smallest rectangle holding both (an empty one adds nothing).
  PixelRect united(const PixelRect& o) const;
  /// The part inside a width × height picture.
  PixelRect clipped(int width, int height) const;
};

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;  ///< width * height, row 0 at the bottom
  std::string name;
  /// Bumped by apply(); a backend re-uploads the texture when it sees a new version.
  uint64_t version = 1;
  /// Nearest-neighbour sampling when drawn (pixel art); smooth otherwise.
  bool pointFilter = false;

  Texture() = default;
  Texture(int w, int h, Color32 fill = {0, 0, 0, 0});
  static TexturePtr create(int w, int h, Color32 fill = {0, 0, 0, 0});
  bool inBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  /// Out-of-range reads give transparent black; out-of-range writes are ignored.
  Color32 getPixel32(int x, int y) const;
  void setPixel32(int x, int y, Color32 c);
  Color getPixel(int x, int y) const { return toColor(getPixel32(x, y)); }
  void setPixel(int x, int y, Color c) { setPixel32(x, y, toColor32(c)); }
  std::vector<Color> getPixels() const;
  /// Takes width * height colours; a list of another length is refused (returns false).
  bool setPixels(const std::vector<Color>& colors);
  /// Every pixel as 8-bit colours, bottom row first (a copy of `pixels`).
  std::vector<Color32> getPixels32() const { return pixels; }
  /// Takes width * height colours, bottom row first; a list of another length is refused.
  bool setPixels32(const std::vector<Color32>& colors);
  /// The whole picture changed: a backend uploads it all.
  void apply();
  /// Only this region changed since the last apply: a backend may upload just that part.
  /// An empty region (after clipping) changes nothing and keeps the version.
  void applyRegion(PixelRect region);
  /// What changed after `since` (a version a backend uploaded): true with the region when
  /// only regions were applied since then and they are still remembered; false when the
  /// whole picture must be uploaded again.
  bool changedSince(uint64_t since, PixelRect& region) const;
  TexturePtr copy() const;

 private:
  /// The last few region changes, by version (a backend that keeps up needs only the last).
  struct RegionChange {
    uint64_t version = 0;
    PixelRect rect;
  };
  static constexpr size_t kRegionHistory = 8;
  RegionChange regions_[kRegionHistory];
  /// Version of the last whole-picture change; region changes after it are in regions_.
  uint64_t wholeVersion_ = 1;
};

/// Copies a region of the picture into `out` with its rows top-down (the order in which
/// graphics APIs take pixels), each texel repeated `factor` times in x and y.
void copyRegionTopDown(const Texture& t, PixelRect region, std::vector<Color32>& out, int factor = 1);

/// A smaller copy of the picture that fits within maxSide × maxSide, its shape kept (each side
/// at least one pixel). Every new pixel is the average of the block it covers, weighted by
/// alpha so that clear pixels give no dark fringe. A picture that already fits is copied.
TexturePtr shrunkToFit(const Texture& t, int maxSide);

}  // namespace gh
