// Finding and writing the picture component that an animation clip drives.
#include "engine/anim/picture_target.h"

namespace gh {

PictureTarget findPictureTarget(const Node& n) {
  // A picture has a sprite and a colour (sprite renderer, UI image); a component with only a
  // sprite (a particle effect's particle picture) is taken when there is nothing better.
  PictureTarget spriteOnly;
  for (auto& c : n.components()) {
    const ClassInfo& ci = c->classInfo();
    const FieldInfo* s = ci.findField("sprite");
    if (!s || s->type != FieldType::Sprite) continue;
    const FieldInfo* col = ci.findField("color");
    if (col && col->type == FieldType::Color) return PictureTarget{c.get(), s, col};
    if (!spriteOnly.component) spriteOnly = PictureTarget{c.get(), s, nullptr};
  }
  return spriteOnly;
}

void PictureTarget::setSprite(const SpritePtr& s) const {
  if (component && sprite) sprite->set(*component, FieldValue(s));
}

void PictureTarget::setAlpha(float a) const {
  if (!component || !color) return;
  FieldValue v = color->get(*component);
  Color c = std::holds_alternative<Color>(v) ? std::get<Color>(v) : Color::white();
  c.a = a;
  color->set(*component, FieldValue(c));
}

}  // namespace gh
