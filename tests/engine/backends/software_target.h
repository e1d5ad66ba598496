// What the backend's drawing tests share: a software renderer on a memory surface that keeps
// its pixels from frame to frame (as the window surface does), scenes of pictures on a canvas
// built in code, and the largest difference between two pictures.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/backends/sdl/sdl_draw.h"
#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"

namespace gh {

// A software renderer on a memory surface that keeps its pixels from frame to frame, as the
// window surface does.
struct KeptTarget {
  int w, h;
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  std::unique_ptr<SdlDraw> draw;
  KeptTarget(int width, int height)
      : w(width),
        h(height),
        surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(SDL_CreateSoftwareRenderer(surface)),
        draw(std::make_unique<SdlDraw>(renderer, findDefaultFont(), SDL_PIXELFORMAT_RGBA32)) {
    draw->setTargetSurface(surface);
  }
  KeptTarget(const KeptTarget&) = delete;
  KeptTarget& operator=(const KeptTarget&) = delete;
  ~KeptTarget() {
    draw.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The surface as a Texture (rows bottom-up, like renderOffscreen's).
  Texture pixels() {
    SDL_RenderFlush(renderer);
    Texture out(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        Color32 c;
        std::memcpy(&c, row + static_cast<size_t>(x) * 4, 4);
        c.a = 255;
        out.pixels[static_cast<size_t>(h - 1 - y) * w + x] = c;
      }
    return out;
  }
};

inline int worstDifference(const Texture& a, const Texture& b, int& atX, int& atY) {
  int worst = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      Color32 p = a.getPixel32(x, y), q = b.getPixel32(x, y);
      int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      if (d > worst) {
        worst = d;
        atX = x;
        atY = y;
      }
    }
  return worst;
}

// An image of w x h world units centred at world (x, y), plain or showing the sprite.
inline Image* addImage(Node* canvas, const char* name, float x, float y, float w, float h, Color c, SpritePtr sprite = nullptr) {
  Node* n = canvas->createChild(name);
  n->setPosition({x, y, 0});
  auto* im = n->addComponent<Image>();
  im->width = w * 100;
  im->height = h * 100;
  im->color = c;
  im->sprite = std::move(sprite);
  return im;
}

// A scene with a camera and a canvas of 100 units a world unit; returns the camera.
inline Camera* makeScene(World& w, Node*& canvas) {
  Scene* s = w.createScene("s");
  Node* camNode = s->createRoot("Camera");
  camNode->setLocalPosition({0, 0, -10});
  auto* cam = camNode->addComponent<Camera>();
  canvas = s->createRoot("Canvas");
  canvas->setLocalScale({0.01f, 0.01f, 1});
  canvas->addComponent<Canvas>();
  return cam;
}

}  // namespace gh
