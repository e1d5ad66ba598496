// The draw list: tree order then sorting order, camera passes, what is hidden, hit tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/components/draw_list.h"
#include "engine/components/image.h"
#include "engine/components/line_mesh.h"
#include "engine/components/mesh_renderer.h"
#include "engine/components/sprite_renderer.h"
#include "engine/components/text.h"
#include "engine/components/toggle.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"

namespace gh {
namespace {

using Names = std::vector<std::string>;

// Builds small scenes, turns them into a DrawList and checks the commands: their order, camera
// passes, geometry and hit tests. Where order matters, the commands are reduced to node names, so
// the names given to nodes are also the expected output. A list shows the world as it was at
// build, so a change to the scene needs another build before the list is checked again. Every test
// adds a camera, because a scene without one contributes no commands.
Names names(const DrawList& list, size_t begin = 0, size_t end = SIZE_MAX) {
  Names out;
  // The default end is SIZE_MAX, cut here to the list size, so a call without a range covers every
  // pass. With a pass's begin and end it covers that pass alone, end excluded.
  end = std::min(end, list.size());
  for (size_t i = begin; i < end; ++i) {
    Node* n = list.commands()[i].node.get();
    out.push_back(n ? n->name() : "?");
  }
  return out;
}

SpritePtr testSprite(int w = 100, int h = 100) { return Sprite::fromTexture(Texture::create(w, h), 100); }

// A null parent makes the node a root of s; otherwise it becomes the last child, so call order is
// tree order.
Node* spriteNode(Scene* s, Node* parent, const char* name, int order = 0) {
  Node* n = parent ? parent->createChild(name) : s->createRoot(name);
  auto* sr = n->addComponent<SpriteRenderer>();
  sr->sprite = testSprite();
  sr->sortingOrder = order;
  return n;
}

Camera* addCamera(Scene* s, const char* name, float depth, const char* tag = "MainCamera") {
  Node* n = s->createRoot(name);
  n->setTag(tag);
  // Ten units back along z, so that content at z = 0 lies in front of the camera.
  n->setLocalPosition({0, 0, -10});
  auto* c = n->addComponent<Camera>();
  c->depth = depth;
  return c;
}

TEST(DrawList, TreeOrderThenSortingOrder) {
  World w;
  Scene* s = w.createScene("room");
  addCamera(s, "cam", 0);
  Node* a = spriteNode(s, nullptr, "a");
  spriteNode(s, a, "a1");
  spriteNode(s, a, "a2", 2);  // later sibling of a1, but above everything of order 0
  spriteNode(s, nullptr, "b", -1);
  spriteNode(s, nullptr, "c");
  Node* d = spriteNode(s, nullptr, "d");
  d->setActive(false);  // inactive subtrees are skipped
  spriteNode(s, d, "d1");

  DrawList list;
  list.build(w);
  ASSERT_EQ(list.passes().size(), 1u);
  // b leads with order -1, then a, a1 and c share order 0 and keep tree order, and a2 comes last
  // with 2. d1 is active itself but is left out with its parent.
  EXPECT_EQ(names(list), (Names{"b", "a", "a1", "c", "a2"}));

  // Sibling order is drawing order: moving a node first draws it first.
  s->findRoot("c")->setAsFirstSibling();
  list.build(w);
  // Only the nodes of order 0 are rearranged: b stays first and a2 last, whatever the tree order.
  EXPECT_EQ(names(list), (Names{"b", "c", "a", "a1", "a2"}));
}

TEST(DrawList, UiTakesItsCanvasSortingOrderAndHidesWithIt) {
  World w;
  Scene* s = w.createScene("room");
  addCamera(s, "cam", 0);
  // The canvas with the higher order is created first, so tree order alone would give the wrong
  // result. The sprite's order 3 lies between 1 and 5, which shows that UI and sprites are sorted
  // together.
  Node* top = s->createRoot("top canvas");
  top->addComponent<Canvas>()->sortingOrder = 5;
  top->createChild("top image")->addComponent<Image>();
  Node* low = s->createRoot("low canvas");
  low->addComponent<Canvas>()->sortingOrder = 1;
  low->createChild("low image")->addComponent<Image>();
  low->createChild("low text")->addComponent<Text>()->text = "hi";
  spriteNode(s, nullptr, "sprite", 3);

  DrawList list;
  list.build(w);
  EXPECT_EQ(names(list), (Names{"low image", "low text", "sprite", "top image"}));

  // Only the Canvas component is disabled and its node stays active, yet the image and text below
  // it must both disappear.
  low->getComponent<Canvas>()->setEnabled(false);
  list.build(w);
  EXPECT_EQ(names(list), (Names{"sprite", "top image"}));
}

TEST(DrawList, UncheckedToggleHidesItsCheckmark) {
  World w;
  Scene* s = w.createScene("room");
  addCamera(s, "cam", 0);
  Node* t = s->createRoot("toggle");
  t->addComponent<Image>();
  Node* mark = t->createChild("mark");
  mark->addComponent<Image>();
  auto* toggle = t->addComponent<Toggle>();
  // Links the toggle to the node whose drawing follows its state; the toggle's own image is drawn
  // in both states.
  toggle->graphic = mark;
  DrawList list;
  list.build(w);
  EXPECT_EQ(names(list), (Names{"toggle"}));
  toggle->setIsOn(true);
  list.build(w);
  EXPECT_EQ(names(list), (Names{"toggle", "mark"}));
  EXPECT_TRUE(mark->activeSelf());  // hidden by drawing, not by deactivating
}

TEST(DrawList, EachCameraDrawsItsOwnSceneInDepthOrderAndSurvivorsGoOnTop) {
  World w;
  Scene* room = w.createScene("room");
  Scene* art = w.createScene("Pixelart");
  addCamera(art, "art cam", 1);  // created first, drawn last: depth decides
  addCamera(room, "room cam", 0);
  spriteNode(room, nullptr, "bed");
  spriteNode(art, nullptr, "board");
  Node* ad = spriteNode(room, nullptr, "advert", -100);  // low order, but in the survivors' scene
  ad->setSurvivesSceneLoad();

  DrawList list;
  list.build(w);
  ASSERT_EQ(list.passes().size(), 2u);
  const CameraPass& first = list.passes()[0];
  const CameraPass& second = list.passes()[1];
  EXPECT_EQ(first.cameraNode->name(), "room cam");
  EXPECT_EQ(names(list, first.begin, first.end), (Names{"bed"}));
  EXPECT_EQ(second.cameraNode->name(), "art cam");
  // Within the last pass the survivor still follows board, although its order of -100 would put it
  // first in an ordinary sort.
  EXPECT_EQ(names(list, second.begin, second.end), (Names{"board", "advert"}));

  // A scene without a camera is not drawn.
  w.destroy(art->findRoot("art cam"));
  // The step carries out the destruction. With one pass left, board is no longer listed, while
  // advert moves to the room camera's pass and is drawn over bed.
  w.step(1.0f / 60);
  list.build(w);
  ASSERT_EQ(list.passes().size(), 1u);
  EXPECT_EQ(names(list), (Names{"bed", "advert"}));
}

TEST(DrawList, ImageKeepsItsSizeUnderCanvasScale) {
  World w;
  Scene* s = w.createScene("room");
  addCamera(s, "cam", 0);
  Node* canvas = s->createRoot("canvas");
  canvas->setLocalScale({0.01f, 0.01f, 1});
  canvas->addComponent<Canvas>();
  Node* n = canvas->createChild("picture");
  n->setLocalPosition({100, 0, 0});  // one world unit to the right
  n->setLocalScale({1.05f, 1.05f, 1});
  auto* im = n->addComponent<Image>();
  im->width = 300;
  im->height = 200;
  im->color = {1, 0, 0, 0.5f};

  DrawList list;
  list.build(w);
  ASSERT_EQ(list.size(), 1u);
  Vec3 c[4];
  list.commands()[0].corners(c);
  // The width is 300 * 0.01 * 1.05 = 3.15 units around x = 1, so the left edge is at 1 - 1.575 =
  // -0.575. The height of 200 gives 2.1 units, so the top is at 1.05.
  EXPECT_NEAR(c[0].x, 1 - 1.5f * 1.05f, 1e-4f);
  EXPECT_NEAR(c[2].y, 1.0f * 1.05f, 1e-4f);
  EXPECT_EQ(list.commands()[0].color, (Color{1, 0, 0, 0.5f}));
}

TEST(DrawList, SpriteCommandsCarryTheSpriteRectangleAndFlip) {
  World w;
  Scene* s = w.createScene("room");
  addCamera(s, "cam", 0);
  auto sheet = Texture::create(200, 100);
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = sheet;
  sprite->x = 100;
  sprite->w = 100;
  sprite->h = 50;
  sprite->pixelsPerUnit = 50;
  Node* n = s->createRoot("frame");
  auto* sr = n->addComponent<SpriteRenderer>();
  sr->sprite = sprite;
  sr->flipX = true;

  DrawList list;
  list.build(w);
  const DrawCommand& c = list.commands()[0];
  // At 50 pixels per unit the 100 x 50 rectangle is 2 x 1 units, centred on the node.
  EXPECT_EQ(c.rectMin, (Vec2{-1, -0.5f}));
  EXPECT_EQ(c.rectMax, (Vec2{1, 0.5f}));
  EXPECT_EQ(c.uvMin, (Vec2{1, 0}));  // flipped: right edge of the sheet first
  // Unflipped, u would run from 100 / 200 = 0.5 to 200 / 200 = 1; flipX swaps the ends. v is not
  // swapped and ends at 50 / 100 = 0.5.
  EXPECT_EQ(c.uvMax, (Vec2{0.5f, 0.5f}));

  Vec3 p;
  ASSERT_TRUE(picturePixelToWorld(*n, 0, 0, p));  // flipped: pixel 0 is on the right
  // The result is the middle of the pixel: half a pixel is 0.5 / 50 = 0.01 units in from the edge.
  EXPECT_NEAR(p.x, 1 - 0.01f, 1e-4f);
  EXPECT_NEAR(p.y, -0.5f + 0.01f, 1e-4f);
}

TEST(DrawList, LinesAndMeshQuadsAreListed) {
  World w;
  Scene* s = w.createScene("room");
  addCamera(s, "cam", 0);
  Node* grid = s->createRoot("grid");
  grid->setLocalPosition({1, 0, 0});
  auto* lm = grid->addComponent<LineMesh>();
  lm->points = {{0, 0, 0}, {0, 2, 0}, {1, 0, 0}, {1, 2, 0}};
  // Points are taken in pairs, giving two separate strokes and not one path through all four.
  lm->segments = true;
  Node* wall = s->createRoot("wall");
  auto* mr = wall->addComponent<MeshRenderer>();
  mr->size = {4, 3};
  // Set through material() and compared below through mr->mainTexture, so both ways must lead to
  // the same texture.
  mr->material().mainTexture = Texture::create(8, 6);

  DrawList list;
  list.build(w);
  ASSERT_EQ(list.size(), 2u);
  const DrawCommand& lines = list.commands()[0];
  EXPECT_EQ(lines.kind, DrawKind::Lines);
  ASSERT_EQ(lines.pointCount, 4u);
  // Commands index into one shared point array, so firstPoint has to be added. The last local
  // point (1, 2, 0) moves by the node's (1, 0, 0) to (2, 2, 0).
  EXPECT_EQ(list.points()[lines.firstPoint + 3], (Vec3{2, 2, 0}));  // in world space
  EXPECT_TRUE(lines.lineSegments);
  EXPECT_EQ(list.commands()[1].texture, mr->mainTexture);
  EXPECT_EQ(list.commands()[1].rectMax, (Vec2{2, 1.5f}));
}

TEST(DrawList, TopmostNodeUnderAPoint) {
  World w;
  Scene* s = w.createScene("room");
  addCamera(s, "cam", 0);
  Node* back = s->createRoot("back");
  back->addComponent<Image>()->width = 1000;  // 10 x 1 world units at scale 0.01
  back->setLocalScale({0.01f, 0.01f, 1});
  Node* front = s->createRoot("front");
  front->addComponent<Image>()->width = 100;
  front->setLocalScale({0.01f, 0.01f, 1});
  Vec2 size{1920, 1080};
  Vec2 centre{960, 540};
  Vec2 aside{960 + 300, 540};  // 3 world units right: only the wide image

  DrawList list;
  list.build(w);
  EXPECT_EQ(list.topmostAt(centre, size), front);
  EXPECT_EQ(list.topmostAt(aside, size), back);
  // 900 is 360 pixels or 3.6 units above the centre, while both images reach only 0.5 units up.
  EXPECT_EQ(list.topmostAt({960, 900}, size), nullptr);

  // A higher sorting order wins over tree order.
  back->addComponent<Canvas>()->sortingOrder = 1;
  list.build(w);
  EXPECT_EQ(list.topmostAt(centre, size), back);
  // This form takes the world itself, with no list or size passed in, and must agree with the
  // list.
  EXPECT_EQ(topmostNodeAt(w, centre), back);
}

}  // namespace
}  // namespace gh
