// Box collider bounds and registration with the world's physics.
#include "engine/physics/box_collider_2d.h"

#include <algorithm>

#include "engine/components/image.h"
#include "engine/components/mesh_renderer.h"
#include "engine/components/sprite_renderer.h"
#include "engine/core/node.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/physics_2d.h"

namespace gh {

// Works out a collider's box in world space and lists the collider with Physics2D while it is
// enabled. effectiveSize feeds worldBounds, whose result overlaps compares for two colliders. The
// corners are transformed anew on each call, so a changed size or offset counts from the next
// query.
GH_REGISTER(BoxCollider2D)

void BoxCollider2D::describe(Reflect<BoxCollider2D>& r) {
  r.field("size", &BoxCollider2D::size);
  r.field("offset", &BoxCollider2D::offset);
  r.field("isTrigger", &BoxCollider2D::isTrigger);
}

Vec2 BoxCollider2D::effectiveSize() const {
  // Both sides must be positive: a size of (2, 0) is ignored as a whole. An image is preferred to
  // a sprite, and a sprite to a mesh; a sprite renderer without a sprite is passed over.
  if (size.x > 0 && size.y > 0) return size;
  Node* n = node();
  if (!n) return {1, 1};
  if (auto* im = n->getComponent<Image>()) return {im->width, im->height};
  if (auto* sr = n->getComponent<SpriteRenderer>(); sr && sr->sprite) return sr->sprite->worldSize();
  if (auto* mr = n->getComponent<MeshRenderer>()) return mr->size;
  return {1, 1};
}

void BoxCollider2D::worldBounds(Vec2& min, Vec2& max) const {
  Vec2 h = effectiveSize() * 0.5f;
  const Mat4& m = node()->worldMatrix();
  // Size (2, 4) with offset (1, 0) gives corners from (0, -2) to (2, 2). All four are transformed,
  // since under rotation any of them may become an extreme.
  Vec2 local[4] = {{offset.x - h.x, offset.y - h.y}, {offset.x + h.x, offset.y - h.y},
                   {offset.x + h.x, offset.y + h.y}, {offset.x - h.x, offset.y + h.y}};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = m.transformPoint(Vec3(local[i])).xy();
    if (i == 0) {
      min = max = p;
    } else {
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
  }
}

bool BoxCollider2D::overlaps(const BoxCollider2D& o) const {
  Vec2 a0, a1, b0, b1;
  worldBounds(a0, a1);
  o.worldBounds(b0, b1);
  return a0.x < b1.x && b0.x < a1.x && a0.y < b1.y && b0.y < a1.y;
}

void BoxCollider2D::onEnable() { world()->service<Physics2D>().add(this); }
void BoxCollider2D::onDisable() {
  if (auto* p = world()->findService<Physics2D>()) p->remove(this);
}

}  // namespace gh
