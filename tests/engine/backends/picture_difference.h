// How far a picture drawn by the software renderer's fast paths is from the exact drawing
// (every quad as SDL's plain triangles), within rounding.
#pragma once
#include <algorithm>
#include <cstdlib>

#include "engine/gfx/texture.h"

namespace gh {

struct Difference {
  double meanLevels = 0;     // mean difference (the largest channel's) beyond a blend's rounding, in levels
  double shareOff = 0;       // share of pixels off by more than rounding in any channel
  int worstLevels = 0;
};

// Off by more than rounding: further than a blend's rounding of a texel or a pixel of an edge
// drawn one way or the other can take it.
constexpr int kRoundingLevels = 24;
constexpr int kBlendRoundingLevels = 3;

// How far a pixel of `a` is from the nearest of the exact picture's pixels around it: the
// triangles of the exact drawing stretch a texture over one texel less than it has, so its
// edges may sit a pixel away from those of the blits and the affine blitter (which place
// every texel where the quad puts it).
inline int offBy(const Texture& a, const Texture& exact, int x, int y) {
  const Color32 p = a.pixels[static_cast<size_t>(y) * a.width + x];
  int best = 255;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= a.width || ny >= a.height) continue;
      const Color32 q = exact.pixels[static_cast<size_t>(ny) * a.width + nx];
      best = std::min(best, std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}));
    }
  return best;
}

inline Difference compareWithExact(const Texture& a, const Texture& exact) {
  Difference d;
  long off = 0;
  double sum = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      int m = offBy(a, exact, x, y);
      // SDL's blitters round a blend differently (its fast see-through copy divides by 256,
      // its modulated one by 255): a level or two on every pixel under a faded layer.
      sum += std::max(0, m - kBlendRoundingLevels);
      d.worstLevels = std::max(d.worstLevels, m);
      if (m > kRoundingLevels) ++off;
    }
  d.meanLevels = sum / static_cast<double>(a.pixels.size());
  d.shareOff = static_cast<double>(off) / static_cast<double>(a.pixels.size());
  return d;
}

}  // namespace gh
