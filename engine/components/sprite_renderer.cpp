// Sprite renderer: one textured quad per sprite.
#include "engine/components/sprite_renderer.h"

#include <utility>

#include "engine/core/node.h"
#include "engine/gfx/sprite.h"

namespace gh {

// Emits a sprite as one quad, sized and placed by its world size and pivot. Flipping takes two
// matching steps: localRect() mirrors the rectangle, and emitDraw() swaps the texture coordinates.
GH_REGISTER(SpriteRenderer)

void SpriteRenderer::describe(Reflect<SpriteRenderer>& r) {
  r.field("sprite", &SpriteRenderer::sprite);
  r.field("color", &SpriteRenderer::color);
  r.field("flipX", &SpriteRenderer::flipX);
  r.field("flipY", &SpriteRenderer::flipY);
  r.field("sortingOrder", &SpriteRenderer::sortingOrder);
}

void SpriteRenderer::localRect(Vec2& min, Vec2& max) const {
  // Without a sprite the result is an empty rectangle at the origin.
  min = max = {};
  if (!sprite) return;
  Vec2 size = sprite->worldSize();
  min = {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y};
  max = {(1 - sprite->pivot.x) * size.x, (1 - sprite->pivot.y) * size.y};
  // A flip mirrors the picture about the pivot.
  if (flipX) min.x = -std::exchange(max.x, -min.x);
  // The exchange reads the old maximum while storing the new one, so -1..3 becomes -3..1 and min
  // stays below max.
  if (flipY) min.y = -std::exchange(max.y, -min.y);
}

void SpriteRenderer::emitDraw(DrawContext& ctx) const {
  if (!enabled() || !sprite || ctx.raycastOnly) return;
  DrawCommand& c = ctx.add(DrawKind::Quad, *node(), sortingOrder);
  c.transform = node()->worldMatrix();
  localRect(c.rectMin, c.rectMax);
  c.color = color;
  c.texture = sprite->texture;
  if (const Texture* t = sprite->texture.get(); t && t->width > 0 && t->height > 0) {
    c.uvMin = {sprite->x / t->width, sprite->y / t->height};
    c.uvMax = {(sprite->x + sprite->w) / t->width, (sprite->y + sprite->h) / t->height};
  }
  // The mirrored rectangle still runs from min to max, so only this swap reverses the picture
  // itself.
  if (flipX) std::swap(c.uvMin.x, c.uvMax.x);
  if (flipY) std::swap(c.uvMin.y, c.uvMax.y);
}

}  // namespace gh
