// Begin-overlap events: once per contact, again after separation, on both nodes, with boxes
// in local units.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/components/image.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"

namespace gh {
namespace {

constexpr float kFrame = 1.0f / 60;
using Lines = std::vector<std::string>;

class Toucher : public Behaviour {
  GH_CLASS(Toucher, Behaviour)

 public:
  Lines* log = nullptr;
  bool switchOffOnTouch = false;  // like a tool that stops at the first target
  void onBeginOverlap(Node& other) override {
    log->push_back(node()->name() + ">" + other.name());
    if (switchOffOnTouch) node()->getComponent<BoxCollider2D>()->setEnabled(false);
  }
};

struct Fixture {
  World w;
  Scene* s = w.createScene("room");
  Lines log;
  Node* body(const char* name, Vec3 at, Vec2 size = {1, 1}) {
    Node* n = s->createRoot(name);
    n->setLocalPosition(at);
    n->addComponent<BoxCollider2D>()->size = size;
    n->addComponent<Toucher>()->log = &log;
    return n;
  }
  void frames(int k = 1) {
    for (int i = 0; i < k; ++i) w.step(kFrame);
  }
};

TEST(Overlap, FiresOncePerContactOnBothNodesAndAgainAfterSeparation) {
  Fixture f;
  Node* brush = f.body("brush", {-3, 0, 0});
  f.body("dust", {0, 0, 0});
  f.frames();
  EXPECT_TRUE(f.log.empty());

  brush->setPosition({-0.5f, 0.2f, 0});  // overlaps by half a unit
  f.frames(5);                           // staying in contact raises nothing more
  EXPECT_EQ(f.log, (Lines{"brush>dust", "dust>brush"}));

  f.log.clear();
  brush->setPosition({-1, 0, 0});  // edges touching: not an overlap
  f.frames();
  brush->setPosition({-0.9f, 0, 0});
  f.frames(3);
  EXPECT_EQ(f.log, (Lines{"brush>dust", "dust>brush"}));
}

TEST(Overlap, DisabledCollidersTakeNoPartAndReenablingStartsANewContact) {
  Fixture f;
  Node* needle = f.body("needle", {0, 0, 0});
  f.body("stitch", {0.3f, 0, 0});
  auto* col = needle->getComponent<BoxCollider2D>();
  col->setEnabled(false);
  f.frames();
  f.frames();
  f.frames();
  EXPECT_TRUE(f.log.empty());
  col->setEnabled(true);
  f.frames(2);
  EXPECT_EQ(f.log.size(), 2u);
  // Off and on again while still overlapping: a new contact.
  col->setEnabled(false);
  f.frames();
  col->setEnabled(true);
  f.frames();
  EXPECT_EQ(f.log.size(), 4u);
  // An inactive node takes no part either.
  needle->setActive(false);
  f.frames();
  needle->setActive(true);
  f.frames();
  EXPECT_EQ(f.log.size(), 6u);
  EXPECT_EQ(f.w.service<Physics2D>().colliderCount(), 2u);
}

TEST(Overlap, OffsetAndSizeAreInTheNodesLocalUnits) {
  Fixture f;
  Node* canvas = f.s->createRoot("canvas");
  canvas->setLocalScale({0.01f, 0.01f, 1});
  Node* tool = canvas->createChild("tool");
  auto* col = tool->addComponent<BoxCollider2D>();
  col->size = {20, 20};
  col->offset = {60, 60};  // 0.6 world units up and right
  tool->addComponent<Toucher>()->log = &f.log;
  f.body("web", {0.6f, 0.6f, 0}, {0.1f, 0.1f});
  f.body("far web", {0.6f, -0.6f, 0}, {0.1f, 0.1f});
  f.frames();
  EXPECT_EQ(f.log, (Lines{"tool>web", "web>tool"}));

  Vec2 lo, hi;
  col->worldBounds(lo, hi);
  EXPECT_NEAR(lo.x, 0.5f, 1e-5f);
  EXPECT_NEAR(hi.y, 0.7f, 1e-5f);
}

TEST(Overlap, SizeZeroTakesThePicturesSize) {
  Fixture f;
  Node* n = f.s->createRoot("pic");
  auto* im = n->addComponent<Image>();
  im->width = 300;
  im->height = 50;
  auto* col = n->addComponent<BoxCollider2D>();
  EXPECT_EQ(col->effectiveSize(), (Vec2{300, 50}));
  n->setLocalEuler({0, 0, 90});  // a quarter turn: the bounds turn with it
  Vec2 lo, hi;
  col->worldBounds(lo, hi);
  EXPECT_NEAR(hi.x - lo.x, 50, 1e-3f);
  EXPECT_NEAR(hi.y - lo.y, 300, 1e-3f);
}

TEST(Overlap, ColliderSwitchedOffByItsFirstTouchGetsNoSecondInTheSameFrame) {
  Fixture f;
  f.body("a", {0.2f, 0, 0});
  f.body("b", {-0.2f, 0, 0});
  f.frames();  // a and b touch each other first
  f.log.clear();
  Node* tool = f.body("tool", {5, 0, 0});
  tool->getComponent<Toucher>()->switchOffOnTouch = true;
  f.frames();
  tool->setPosition({0, 0, 0});  // over both at once
  f.frames();
  // One pair only: the first target and the tool, each told once.
  ASSERT_EQ(f.log.size(), 2u);
  std::string other = f.log[0] == "a>tool" || f.log[1] == "a>tool" ? "a" : "b";
  std::sort(f.log.begin(), f.log.end());
  EXPECT_EQ(f.log, (Lines{other + ">tool", "tool>" + other}));
}

TEST(Overlap, DestroyedNodeLeavesThePhysics) {
  Fixture f;
  Node* a = f.body("a", {0, 0, 0});
  f.body("b", {0.5f, 0, 0});
  f.frames();
  EXPECT_EQ(f.w.service<Physics2D>().contactCount(), 1u);
  f.w.destroy(a);
  f.frames(2);
  EXPECT_EQ(f.w.service<Physics2D>().colliderCount(), 1u);
  EXPECT_EQ(f.w.service<Physics2D>().contactCount(), 0u);
  f.body("c", {0.5f, 0.5f, 0});
  f.frames();
  EXPECT_EQ(f.log.back(), "c>b");
}

}  // namespace
}  // namespace gh
