// A 2D box collider: a rectangle of the node, `size` local units around `offset` (both in the
// node's local units, so on a UI canvas of scale 0.01 an offset of (60, 60) is 0.6 world
// units). A size of zero (the default) takes the size of the node's picture: its UI image's
// rectangle, its sprite or its mesh quad (1 x 1 without one).
//
// In the world the box is the axis-aligned bounds of the transformed rectangle: exact for
// unrotated nodes and for quarter turns, a little larger for other rotations, which is what
// the game's drag-and-touch chores need.
//
// The collider is a behaviour only for its life hooks: it joins the world's Physics2D while
// enabled on an active node, and leaves it when disabled, deactivated or destroyed.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {

class BoxCollider2D : public Behaviour {
  GH_CLASS(BoxCollider2D, Behaviour)

 public:
  static void describe(Reflect<BoxCollider2D>& r);

  Vec2 size{0, 0};  ///< local units; zero: the size of the node's picture
  Vec2 offset{0, 0};
  bool isTrigger = false;  ///< kept for scene files; every overlap raises begin-overlap

  /// The size actually used (size, or the picture's when size is zero).
  Vec2 effectiveSize() const;
  /// World-space axis-aligned bounds (x, y).
  void worldBounds(Vec2& min, Vec2& max) const;
  /// Whether the two boxes overlap now (touching edges do not).
  bool overlaps(const BoxCollider2D& other) const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics2D;
  uint64_t serial_ = 0;  // new on every enable, so a re-enabled collider starts fresh contacts
  size_t slot_ = 0;      // index in the physics list
};

}  // namespace gh
