// The size of the screen the world is shown on, in pixels.
//
// Screen points everywhere in the engine are pixels with the origin at the bottom-left corner
// and y pointing up (backends flip their window's top-left coordinates). The size is set by the
// backend (window size, or the headless default of the 1920 x 1080 design resolution) and read
// by cameras for screen <-> world conversion and by the event system for its drag threshold.
#pragma once
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace gh {

/// Per-world screen size; World::service<Screen>().
class Screen : public WorldService {
 public:
  static constexpr int kDesignWidth = 1920;   ///< pixels
  static constexpr int kDesignHeight = 1080;  ///< pixels

  explicit Screen(World&) {}
  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  /// Sizes below one pixel are raised to one, so that aspect ratios stay finite.
  void setSize(int widthPx, int heightPx) {
    width_ = widthPx > 0 ? widthPx : 1;
    height_ = heightPx > 0 ? heightPx : 1;
  }
  /// Screen height over the design height: 1 at 1080p. Pixel thresholds tuned at 1080p scale by it.
  float designScale() const { return static_cast<float>(height_) / kDesignHeight; }

 private:
  int width_ = kDesignWidth;
  int height_ = kDesignHeight;
};

}  // namespace gh
