// UI image: rectangle, aspect fitting, fill, and the tint of a button on the same node.
#include "engine/components/image.h"

#include "engine/components/button.h"
#include "engine/core/node.h"
#include "engine/gfx/sprite.h"

namespace gh {

// Lays out a UI image and emits it as one quad, by one of two routes. For the hit list the quad
// gets the whole rectangle and no appearance; for drawing it gets the fitted rectangle, then tint,
// texture coordinates and finally the fill, which trims the results of the earlier steps.
GH_REGISTER(Image)

void Image::describe(Reflect<Image>& r) {
  r.field("sprite", &Image::sprite);
  r.field("color", &Image::color);
  r.field("width", &Image::width);
  r.field("height", &Image::height);
  r.field("pivot", &Image::pivot);
  r.field("raycastTarget", &Image::raycastTarget);
  r.field("preserveAspect", &Image::preserveAspect);
  r.field("fillMethod", &Image::fillMethod);
  r.field("fillAmount", &Image::fillAmount);
}

void Image::localRect(Vec2& min, Vec2& max) const {
  min = {-pivot.x * width, -pivot.y * height};
  max = {(1 - pivot.x) * width, (1 - pivot.y) * height};
}

void Image::pictureRect(Vec2& min, Vec2& max) const {
  localRect(min, max);
  // Without a usable sprite or box size the full rectangle stands, which also avoids dividing by
  // zero below.
  if (!preserveAspect || !sprite || sprite->w <= 0 || sprite->h <= 0 || width <= 0 || height <= 0) return;
  float spriteAspect = sprite->w / sprite->h;
  float boxAspect = width / height;
  Vec2 centre = (min + max) * 0.5f;
  Vec2 half{width * 0.5f, height * 0.5f};
  // The tighter side limits the size: a 200 x 100 sprite in a 100 x 100 box has aspect 2 against
  // 1, so it becomes 100 x 50, centred.
  if (spriteAspect > boxAspect) half.y = half.x / spriteAspect;
  else half.x = half.y * spriteAspect;
  min = centre - half;
  max = centre + half;
}

void Image::emitDraw(DrawContext& ctx) const {
  if (!enabled() || !ctx.uiVisible) return;
  if (ctx.raycastOnly && !raycastTarget) return;
  DrawCommand& c = ctx.add(DrawKind::Quad, *node(), ctx.uiSortingOrder);
  c.transform = node()->worldMatrix();
  c.raycastTarget = raycastTarget;
  if (ctx.raycastOnly) {
    localRect(c.rectMin, c.rectMax);
    return;
  }
  pictureRect(c.rectMin, c.rectMax);
  c.color = color;
  if (const Button* b = node()->getComponent<Button>()) c.color = multiply(c.color, b->currentTint());
  if (sprite) {
    c.texture = sprite->texture;
    if (const Texture* t = sprite->texture.get(); t && t->width > 0 && t->height > 0) {
      c.uvMin = {sprite->x / t->width, sprite->y / t->height};
      c.uvMax = {(sprite->x + sprite->w) / t->width, (sprite->y + sprite->h) / t->height};
    }
  }
  if (fillMethod != FillMethod::None) {
    float f = clamp01(fillAmount);
    if (fillMethod == FillMethod::Horizontal) {
      // Rectangle and texture coordinates are cut by the same fraction, so the picture is cropped,
      // not squeezed: at 0.25, -50..50 becomes -50..-25.
      c.rectMax.x = lerp(c.rectMin.x, c.rectMax.x, f);
      c.uvMax.x = lerp(c.uvMin.x, c.uvMax.x, f);
    } else {
      c.rectMax.y = lerp(c.rectMin.y, c.rectMax.y, f);
      c.uvMax.y = lerp(c.uvMin.y, c.uvMax.y, f);
    }
  }
}

}  // namespace gh
