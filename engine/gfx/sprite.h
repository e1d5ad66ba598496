// A sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/value.h"
#include "engine/gfx/texture.h"

namespace gh {

/// Authored picture pixels per world unit: an SVG drawn at N px is N / 100 world units wide,
/// whatever size it was rasterised at (a picture rasterised at scale s gets 100 * s pixels
/// per unit).
constexpr float kSourcePixelsPerUnit = 100;

struct Sprite {
  TexturePtr texture;
  float x = 0, y = 0, w = 0, h = 0;  ///< rectangle in texture pixels, from the bottom-left
  Vec2 pivot{0.5f, 0.5f};            ///< 0..1 within the rectangle
  float pixelsPerUnit = 100;
  std::string path;                  ///< resource path it was loaded from; empty when made in code

  /// The last segment of the path: a picture's own name ("7" for "Castle/Castle/7").
  std::string_view name() const {
    std::string_view p = path;
    size_t slash = p.rfind('/');
    return slash == std::string_view::npos ? p : p.substr(slash + 1);
  }
  /// Size in world units when drawn by a sprite renderer at scale 1.
  Vec2 worldSize() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
  static SpritePtr fromTexture(TexturePtr tex, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f},
                               std::string path = {});
};

}  // namespace gh
