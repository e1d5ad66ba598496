// The world's 2D overlap detection. In the overlaps stage of every frame, the boxes of all
// enabled colliders on active nodes are compared (sort and sweep along x); when two colliders
// of different nodes start to overlap, every behaviour of each node gets onBeginOverlap with
// the other node. A pair raises it once per contact: again only after the two have separated,
// or after one of them was disabled (or its node deactivated) and enabled again.
//
// Events are collected first and delivered after the pass, in the order of the sweep. A pair
// whose collider was disabled by an earlier event of the same pass is dropped, so a handler
// that switches its collider off on the first touch gets no second one in that frame. Like
// the usual 2D engines, the event reaches the node's behaviours whether they are enabled or
// not; a handler that must ignore it while disabled checks enabled().
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace gh {

class BoxCollider2D;
class Node;

class Physics2D : public WorldService {
 public:
  explicit Physics2D(World& world);

  /// Runs one overlap pass (the overlaps stage hook calls it).
  void step();
  /// Colliders taking part now.
  size_t colliderCount() const { return colliders_.size(); }
  /// The first collider, in order of enabling, whose box contains the world point.
  BoxCollider2D* overlapPoint(Vec2 worldPoint) const;
  /// Pairs in contact after the last pass.
  size_t contactCount() const { return contacts_.size(); }

  // Called by the colliders themselves.
  void add(BoxCollider2D* c);
  void remove(BoxCollider2D* c);

 private:
  std::vector<BoxCollider2D*> colliders_;
  std::vector<std::pair<uint64_t, uint64_t>> contacts_;  // serial pairs (low, high), sorted
  uint64_t nextSerial_ = 1;
};

}  // namespace gh
