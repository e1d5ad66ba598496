// The drawer's frame comparison: a frame in which nothing changed is known as such, and a
// picture kept on the target and brought up to date by redrawing only the changed rectangles
// is the picture a whole redraw gives: pictures that move, turn, change colour, appear, go,
// change their pixels and change places in the stacking, over a camera's background.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <functional>
#include <string>

#include "engine/backends/sdl/offscreen.h"
#include "engine/backends/sdl/sdl_draw.h"
#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/components/draw_list.h"
#include "engine/components/image.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"
#include "tests/engine/backends/software_target.h"

namespace gh {
namespace {

constexpr int kW = 320, kH = 180;  // 1 world unit: 16.67 pixels (camera height 10.8 units)

// A picture with a see-through half: the left column opaque red, the right column clear.
SpritePtr halfClearSprite() {
  auto t = Texture::create(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) t->setPixel32(x, y, {255, 0, 0, 255});
  t->pointFilter = true;
  return Sprite::fromTexture(t, 100);
}

SpritePtr opaqueSprite() {
  auto t = Texture::create(16, 16, {20, 200, 90, 255});
  for (int i = 0; i < 16; ++i) t->setPixel32(i, i, {250, 250, 250, 255});
  return Sprite::fromTexture(t, 100);
}


TEST(ChangedRegions, RedrawingWhatChangedGivesTheWholePicture) {
  World w;
  Node* canvas = nullptr;
  Camera* cam = makeScene(w, canvas);
  cam->backgroundColor = Color{0.2f, 0.3f, 0.9f, 1};
  Image* a = addImage(canvas, "a", -3, 0, 2, 2, Color{1, 1, 1, 1}, opaqueSprite());
  Image* b = addImage(canvas, "b", 2, 1, 3, 2, Color{1, 1, 1, 1}, halfClearSprite());
  Image* plain = addImage(canvas, "plain", 0, -2, 4, 1, Color{1, 0.8f, 0, 0.5f});
  Image* extra = nullptr;

  struct Step {
    const char* what;
    std::function<void()> change;
    bool changes = true;
  };
  const Step steps[] = {
      {"nothing", [] {}, false},
      {"a picture moves", [&] { a->node()->setPosition({-2.5f, 0.3f, 0}); }},
      {"it moves back over its old place", [&] { a->node()->setPosition({-3, 0, 0}); }},
      {"a see-through picture turns", [&] { b->node()->setLocalEuler({0, 0, 30}); }},
      {"a colour changes", [&] { plain->color = Color{0, 1, 0, 0.7f}; }},
      {"a picture goes", [&] { a->node()->setActive(false); }},
      {"it comes back", [&] { a->node()->setActive(true); }},
      {"one appears", [&] { extra = addImage(canvas, "extra", 4, -3, 1, 1, Color{1, 1, 1, 1}, opaqueSprite()); }},
      {"the stacking changes", [&] { extra->node()->setSiblingIndex(0); }},
      {"a picture's pixels change", [&] {
         auto& t = *a->sprite->texture;
         t.setPixel32(3, 3, {0, 0, 0, 255});
         t.applyRegion({3, 3, 1, 1});
       }},
      {"a picture's pixels turn see-through", [&] {
         auto& t = *a->sprite->texture;
         t.setPixel32(5, 5, {0, 0, 0, 0});
         t.applyRegion({5, 5, 1, 1});
       }},
      {"the background changes", [&] { cam->backgroundColor = Color{0.9f, 0.9f, 0.2f, 1}; }},
      {"an opaque picture grows over a see-through one", [&] {
         a->node()->setSiblingIndex(3);
         a->node()->setPosition({2, 1, 0});
         a->node()->setLocalScale({2.2f, 2.2f, 1});
       }},
      {"the one hidden under it changes", [&] { b->color = Color{0.5f, 1, 1, 1}; }},
      {"and uncovers it again", [&] {
         a->node()->setPosition({-3, 0, 0});
         a->node()->setLocalScale({1, 1, 1});
       }},
      // Without a camera nothing clears: the pictures lie on the window's black.
      {"the camera goes", [&] { cam->node()->setActive(false); }},
      {"it comes back", [&] { cam->node()->setActive(true); }},
      {"nothing again", [] {}, false},
  };
  KeptTarget kept(kW, kH);
  ASSERT_NE(kept.renderer, nullptr) << SDL_GetError();
  {
    DrawList list;
    list.build(w);
    EXPECT_TRUE(kept.draw->prepare(list, 0, 0, kW, kH)) << "the first frame is always new";
    kept.draw->drawAll();
  }
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    DrawList list;
    list.build(w);
    bool changed = kept.draw->prepare(list, 0, 0, kW, kH);
    EXPECT_EQ(changed, step.changes);
    double share = 0;
    if (changed) share = kept.draw->drawChanged();
    if (step.changes) {
      EXPECT_GT(share, 0);
    }
    Texture whole;
    ASSERT_TRUE(renderOffscreen(list, kW, kH, whole));
    int x = 0, y = 0;
    int worst = worstDifference(kept.pixels(), whole, x, y);
    EXPECT_LE(worst, 2) << "at pixel " << x << ", " << y;
  }
}

// Many frames of a room-like scene: a backdrop and furniture that stay, a thing that bobs and
// one that grows and shrinks above them, a picture sliding off the edge. After a while the
// steady bottom is kept composed on its own; then the furniture changes under the moving
// things, and later moves. Every frame the kept picture is what a whole redraw gives.
TEST(ChangedRegions, SteadyLayersAndResizedPicturesStayTrueOverManyFrames) {
  World w;
  Node* canvas = nullptr;
  makeScene(w, canvas);
  addImage(canvas, "backdrop", 0, 0, 19.2f, 10.8f, Color{1, 1, 1, 1}, opaqueSprite());
  Image* chair = addImage(canvas, "chair", -4, -1, 3, 3, Color{1, 1, 1, 1}, halfClearSprite());
  Image* table = addImage(canvas, "table", 3, -2, 4, 2, Color{1, 1, 1, 1}, opaqueSprite());
  // Turned ones among the steady: the layer composed apart must draw them as the window does.
  Image* picture = addImage(canvas, "picture on the wall, hung askew", -1, 2, 3, 2, Color{1, 1, 1, 1}, halfClearSprite());
  picture->node()->setLocalEuler({0, 0, 17});
  Image* lamp = addImage(canvas, "lamp, tilted", 6, -1, 2, 3, Color{1, 1, 1, 1}, opaqueSprite());
  lamp->node()->setLocalEuler({0, 0, -8});
  Image* bobbing = addImage(canvas, "bobbing", -3, 0, 2, 2, Color{1, 1, 1, 1}, halfClearSprite());
  Image* pulsing = addImage(canvas, "pulsing", 2, 1, 3, 3, Color{1, 1, 1, 1}, opaqueSprite());
  // See-through and growing every frame, then at rest.
  Image* breathing = addImage(canvas, "breathing", -6, 2, 3, 3, Color{1, 1, 1, 1}, halfClearSprite());
  Image* sliding = addImage(canvas, "sliding", 8, 3, 4, 2, Color{1, 1, 1, 1}, halfClearSprite());
  KeptTarget kept(kW, kH);
  int redrawn = 0;
  for (int f = 0; f < 90; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const float t = static_cast<float>(f);
    bobbing->node()->setPosition({-3, 0.4f * std::sin(t * 0.3f), 0});
    const float k = 1 + 0.1f * std::sin(t * 0.2f);
    pulsing->node()->setLocalScale({k, k, 1});
    const float grow = f < 60 ? 1 + 0.02f * t : 2.2f;
    breathing->node()->setLocalScale({grow, grow, 1});
    sliding->node()->setPosition({8 + 0.05f * t, 3, 0});
    if (f == 50) {  // the furniture's pixels change under what moves
      auto& px = *table->sprite->texture;
      px.setPixel32(2, 2, {0, 0, 0, 255});
      px.applyRegion({2, 2, 1, 1});
    }
    if (f >= 70) chair->node()->setPosition({-4 + 0.1f * (t - 69), -1, 0});  // and then moves
    DrawList list;
    list.build(w);
    if (kept.draw->prepare(list, 0, 0, kW, kH)) {
      kept.draw->drawChanged();
      ++redrawn;
    }
    Texture whole;
    ASSERT_TRUE(renderOffscreen(list, kW, kH, whole));
    int x = 0, y = 0;
    int worst = worstDifference(kept.pixels(), whole, x, y);
    ASSERT_LE(worst, 2) << "at pixel " << x << ", " << y;
  }
  EXPECT_GT(redrawn, 80);
}

TEST(ChangedRegions, ASmallChangeRedrawsASmallPart) {
  World w;
  Node* canvas = nullptr;
  makeScene(w, canvas);
  addImage(canvas, "backdrop", 0, 0, 19.2f, 10.8f, Color{1, 1, 1, 1}, opaqueSprite());
  Image* star = addImage(canvas, "star", 0, 0, 0.5f, 0.5f, Color{1, 1, 0, 1});
  KeptTarget kept(kW, kH);
  DrawList list;
  list.build(w);
  kept.draw->prepare(list, 0, 0, kW, kH);
  kept.draw->drawAll();
  star->node()->setPosition({0.2f, 0, 0});
  list.build(w);
  ASSERT_TRUE(kept.draw->prepare(list, 0, 0, kW, kH));
  std::vector<TargetRect> drawn;
  double share = kept.draw->drawChanged(&drawn);
  EXPECT_GT(share, 0);
  EXPECT_LT(share, 0.05) << "a star moving a little redrew much of the screen";
  EXPECT_FALSE(drawn.empty());
}

}  // namespace
}  // namespace gh
