// Tinting, showing and swapping the pictures of character parts through reflection.
#include "game/frontend/picture_parts.h"

#include <cmath>
#include <variant>

#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"

namespace gh::game {
namespace {

// The first component of the node whose class has a field of that name and type.
Component* withField(const Node* n, const char* name, FieldType type, const FieldInfo** field) {
  if (!n) return nullptr;
  for (auto& c : n->components()) {
    const FieldInfo* f = c->classInfo().findField(name);
    if (f && f->type == type) {
      // Written only on a match, so callers test the returned component before they use the field.
      if (field) *field = f;
      return c.get();
    }
  }
  return nullptr;
}

}  // namespace

// Returns false when no component has a colour field, and nothing is changed then.
bool setPartColor(Node* part, Color c) {
  const FieldInfo* f = nullptr;
  Component* comp = withField(part, "color", FieldType::Color, &f);
  if (!comp) return false;
  f->set(*comp, FieldValue(c));
  return true;
}

Color partColor(const Node* part) {
  const FieldInfo* f = nullptr;
  Component* comp = withField(part, "color", FieldType::Color, &f);
  // A part without a colour counts as white.
  if (!comp) return Color::white();
  FieldValue v = f->get(*comp);
  return std::holds_alternative<Color>(v) ? std::get<Color>(v) : Color::white();
}

Component* partPicture(const Node* part) { return withField(part, "sprite", FieldType::Sprite, nullptr); }

// Disables the picture component and leaves the node active, so the node's children can still be
// seen.
void setPartShown(Node* part, bool shown) {
  if (Component* c = partPicture(part)) c->setEnabled(shown);
}

void setPartSprite(Node* part, const SpritePtr& sprite) {
  const FieldInfo* f = nullptr;
  if (Component* c = withField(part, "sprite", FieldType::Sprite, &f)) f->set(*c, FieldValue(sprite));
}

TexturePtr spritePixels(const SpritePtr& sprite) {
  if (!sprite || !sprite->texture) return nullptr;
  const Texture& src = *sprite->texture;
  // Rounded, not cut off: a width stored as 63.6 becomes 64, where a plain cast would give 63.
  int x0 = static_cast<int>(std::lround(sprite->x));
  int y0 = static_cast<int>(std::lround(sprite->y));
  int w = static_cast<int>(std::lround(sprite->w));
  int h = static_cast<int>(std::lround(sprite->h));
  // A sprite that covers its whole texture gets that texture itself and no copy, so writing to the
  // result would change the source.
  if (x0 == 0 && y0 == 0 && w == src.width && h == src.height) return sprite->texture;
  if (w <= 0 || h <= 0) return nullptr;
  TexturePtr out = Texture::create(w, h);
  // Pixel (0, 0) of the copy comes from (x0, y0) of the source, so the result holds the sprite's
  // rectangle alone.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out->setPixel32(x, y, src.getPixel32(x0 + x, y0 + y));
  out->apply();
  return out;
}

}  // namespace gh::game
