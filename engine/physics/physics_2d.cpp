// Overlap pass: bounds, sort and sweep, begin-overlap events.
#include "engine/physics/physics_2d.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/physics/box_collider_2d.h"

namespace gh {

Physics2D::Physics2D(World& world) {
  world.addStageHook(Stage::Overlaps, [this] { step(); });
}

void Physics2D::add(BoxCollider2D* c) {
  c->serial_ = nextSerial_++;
  c->slot_ = colliders_.size();
  colliders_.push_back(c);
}

void Physics2D::remove(BoxCollider2D* c) {
  if (c->slot_ >= colliders_.size() || colliders_[c->slot_] != c) return;
  // Swap-remove; the moved collider takes the freed slot. Its contacts are keyed by serial,
  // so they are unaffected; the removed one's contacts drop out at the next pass.
  BoxCollider2D* last = colliders_.back();
  colliders_[c->slot_] = last;
  last->slot_ = c->slot_;
  colliders_.pop_back();
  c->serial_ = 0;
}

BoxCollider2D* Physics2D::overlapPoint(Vec2 p) const {
  for (BoxCollider2D* c : colliders_) {
    Vec2 lo, hi;
    c->worldBounds(lo, hi);
    if (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) return c;
  }
  return nullptr;
}

namespace {
struct Box {
  BoxCollider2D* collider;
  Vec2 min, max;
};

void deliver(const NodeRef& to, Node& other) {
  Node* n = to.get();
  if (!n) return;
  NodeRef otherRef(&other);
  for (size_t i = 0; i < n->components().size(); ++i) {
    Component* c = n->components()[i].get();
    if (c->isBehaviour() && !c->isDestroying()) static_cast<Behaviour*>(c)->onBeginOverlap(other);
    if (!to.get() || !otherRef.get()) return;
  }
}
}  // namespace

void Physics2D::step() {
  std::vector<Box> boxes;
  boxes.reserve(colliders_.size());
  for (BoxCollider2D* c : colliders_) {
    Box b{c, {}, {}};
    c->worldBounds(b.min, b.max);
    boxes.push_back(b);
  }
  // Sweep along x in order of left edges; ties keep enabling order, so events are stable.
  std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.min.x < b.min.x; });

  std::vector<std::pair<uint64_t, uint64_t>> now;
  std::vector<std::pair<BoxCollider2D*, BoxCollider2D*>> began;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    for (size_t j = i + 1; j < boxes.size() && boxes[j].min.x < a.max.x; ++j) {
      const Box& b = boxes[j];
      if (!(a.min.y < b.max.y && b.min.y < a.max.y)) continue;
      if (a.collider->node() == b.collider->node()) continue;
      uint64_t sa = a.collider->serial_, sb = b.collider->serial_;
      now.emplace_back(std::min(sa, sb), std::max(sa, sb));
      if (!std::binary_search(contacts_.begin(), contacts_.end(), now.back())) began.emplace_back(a.collider, b.collider);
    }
  }
  std::sort(now.begin(), now.end());
  contacts_.swap(now);

  for (auto& [a, b] : began) {
    // A handler of an earlier event may have switched one of these off.
    if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    NodeRef na(a->node()), nb(b->node());
    deliver(na, *b->node());
    if (na.get() && nb.get()) deliver(nb, *a->node());
  }
}

}  // namespace gh
