// A texture painted between two frames shows painted in the second frame drawn by the same
// SDL drawer, whether the change was applied as a region (only that part is uploaded) or
// whole; pixels outside the region keep what was uploaded before.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/backends/sdl/sdl_draw.h"
#include "engine/components/camera.h"
#include "engine/components/draw_list.h"
#include "engine/components/mesh_renderer.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/texture.h"

namespace gh {
namespace {

constexpr int kW = 192, kH = 108;  // 10 pixels per world unit, world (0, 0) at pixel (96, 54)

// One software renderer and one drawer for several frames, as the window has.
struct Screen {
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = surf ? SDL_CreateSoftwareRenderer(surf) : nullptr;
  SdlDraw draw{r, findDefaultFont()};
  ~Screen() {
    if (r) SDL_DestroyRenderer(r);
    if (surf) SDL_FreeSurface(surf);
  }
  void frame(World& w) {
    DrawList list;
    list.build(w);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    draw.draw(list, 0, 0, kW, kH);
    SDL_RenderPresent(r);
  }
  // Pixel at (x, y) counted from the bottom-left.
  Color32 at(int x, int y) const {
    const auto* row = static_cast<const Color32*>(
        static_cast<const void*>(static_cast<const uint8_t*>(surf->pixels) + static_cast<size_t>(kH - 1 - y) * surf->pitch));
    return row[x];
  }
};

bool near(Color32 a, Color32 b) {
  return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

TEST(SdlTextureUpdate, PaintedPixelsShowInTheNextFrameDrawn) {
  constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
  for (bool asRegion : {true, false}) {
    SCOPED_TRACE(asRegion ? "region" : "whole");
    Screen screen;
    ASSERT_NE(screen.r, nullptr) << SDL_GetError();
    World w;
    Scene* s = w.createScene("s");
    Node* cam = s->createRoot("Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    cam->addComponent<Camera>();
    // A 4 x 4 unit quad over a 32 x 32 texture: each texel is 1.25 screen pixels.
    auto tex = Texture::create(32, 32, kRed);
    Node* wall = s->createRoot("Wall");
    auto* mr = wall->addComponent<MeshRenderer>();
    mr->size = {4, 4};
    mr->color = Color::white();
    mr->mainTexture = tex;

    screen.frame(w);
    EXPECT_TRUE(near(screen.at(90, 48), kRed));
    EXPECT_TRUE(near(screen.at(102, 60), kRed));

    // The bottom-left quarter turns green, one texel of the top-right corner blue.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) tex->setPixel32(x, y, kGreen);
    tex->setPixel32(31, 31, kBlue);
    if (asRegion) {
      tex->applyRegion({0, 0, 16, 16});
      tex->applyRegion({31, 31, 1, 1});
    } else {
      tex->apply();
    }
    screen.frame(w);
    EXPECT_TRUE(near(screen.at(90, 48), kGreen)) << "the painted quarter";
    EXPECT_TRUE(near(screen.at(102, 60), kRed)) << "the part left alone";
    EXPECT_TRUE(near(screen.at(93, 58), kRed)) << "top-left stays";
    EXPECT_TRUE(near(screen.at(115, 73), kBlue)) << "the texel in the corner";
  }
}

}  // namespace
}  // namespace gh
