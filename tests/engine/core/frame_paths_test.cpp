// The frame's fast paths: behaviour passes that skip classes without the hook, and world
// matrices kept up to date through tree edits, against plain recomputation.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
using namespace gh;

namespace {
// Checks which behaviour hooks a frame calls and in what order, then checks matrices against a
// slow, plain calculation. The hook tests use small behaviours that append label and hook name to
// J. J is shared by all of them, so it is cleared before each stretch that is compared. The matrix
// tests take naiveMul and refWorld as the reference, which keep no cached state.
static std::vector<std::string> J;
struct OnlyLate : Behaviour {
  GH_CLASS(OnlyLate, Behaviour) public : std::string l;
  void lateUpdate() override { J.push_back(l + ".late"); }
};
struct Mid : Behaviour {
  GH_CLASS(Mid, Behaviour) public : std::string l;
  void update() override { J.push_back(l + ".update"); }
};
// Overrides fixedUpdate and inherits update from Mid, so it must be called in both passes.
struct Leaf : Mid {
  GH_CLASS(Leaf, Mid) public : void fixedUpdate() override { J.push_back(l + ".fixed"); }
};
struct None : Behaviour {
  GH_CLASS(None, Behaviour) public : std::string l;
  void start() override { J.push_back(l + ".start"); }
};
struct Spawner : Behaviour {
  GH_CLASS(Spawner, Behaviour) public : std::string l;
  bool done = false;
  void update() override {
    J.push_back(l + ".update");
    if (!done) {
      // Set so that only the first update adds a child, not every frame.
      done = true;
      auto* m = node()->addComponent<Mid>();
      m->l = l + "child";
    }
  }
};
struct Killer : Behaviour {
  GH_CLASS(Killer, Behaviour) public : Node* victim = nullptr;
  void update() override {
    J.push_back("killer.update");
    if (victim) {
      world()->destroy(victim);
      // Forgotten after the destroy, so later updates do not use a pointer to a node that is gone.
      victim = nullptr;
    }
  }
};

template <class T>
T* add(Node* n, std::string l) {
  auto* b = n->addComponent<T>();
  // The label is set after addComponent returns, so a hook that ran inside that call would see it
  // empty.
  b->l = std::move(l);
  return b;
}

TEST(Hooks, PassesCallOnlyOverridersInCreationOrder) {
  World w;
  Scene* s = w.createScene("a");
  Node* n = s->createRoot("n");
  add<OnlyLate>(n, "a");
  add<Mid>(n, "b");
  add<Leaf>(n, "c");
  add<None>(n, "d");
  Node* m = s->createRoot("m");
  add<Mid>(m, "e");
  add<OnlyLate>(m, "f");
  // Equal to the frame time, so each step runs exactly one fixed update.
  w.setFixedDeltaTime(1.0f / 60.0f);
  J.clear();
  w.step(1.0f / 60.0f);
  // Each pass finishes for all nodes before the next begins: start, fixed, update, late. c appears
  // under fixed and update, and d only in this first frame.
  std::vector<std::string> want{"d.start", "c.fixed", "b.update", "c.update", "e.update", "a.late", "f.late"};
  EXPECT_EQ(J, want);
  // Destroy m's node during frame 2 (after its updates), compact; then add more.
  J.clear();
  w.destroy(m);
  w.step(1.0f / 60.0f);
  want = {"c.fixed", "b.update", "c.update", "a.late"};
  EXPECT_EQ(J, want);
  add<Mid>(n, "g");
  add<OnlyLate>(n, "h");
  J.clear();
  w.step(1.0f / 60.0f);
  // g and h join after the removal of e and f, and must run behind the older behaviours of their
  // pass.
  want = {"c.fixed", "b.update", "c.update", "g.update", "a.late", "h.late"};
  EXPECT_EQ(J, want);
}

TEST(Hooks, CreatedDuringUpdateUpdatesFromNextFrame) {
  World w;
  Scene* s = w.createScene("a");
  Node* n = s->createRoot("n");
  add<Spawner>(n, "s");
  add<Mid>(n, "t");
  // Longer than the two frames together, 0.2 s, so no fixed update takes part.
  w.setFixedDeltaTime(1.0f);
  J.clear();
  w.step(0.1f);
  EXPECT_EQ(J, (std::vector<std::string>{"s.update", "t.update"}));
  J.clear();
  w.step(0.1f);
  EXPECT_EQ(J, (std::vector<std::string>{"s.update", "t.update", "schild.update"}));
}

TEST(Hooks, DestroyedEarlierInThePassIsSkippedAndUnloadLeavesNoDangling) {
  World w;
  Scene* s = w.createScene("a");
  Scene* s2 = w.createScene("b");
  Node* k = s->createRoot("k");
  Node* v = s->createRoot("v");
  // Created before the victim's Mid, so its update comes first in the pass and the victim's must
  // be skipped in that same frame.
  auto* killer = k->addComponent<Killer>();
  killer->victim = v;
  add<Mid>(v, "v");
  Node* o = s2->createRoot("o");
  add<Mid>(o, "o");
  w.setFixedDeltaTime(1.0f);
  w.step(0.1f);  // starts; killer destroys v in its update, v skipped
  J.clear();
  w.step(0.1f);
  EXPECT_EQ(J, (std::vector<std::string>{"killer.update", "o.update"}));
  // The hook stays registered for later frames, and the flag keeps it from unloading s twice.
  bool unloaded = false;
  w.addStageHook(Stage::SceneLoad, [&] {
    if (!unloaded) {
      unloaded = true;
      w.unloadScene(s);
    }
  });
  J.clear();
  w.step(0.1f);  // unloads s at the end of the frame: no compaction until next runDestructions
  add<Mid>(o, "p");
  J.clear();
  w.step(0.1f);
  w.step(0.1f);
  EXPECT_EQ(J, (std::vector<std::string>{"o.update", "p.update", "o.update", "p.update"}));
}

static Mat4 naiveMul(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float s = 0;
      // Terms are added in order of k. The results are compared exactly, and another order could
      // round differently.
      for (int k = 0; k < 4; ++k) s += a.at(rr, k) * b.at(k, c);
      r.at(rr, c) = s;
    }
  return r;
}
static Mat4 refWorld(const Node* n) {
  Mat4 l = Mat4::trs(n->localPosition(), n->localEuler(), n->localScale());
  // Walks up to the root and multiplies parent by local on the way back, reading only local
  // values.
  return n->parent() ? naiveMul(refWorld(n->parent()), l) : l;
}
static void expectSame(const Mat4& a, const Mat4& b) {
  // Exact equality with no tolerance, so both sides must round alike.
  for (int i = 0; i < 16; ++i) ASSERT_EQ(a.m[i], b.m[i]) << i;
}

TEST(Matrices, ProductAndComposeMatchTheNaiveProduct) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> d(-5, 5);
  for (int i = 0; i < 2000; ++i) {
    Mat4 a, b;
    for (float& x : a.m) x = d(rng);
    for (float& x : b.m) x = d(rng);
    expectSame(a * b, naiveMul(a, b));
    Vec3 p{d(rng), d(rng), d(rng)}, s{d(rng), d(rng), d(rng)};
    // Odd rounds use no rotation and even rounds a full one, so both kinds are covered.
    Vec3 e = i % 2 ? Vec3{} : Vec3{d(rng) * 30, d(rng) * 30, d(rng) * 30};
    Mat4 out;
    Mat4::mulTrs(a, p, e, s, out);
    expectSame(out, naiveMul(a, Mat4::trs(p, e, s)));
    Mat4 self = a;
    Mat4::mulTrs(self, p, e, s, self);  // out may be the parent
    expectSame(self, out);
  }
}

TEST(Matrices, CachedWorldMatricesFollowEveryChange) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> d(-3, 3);
  std::uniform_int_distribution<int> pick(0, 1 << 20);
  World w;
  Scene* s = w.createScene("a");
  std::vector<Node*> nodes{s->createRoot("r0"), s->createRoot("r1")};
  // The parent may be any node made so far, which gives branches of varied depth.
  for (int i = 0; i < 60; ++i) nodes.push_back(nodes[pick(rng) % nodes.size()]->createChild("c"));
  for (int step = 0; step < 5000; ++step) {
    Node* n = nodes[pick(rng) % nodes.size()];
    switch (pick(rng) % 7) {
      case 0:
        n->setLocalPosition({d(rng), d(rng), d(rng)});
        break;
      case 1:
        // Sizes lie between 0.5 and 2, so no scale is zero, and x is mirrored about half the time.
        n->setLocalScale({(pick(rng) % 2 ? 1 : -1) * (0.5f + std::fabs(d(rng)) / 2), 0.5f + std::fabs(d(rng)) / 2, 1});
        break;
      case 2:
        n->setLocalEuler(pick(rng) % 2 ? Vec3{} : Vec3{0, 0, d(rng) * 50});
        break;
      case 3: {
        Node* p = nodes[pick(rng) % nodes.size()];
        // Skips n itself and nodes below it, since either would close a loop in the tree.
        if (p != n && !p->isChildOf(n)) n->setParent(p, pick(rng) % 2);
        break;
      }
      case 4:
        n->setPosition({d(rng), d(rng), 0});
        break;
      // Values 5 and 6 read a matrix between edits, so later edits meet matrices already computed.
      // The tolerance grows with the entry: 0.002 at 1, about 0.1 at 100.
      default: {
        Mat4 got = n->worldMatrix();
        Mat4 want = refWorld(n);
        for (int k = 0; k < 16; ++k) ASSERT_NEAR(got.m[k], want.m[k], 1e-3f * (1 + std::fabs(want.m[k]))) << step;
      }
    }
  }
  for (Node* n : nodes) expectSame(n->worldMatrix(), refWorld(n));
}

}  // namespace
