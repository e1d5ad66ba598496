// World-space boxes of what the screen shows, for the layout tests: the pictures of a node and
// its children, their overlaps and gaps, and the frame the camera shows at an aspect ratio.
#pragma once
#include <algorithm>
#include <limits>

#include "engine/components/image.h"
#include "engine/components/sprite_renderer.h"
#include "engine/core/node.h"

namespace gh::game::test {

// The camera shows 5.4 units above and below the centre; at 1080 pixels high, 100 pixels are
// one unit.
constexpr float kHalfHeight = 5.4f;
constexpr float kPixelsPerUnit = 100;
constexpr float halfWidth(float aspect) { return kHalfHeight * aspect; }
// The window shows the game at an aspect between 4:3 and 16:9; a wider window (21:9) gets bars
// at its sides and shows the 16:9 frame.
constexpr float shownHalfWidth(float aspect) {
  return halfWidth(aspect < 4.0f / 3 ? 4.0f / 3 : aspect > 16.0f / 9 ? 16.0f / 9 : aspect);
}
// A top banner (320 x 50 dp) covers the top unit of the screen.
constexpr float kBannerBand = 1.0f;

struct Box {
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = -std::numeric_limits<float>::max(), maxY = maxX;
  bool empty() const { return minX > maxX; }
  float width() const { return empty() ? 0 : maxX - minX; }
  float height() const { return empty() ? 0 : maxY - minY; }
  float area() const { return width() * height(); }
  void add(Vec3 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  void add(const Box& b) {
    if (b.empty()) return;
    add(Vec3{b.minX, b.minY, 0});
    add(Vec3{b.maxX, b.maxY, 0});
  }
};

inline void addRect(Box& b, const Node& n, Vec2 lo, Vec2 hi) {
  for (Vec2 c : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) b.add(n.transformPoint({c.x, c.y, 0}));
}

/// World bounds of the node's own picture (a UI image or a sprite that draws).
inline Box pictureOf(const Node& n) {
  Box b;
  if (!n.activeInHierarchy()) return b;
  Vec2 lo, hi;
  if (const Image* im = n.getComponent<Image>(); im && im->enabled() && im->color.a > 0.01f)
    im->localRect(lo, hi), addRect(b, n, lo, hi);
  if (const SpriteRenderer* s = n.getComponent<SpriteRenderer>(); s && s->enabled()) s->localRect(lo, hi), addRect(b, n, lo, hi);
  return b;
}

/// World bounds of the pictures (UI images and sprites) of the node and its active descendants.
inline Box picturesOf(const Node& n, Box b = {}) {
  if (!n.activeInHierarchy()) return b;
  b.add(pictureOf(n));
  for (size_t i = 0; i < n.childCount(); ++i) b = picturesOf(*n.child(i), b);
  return b;
}

/// Gap between two boxes (0 when they touch or overlap).
inline float gap(const Box& a, const Box& b) {
  float dx = std::max({0.0f, a.minX - b.maxX, b.minX - a.maxX});
  float dy = std::max({0.0f, a.minY - b.maxY, b.minY - a.maxY});
  return std::max(dx, dy);
}

/// The area the two boxes share.
inline float overlap(const Box& a, const Box& b) {
  if (a.empty() || b.empty()) return 0;
  float w = std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX);
  float h = std::min(a.maxY, b.maxY) - std::max(a.minY, b.minY);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace gh::game::test
