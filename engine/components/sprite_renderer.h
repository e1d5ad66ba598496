// A sprite drawn in the world at its node's transform: sprite size in world units is its pixel
// size over its pixels-per-unit, placed around the sprite's pivot.
#pragma once
#include "engine/components/drawable.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {

class SpriteRenderer : public Component, public Drawable {
  GH_CLASS(SpriteRenderer, Component)

 public:
  static void describe(Reflect<SpriteRenderer>& r);

  SpritePtr sprite;
  Color color;  ///< tint, alpha included
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;

  /// The sprite's rectangle in local units (mirrored by the flips); empty without a sprite.
  void localRect(Vec2& min, Vec2& max) const;
  void emitDraw(DrawContext& ctx) const override;
};

}  // namespace gh
