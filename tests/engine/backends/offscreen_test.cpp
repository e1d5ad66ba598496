// The offscreen renderer draws small scenes built in code, and the pixels land where the
// camera says: screen y up, texture rows bottom up, rotation counter-clockwise, alpha over the
// camera's background, text inside its box, camera passes in depth order.
//
// Pictures are 192 x 108 pixels with the game's camera (orthographic size 5.4), so one world
// unit is 10 pixels and world (0, 0) is pixel (96, 54). Points are sampled a few pixels away
// from edges, where rasterisation rules do not matter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/backends/sdl/offscreen.h"
#include "engine/backends/sdl/sdl_draw.h"
#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/components/draw_list.h"
#include "engine/components/image.h"
#include "engine/components/sprite_renderer.h"
#include "engine/components/text.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"
#include "tests/engine/backends/software_target.h"

namespace gh {
namespace {

constexpr int kW = 192, kH = 108;  // pixels; 10 pixels per world unit
constexpr int kCx = 96, kCy = 54;  // the pixel under world (0, 0)
constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Color kBackground{0, 0, 1, 1};  // blue, so that red and green stand out

std::string str(Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

::testing::AssertionResult near(Color32 found, Color32 want, int tol = 2) {
  auto d = [](int a, int b) { return std::abs(a - b); };
  if (d(found.r, want.r) <= tol && d(found.g, want.g) <= tol && d(found.b, want.b) <= tol && d(found.a, want.a) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "found " << str(found) << ", want " << str(want);
}

Camera* addCamera(Scene* s, Vec3 at = {0, 0, -10}, float depth = 0, Color bg = kBackground) {
  Node* n = s->createRoot("Camera");
  n->setTag("MainCamera");
  n->setLocalPosition(at);
  auto* c = n->addComponent<Camera>();
  c->depth = depth;
  c->backgroundColor = bg;
  return c;
}

// A world-space canvas of scale 0.01, as the game's scenes have: 100 UI units per world unit.
Node* addCanvas(Scene* s) {
  Node* n = s->createRoot("Canvas");
  n->setLocalScale({0.01f, 0.01f, 1});
  n->addComponent<Canvas>();
  return n;
}

Texture render(World& w, int width = kW, int height = kH) {
  DrawList list;
  list.build(w);
  Texture out;
  EXPECT_TRUE(renderOffscreen(list, width, height, out));
  EXPECT_EQ(out.width, width);
  EXPECT_EQ(out.height, height);
  return out;
}

// 2 x 2 texture: red at (0, 0) the bottom-left, green bottom-right, blue top-left, white
// top-right.
TexturePtr quadrantTexture() {
  auto t = Texture::create(2, 2);
  t->setPixel32(0, 0, kRed);
  t->setPixel32(1, 0, kGreen);
  t->setPixel32(0, 1, kBlue);
  t->setPixel32(1, 1, kWhite);
  t->pointFilter = true;
  return t;
}

TEST(Offscreen, UiImageLandsAtItsWorldPositionWithYUp) {
  World w;
  Scene* s = w.createScene("s");
  addCamera(s);
  // 1 x 1 units at world (2, 3): pixels x 116..126, y 84..94 counted from the bottom. A
  // renderer that forgot to flip would put it at y 14..24.
  addImage(addCanvas(s), "red", 2.5f, 3.5f, 1, 1, Color{1, 0, 0, 1});
  Texture out = render(w);
  EXPECT_TRUE(near(out.getPixel32(121, 89), kRed));
  EXPECT_TRUE(near(out.getPixel32(117, 85), kRed));
  EXPECT_TRUE(near(out.getPixel32(125, 93), kRed));
  for (auto [x, y] : {std::pair{113, 89}, {129, 89}, {121, 81}, {121, 97}, {121, kH - 1 - 89}})
    EXPECT_TRUE(near(out.getPixel32(x, y), kBlue)) << "at " << x << ", " << y;
  // The screen is opaque, whatever was drawn.
  EXPECT_EQ(out.getPixel32(0, 0).a, 255);
}

TEST(Offscreen, RotationTurnsCounterClockwise) {
  World w;
  Scene* s = w.createScene("s");
  addCamera(s);
  // A bar 4 units long and 0.4 high, turned 30 degrees: its far end points up and right.
  Image* bar = addImage(addCanvas(s), "bar", 0, 0, 4, 0.4f, Color{1, 1, 1, 1});
  bar->node()->setLocalEuler({0, 0, 30});
  Texture out = render(w);
  // 15 pixels along the bar, either way from the centre.
  EXPECT_TRUE(near(out.getPixel32(kCx + 13, kCy + 7), kWhite));
  EXPECT_TRUE(near(out.getPixel32(kCx - 13, kCy - 7), kWhite));
  // Mirrored (clockwise) and unturned points are empty.
  EXPECT_TRUE(near(out.getPixel32(kCx + 13, kCy - 7), kBlue));
  EXPECT_TRUE(near(out.getPixel32(kCx + 15, kCy), kBlue));
}

TEST(Offscreen, AlphaBlendsOverWhatIsBelow) {
  struct Case {
    const char* what;
    bool redBelow;  // an opaque red image under the half-transparent one
    Color top;
    Color32 want;
  };
  const Case cases[] = {
      {"half red over the blue background", false, {1, 0, 0, 0.5f}, {128, 0, 128, 255}},
      {"quarter white over the background", false, {1, 1, 1, 0.25f}, {64, 64, 255, 255}},
      {"half green over opaque red", true, {0, 1, 0, 0.5f}, {128, 128, 0, 255}},
      {"fully transparent draws nothing", true, {0, 1, 0, 0}, {255, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    Scene* s = w.createScene("s");
    addCamera(s);
    Node* canvas = addCanvas(s);
    if (c.redBelow) addImage(canvas, "below", 0, 0, 4, 4, Color{1, 0, 0, 1});
    addImage(canvas, "top", 0, 0, 2, 2, c.top);
    Texture out = render(w);
    EXPECT_TRUE(near(out.getPixel32(kCx, kCy), c.want, 3));
  }
}

TEST(Offscreen, PicturesComeOutTheRightWayUp) {
  // Where the texture's quadrants land on screen (bottom-left, bottom-right, top-left,
  // top-right of a 2 x 2 unit quad centred on the screen).
  struct Case {
    const char* what;
    bool uiImage;
    bool flipX, flipY;
    Color32 bl, br, tl, tr;
  };
  const Case cases[] = {
      {"sprite renderer", false, false, false, kRed, kGreen, kBlue, kWhite},
      {"sprite renderer flipped in x", false, true, false, kGreen, kRed, kWhite, kBlue},
      {"sprite renderer flipped in y", false, false, true, kBlue, kWhite, kRed, kGreen},
      {"UI image", true, false, false, kRed, kGreen, kBlue, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    Scene* s = w.createScene("s");
    addCamera(s);
    SpritePtr sprite = Sprite::fromTexture(quadrantTexture(), 1);  // 1 pixel per unit: 2 x 2 units
    if (c.uiImage) {
      Image* im = addImage(addCanvas(s), "picture", 0, 0, 2, 2, Color{1, 1, 1, 1});
      im->sprite = sprite;
    } else {
      auto* sr = s->createRoot("picture")->addComponent<SpriteRenderer>();
      sr->sprite = sprite;
      sr->flipX = c.flipX;
      sr->flipY = c.flipY;
    }
    Texture out = render(w);
    EXPECT_TRUE(near(out.getPixel32(kCx - 5, kCy - 5), c.bl)) << "bottom-left";
    EXPECT_TRUE(near(out.getPixel32(kCx + 5, kCy - 5), c.br)) << "bottom-right";
    EXPECT_TRUE(near(out.getPixel32(kCx - 5, kCy + 5), c.tl)) << "top-left";
    EXPECT_TRUE(near(out.getPixel32(kCx + 5, kCy + 5), c.tr)) << "top-right";
  }
}

TEST(Offscreen, SpriteOfASheetShowsOnlyItsRectangle) {
  World w;
  Scene* s = w.createScene("s");
  addCamera(s);
  // The right-hand column of the texture: green below, white above, 1 x 2 units.
  auto cell = std::make_shared<Sprite>(*Sprite::fromTexture(quadrantTexture(), 1));
  cell->x = 1;
  cell->w = 1;
  s->createRoot("cell")->addComponent<SpriteRenderer>()->sprite = cell;
  Texture out = render(w);
  EXPECT_TRUE(near(out.getPixel32(kCx, kCy - 5), kGreen));
  EXPECT_TRUE(near(out.getPixel32(kCx, kCy + 5), kWhite));
  EXPECT_TRUE(near(out.getPixel32(kCx - 8, kCy), kBlue));  // outside its half unit each side
}

TEST(Offscreen, EveryTexelOfPixelArtGetsItsShare) {
  // An 8 x 8 picture drawn 8 units (80 pixels) wide: each texel column is 10 pixels, the last
  // one too. Column i is coloured red = 30 * i.
  World w;
  Scene* s = w.createScene("s");
  addCamera(s);
  auto t = Texture::create(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) t->setPixel32(x, y, Color32{static_cast<uint8_t>(30 * x), 0, 0, 255});
  t->pointFilter = true;
  s->createRoot("art")->addComponent<SpriteRenderer>()->sprite = Sprite::fromTexture(t, 1);
  Texture out = render(w);
  for (int col = 0; col < 8; ++col)
    for (int dx : {1, 5, 8}) {
      int x = kCx - 40 + col * 10 + dx;
      EXPECT_TRUE(near(out.getPixel32(x, kCy + 35), Color32{static_cast<uint8_t>(30 * col), 0, 0, 255}))
          << "column " << col << " at pixel " << x;
    }
}

TEST(Offscreen, FullScreenPictureSamplesRightInBothHalves) {
  // A 480 x 270 gradient (red across, green up) drawn over the whole 1920 x 1080 screen: at
  // screen pixel (X, Y) the texel is (X / 4, Y / 4). A triangle this large overflows the
  // software rasteriser's texel arithmetic unless the quad is cut into tiles.
  constexpr int W = 1920, H = 1080, TW = 480, TH = 270;
  World w;
  Scene* s = w.createScene("s");
  addCamera(s);
  auto t = Texture::create(TW, TH);
  auto red = [](int x) { return static_cast<uint8_t>(x * 255 / (TW - 1)); };
  auto green = [](int y) { return static_cast<uint8_t>(y * 255 / (TH - 1)); };
  for (int y = 0; y < TH; ++y)
    for (int x = 0; x < TW; ++x) t->setPixel32(x, y, Color32{red(x), green(y), 128, 255});
  s->createRoot("background")->addComponent<SpriteRenderer>()->sprite = Sprite::fromTexture(t, 25);  // 19.2 x 10.8 units
  Texture out = render(w, W, H);
  int bad = 0;
  for (int Y = 2; Y < H; Y += 53)
    for (int X = 2; X < W; X += 97) {
      Color32 want{red(X / 4), green(Y / 4), 128, 255};
      if (!near(out.getPixel32(X, Y), want, 2) && ++bad <= 5)
        ADD_FAILURE() << "at " << X << ", " << Y << ": " << near(out.getPixel32(X, Y), want, 2).message();
    }
  EXPECT_EQ(bad, 0);
}

// Bounds of the pixels that differ from the background.
struct Ink {
  int count = 0;
  int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
  bool tinted = false;  // some pixel close to the text's colour (red)
};

Ink inkOf(const Texture& t, Color32 bg) {
  Ink k;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      Color32 p = t.getPixel32(x, y);
      if (near(p, bg, 8)) continue;
      ++k.count;
      k.minX = std::min(k.minX, x);
      k.maxX = std::max(k.maxX, x);
      k.minY = std::min(k.minY, y);
      k.maxY = std::max(k.maxY, y);
      if (p.r > 200 && p.g < 60 && p.b < 60) k.tinted = true;
    }
  return k;
}

TEST(Offscreen, TextIsDrawnInsideItsBoxAtItsAnchor) {
  if (findDefaultFont().empty()) GTEST_SKIP() << "Quicksand is not installed (Debian package fonts-quicksand)";
  // 480 x 270 pixels: 25 per unit. The box is 8 x 2 units around the centre (pixels 140..340
  // by 110..160), the font 0.8 units (20 pixels) high.
  constexpr int W = 480, H = 270;
  struct Case {
    const char* what;
    TextAnchor anchor;
    int fromX, toX, fromY, toY;  // where all the ink must be
  };
  const Case cases[] = {
      {"middle centre", TextAnchor::MiddleCenter, 140, 340, 110, 160},
      {"middle left", TextAnchor::MiddleLeft, 140, 240, 110, 160},
      {"middle right", TextAnchor::MiddleRight, 240, 340, 110, 160},
      {"upper centre", TextAnchor::UpperCenter, 140, 340, 135, 160},
      {"lower centre", TextAnchor::LowerCenter, 140, 340, 110, 135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    Scene* s = w.createScene("s");
    addCamera(s, {0, 0, -10}, 0, Color{1, 1, 1, 1});
    Node* label = addCanvas(s)->createChild("label");
    auto* t = label->addComponent<Text>();
    t->text = "Hello";
    t->fontSize = 80;
    t->width = 800;
    t->height = 200;
    t->color = Color{1, 0, 0, 1};
    t->alignment = c.anchor;
    Texture out = render(w, W, H);
    Ink k = inkOf(out, kWhite);
    EXPECT_GT(k.count, 100) << "the label drew nothing";
    EXPECT_TRUE(k.tinted) << "the text does not take its colour";
    EXPECT_GE(k.minX, c.fromX);
    EXPECT_LE(k.maxX, c.toX);
    EXPECT_GE(k.minY, c.fromY);
    EXPECT_LE(k.maxY, c.toY);
    // Five letters of a 20-pixel font are wider than tall, and about as tall as the font.
    EXPECT_GT(k.maxX - k.minX, 40);
    EXPECT_GT(k.maxY - k.minY, 8);
    EXPECT_LT(k.maxY - k.minY, 28);
  }
}

TEST(Offscreen, CameraPassesDrawInDepthOrder) {
  // Scene "over" is made first but its camera has the higher depth, so it draws last. Its
  // camera looks at x = 30, where its green image lies; the room's camera sees a red image
  // at the origin. Each camera draws only its own scene, through itself.
  struct Case {
    const char* what;
    float overDepth;
    bool overClears;
    Color32 centre, ring, corner;
  };
  const Case cases[] = {
      {"higher depth on top, not clearing", 1, false, kGreen, kRed, kBlue},
      {"higher depth on top, clearing", 1, true, kGreen, kWhite, kWhite},
      {"lower depth below: the room covers it", -1, false, kRed, kRed, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    Scene* over = w.createScene("over");
    Scene* room = w.createScene("room");
    Camera* overCam = addCamera(over, {30, 0, -10}, c.overDepth, Color{1, 1, 1, 1});
    overCam->clearBackground = c.overClears;
    addImage(addCanvas(over), "green", 30, 0, 2, 2, Color{0, 1, 0, 1});
    addCamera(room, {0, 0, -10}, 0);
    addImage(addCanvas(room), "red", 0, 0, 6, 6, Color{1, 0, 0, 1});
    Texture out = render(w);
    EXPECT_TRUE(near(out.getPixel32(kCx, kCy), c.centre)) << "centre";
    EXPECT_TRUE(near(out.getPixel32(kCx + 20, kCy), c.ring)) << "inside the red image only";
    EXPECT_TRUE(near(out.getPixel32(5, 5), c.corner)) << "corner";
  }
}

TEST(Offscreen, NothingToDrawIsABlackScreen) {
  World w;
  Scene* s = w.createScene("s");
  addImage(addCanvas(s), "red", 0, 0, 4, 4, Color{1, 0, 0, 1});  // no camera: not drawn
  Texture out = render(w);
  EXPECT_TRUE(near(out.getPixel32(kCx, kCy), Color32{0, 0, 0, 255}));
  DrawList empty;
  EXPECT_FALSE(renderOffscreen(empty, 0, 10, out));
}

// The snapshots' drawer is kept from one capture to the next with its uploads: a picture
// changed in between, a thing moved or turned, a picture gone and another in its place must
// show in the next capture exactly as a fresh drawer draws them; a capture made in steps over
// a few frames is the same picture again.
TEST(Offscreen, AKeptDrawerShowsWhatChangedSinceItsLastPicture) {
  World w;
  Scene* s = w.createScene("s");
  addCamera(s);
  Node* canvas = addCanvas(s);
  TexturePtr painted = quadrantTexture();
  Image* picture = addImage(canvas, "picture", -3, 0, 4, 4, Color{1, 1, 1, 1});
  picture->sprite = Sprite::fromTexture(painted, 0.5f);
  Image* spinner = addImage(canvas, "spinner", 5, 1, 3, 0.6f, Color{0, 1, 0, 1});
  spinner->sprite = Sprite::fromTexture(quadrantTexture(), 1);
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"nothing", [] {}},
      {"a texel painted", [&] {
         painted->setPixel32(0, 0, kWhite);
         painted->applyRegion({0, 0, 1, 1});
       }},
      {"the whole picture repainted", [&] {
         for (Color32& p : painted->pixels) p = kGreen;
         painted->apply();
       }},
      {"a thing moved and turned", [&] {
         spinner->node()->setPosition({4, -2, 0});
         spinner->node()->setLocalEuler({0, 0, 35});
       }},
      {"another picture in place of one gone", [&] {
         painted = quadrantTexture();
         picture->sprite = Sprite::fromTexture(painted, 0.5f);
       }},
  };
  OffscreenDrawer kept;
  Texture last;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    DrawList list;
    list.build(w);
    Texture fromKept, fresh;
    ASSERT_TRUE(kept.render(list, kW, kH, fromKept));
    ASSERT_TRUE(renderOffscreen(list, kW, kH, fresh));
    EXPECT_EQ(fromKept.pixels, fresh.pixels);
    if (std::string(c.what) != "nothing") EXPECT_NE(fromKept.pixels, last.pixels) << "the change is not in the picture";
    last = fromKept;
  }

  // In steps: the first ones upload, one draws, and the picture waits until it is taken.
  painted->setPixel32(1, 1, kRed);
  painted->applyRegion({1, 1, 1, 1});
  DrawList list;
  list.build(w);
  Texture fresh, stepped;
  ASSERT_TRUE(renderOffscreen(list, kW, kH, fresh));
  EXPECT_FALSE(kept.takePrepared(kW, kH, stepped)) << "nothing prepared yet";
  int steps = 1;
  while (!kept.prepare(list, kW, kH, OffscreenDrawer::kTexelsPerFrame)) ASSERT_LT(++steps, 10);
  EXPECT_GE(steps, 2) << "drawn and taken in one frame";
  EXPECT_FALSE(kept.takePrepared(kW, kH + 1, stepped)) << "a picture of another size";
  ASSERT_TRUE(kept.takePrepared(kW, kH, stepped));
  EXPECT_EQ(stepped.pixels, fresh.pixels);
  EXPECT_FALSE(kept.takePrepared(kW, kH, stepped)) << "taken twice";

  // A fresh drawer gets there in steps too, each with a bounded part of the work.
  OffscreenDrawer other;
  steps = 1;
  while (!other.prepare(list, kW, kH, 1)) ASSERT_LT(++steps, 12);
  ASSERT_TRUE(other.takePrepared(kW, kH, stepped));
  EXPECT_EQ(stepped.pixels, fresh.pixels);

  // The room left (its pictures gone): the drawer lets go of everything, and the next room's
  // picture is drawn as a fresh drawer draws it.
  World next;
  Scene* hall = next.createScene("hall");
  addCamera(hall, {0, 0, -10}, 0, Color{1, 1, 0, 1});
  Image* rug = addImage(addCanvas(hall), "rug", 1, -1, 3, 2, Color{1, 1, 1, 1});
  rug->sprite = Sprite::fromTexture(quadrantTexture(), 1);
  w.unloadScene(s);
  w.step(1.0f / 60);
  list = DrawList();
  painted.reset();
  for (int f = 0; f < 60; ++f) other.releaseWhenUnused();
  DrawList hallList;
  hallList.build(next);
  ASSERT_TRUE(other.render(hallList, kW, kH, stepped));
  ASSERT_TRUE(renderOffscreen(hallList, kW, kH, fresh));
  EXPECT_EQ(stepped.pixels, fresh.pixels);
}

}  // namespace
}  // namespace gh
