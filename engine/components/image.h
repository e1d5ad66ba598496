// A UI image: a sprite (or a plain colour) in a rectangle of its own size.
//
// The rectangle is `width` x `height` local units around the pivot, independent of the node's
// scale: on a canvas with scale 0.01 an image 300 wide is 3 world units wide, and tweening the
// node's scale to 1.05 makes it 5% larger without touching its size. With raycastTarget on, the
// image catches input for the event system (over its whole rectangle, whatever is drawn in it).
#pragma once
#include "engine/components/drawable.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {

class Image : public Component, public Drawable {
  GH_CLASS(Image, Component)

 public:
  enum class FillMethod : int { None, Horizontal, Vertical };

  static void describe(Reflect<Image>& r);

  SpritePtr sprite;  ///< null draws a plain rectangle of `color`
  Color color;       ///< tint, alpha included
  float width = 100;   ///< local units
  float height = 100;  ///< local units
  Vec2 pivot{0.5f, 0.5f};
  /// Catches input (presses, drags, clicks) for the event system.
  bool raycastTarget = true;
  /// Fits the sprite inside the rectangle without stretching it.
  bool preserveAspect = false;
  /// Horizontal fills grow from the left, vertical ones from the bottom.
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;

  /// The whole rectangle in local units (what catches input).
  void localRect(Vec2& min, Vec2& max) const;
  /// The part the picture is drawn in: the rectangle fitted to the sprite when preserveAspect
  /// is set, before filling.
  void pictureRect(Vec2& min, Vec2& max) const;
  void emitDraw(DrawContext& ctx) const override;
};

}  // namespace gh
