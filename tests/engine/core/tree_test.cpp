// Node tree: sibling order, reparenting, lookups by name and tag, transforms.
#include <gtest/gtest.h>

#include "tests/engine/core/core_test_util.h"

namespace gh::test {
namespace {

// Builds small node trees and checks child order, lookups, activity and the conversion between
// local and world placement, then checks the random number generator. The transform tests set
// local values on a parent and compare the child's world values with numbers worked out by hand,
// or move the child and check which of the two placements was kept. expectNear compares component
// by component with a tolerance, because rotations in floating point rarely land on exact values.
void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Tree, SiblingIndexFirstAndLast) {
  World w;
  Node* p = w.createScene("s")->createRoot("p");
  Node* a = p->createChild("a");
  Node* b = p->createChild("b");
  Node* c = p->createChild("c");
  EXPECT_EQ(c->siblingIndex(), 2);
  // The order goes from a, b, c to c, a, b here, then to c, b, a, and finally to c, a, b once b is
  // sent past the end.
  c->setAsFirstSibling();
  EXPECT_EQ(p->child(0), c);
  EXPECT_EQ(p->child(1), a);
  a->setAsLastSibling();
  EXPECT_EQ(p->child(2), a);
  b->setSiblingIndex(99);  // clamped to the last place
  EXPECT_EQ(p->child(2), b);
  // An index past the last child gives null.
  EXPECT_EQ(p->child(3), nullptr);
}

TEST(Tree, FindChildByNameAndPath) {
  World w;
  Node* p = w.createScene("s")->createRoot("p");
  Node* panel = p->createChild("Panel");
  Node* tick = panel->createChild("Tick");
  EXPECT_EQ(p->findChild("Panel"), panel);
  EXPECT_EQ(p->findChild("Panel/Tick"), tick);
  EXPECT_EQ(p->findChild("Panel/Nope"), nullptr);
  EXPECT_EQ(p->findChild(""), nullptr);
}

TEST(Tree, FindWithTagIsInSceneOrderAndSkipsInactive) {
  World w;
  Scene* s1 = w.createScene("one");
  Scene* s2 = w.createScene("two");
  Node* r1 = s1->createRoot("r1");
  Node* deep = r1->createChild("x")->createChild("deep");
  deep->setTag("Hand");
  Node* later = r1->createChild("later");
  later->setTag("Hand");
  Node* other = s2->createRoot("other");
  other->setTag("Hand");
  EXPECT_EQ(w.findWithTag("Hand"), deep);  // depth first: x's subtree comes before "later"
  deep->setActive(false);
  EXPECT_EQ(w.findWithTag("Hand"), later);
  auto all = w.findAllWithTag("Hand");
  ASSERT_EQ(all.size(), 2u);
  // Scenes are searched in the order they were created, so the match in the second scene comes
  // last.
  EXPECT_EQ(all[1], other);
  EXPECT_EQ(w.findWithTag("Nothing"), nullptr);
}

TEST(Transform, WorldPositionThroughRotatedScaledParent) {
  World w;
  Node* p = w.createScene("s")->createRoot("p");
  p->setLocalPosition({1, 2, 0});
  p->setLocalEuler({0, 0, 90});
  p->setLocalScale({2, 2, 1});
  Node* c = p->createChild("c");
  c->setLocalPosition({1, 0, 0});
  expectNear(c->position(), {1, 4, 0});  // (1,0) scaled to (2,0), turned to (0,2), moved by (1,2)
  c->setPosition({3, 2, 0});
  // The world position taken back through the parent: (3,2) minus (1,2) is (2,0), turned by -90
  // degrees is (0,-2), halved is (0,-1).
  expectNear(c->localPosition(), {0, -1, 0});
  // Changing the parent later moves the child's cached world position too.
  p->setLocalPosition({0, 0, 0});
  // The local (0,-1) is scaled to (0,-2) and turned to (2,0); the parent now adds nothing.
  expectNear(c->position(), {2, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPlacement) {
  World w;
  Scene* s = w.createScene("s");
  Node* a = s->createRoot("a");
  a->setLocalPosition({5, 0, 0});
  a->setLocalEuler({0, 0, 30});
  a->setLocalScale({0.5f, 0.5f, 1});
  Node* b = s->createRoot("b");
  b->setLocalPosition({-1, 2, 0});
  b->setLocalEuler({0, 0, 45});
  Node* c = b->createChild("c");
  c->setLocalPosition({1, 1, 0});
  Vec3 before = c->position();
  c->setParent(a, true);
  EXPECT_EQ(c->parent(), a);
  EXPECT_EQ(a->childCount(), 1u);
  EXPECT_EQ(b->childCount(), 0u);
  expectNear(c->position(), before);
  EXPECT_NEAR(c->euler().z, 45, 1e-3);
  // The new parent halves sizes, so keeping a world scale of 1 makes the local scale 2. The check
  // on localScale further down relies on that value.
  expectNear(c->lossyScale(), {1, 1, 1});
  // Without keeping, the local values stay and the world placement changes.
  c->setParent(b, false);
  expectNear(c->localScale(), {2, 2, 1});
}

TEST(Transform, ReparentingIntoOwnSubtreeIsRefused) {
  World w;
  Node* a = w.createScene("s")->createRoot("a");
  Node* b = a->createChild("b");
  b->createChild("c");
  // Accepting this would close a loop, with a under b and b under a, so both links must stay as
  // they were.
  a->setParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST(Transform, DecomposeRoundTripsEulerAngles) {
  struct Case { Vec3 e; } cases[] = {{{0, 0, 0}}, {{0, 0, 100}}, {{30, 0, 0}}, {{0, 60, 0}}, {{10, 20, 30}}, {{0, 180, 0}}};
  for (auto& c : cases) {
    Mat4 m = Mat4::trs({1, 2, 3}, c.e, {1, 2, 3});
    Vec3 p, e, s;
    m.decompose(p, e, s);
    Mat4 back = Mat4::trs(p, e, s);
    // The rebuilt matrices are compared and not the angles, since different angles can mean the
    // same turn: (0,180,0) equals (180,0,180).
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(back.m[i], m.m[i], 1e-4) << "euler " << c.e.x << "," << c.e.y << "," << c.e.z;
  }
}

TEST(Activity, ChildInactiveWhileParentInactive) {
  World w;
  Node* p = w.createScene("s")->createRoot("p");
  Node* c = p->createChild("c");
  c->setActive(false);
  p->setActive(false);
  p->setActive(true);
  // The child keeps its own flag, so switching the parent off and on again does not wake a child
  // that was switched off itself.
  EXPECT_FALSE(c->activeInHierarchy());
  c->setActive(true);
  EXPECT_TRUE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());
}

TEST(Random, WholeNumberDrawNeverYieldsTheUpperBound) {
  Random r(7);
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    int v = r.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen[v]++;
  }
  // 3000 draws over three values average 1000 each; 800 leaves room for chance, and the fixed seed
  // makes the outcome repeatable.
  for (int k : seen) EXPECT_GT(k, 800);
  EXPECT_EQ(r.range(4, 4), 4);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(r.range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    // The float form may return its upper bound, unlike the whole-number form above.
    float f = r.range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
}

TEST(Random, SameSeedSameDraws) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    uint32_t x = a.next();
    EXPECT_EQ(x, b.next());
    // One differing draw in 50 is enough, as two seeds may agree now and then. Once differs is
    // true, c is no longer drawn from.
    differs = differs || x != c.next();
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace gh::test
