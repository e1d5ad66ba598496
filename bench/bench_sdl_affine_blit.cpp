// One see-through 600 x 600 picture drawn as a 500-pixel quad onto a 1600 x 900 surface in the
// window's usual format, with SDL's software renderer: turned by 14 degrees (the main menu's
// light rays) by the affine blitter and by SDL's triangles; upright at 5/6 of its size (a
// picture made for 1920 x 1080 in a 1600 x 900 window) and at its own size by the blitter and
// by SDL's blit.
// Items are pixels of the quad's area.
//
// BM_TurnedQuadAffineBlitter   the blitter, straight onto the surface
// BM_TurnedQuadTriangles       SDL_RenderGeometry, the two triangles sharing SDL's fast diagonal
// BM_ShrunkQuadAffineBlitter   upright, shrunk: the blitter
// BM_ShrunkQuadSdlBlit         upright, shrunk: SDL_RenderCopy of the RGBA picture
// BM_OwnSizeQuad*              upright at its own size, the quad's alpha 255 and 217
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/backends/sdl/affine_blit.h"
#include "engine/gfx/texture.h"

namespace {

using namespace gh;

constexpr int kW = 1600, kH = 900, kPicture = 600;
constexpr float kSide = 500;

struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::shared_ptr<Texture> picture = Texture::create(kPicture, kPicture);
  SDL_Texture* texture = nullptr;

  Target() {
    // Soft rays: colour everywhere, alpha from clear to opaque across the picture.
    for (int y = 0; y < kPicture; ++y)
      for (int x = 0; x < kPicture; ++x)
        picture->setPixel32(x, y, {255, static_cast<uint8_t>(200 + x % 50), static_cast<uint8_t>(120 + y % 100),
                                   static_cast<uint8_t>((x * 7 + y * 3) % 256)});
    std::vector<Color32> rows;
    copyRegionTopDown(*picture, {0, 0, kPicture, kPicture}, rows, 1);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPicture, kPicture);
    SDL_UpdateTexture(texture, nullptr, rows.data(), kPicture * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureAlphaMod(texture, 217);
    SDL_SetRenderDrawColor(renderer, 40, 30, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
  }
  ~Target() {
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// Corners bottom-left, bottom-right, top-right, top-left of a square turned about its centre.
void turnedQuad(float degrees, SDL_FPoint p[4], SDL_FPoint uv[4]) {
  const float a = degrees * 3.14159265f / 180, c = std::cos(a) * kSide / 2, s = std::sin(a) * kSide / 2;
  const float cx = kW / 2.0f, cy = kH / 2.0f;
  const float corner[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (int i = 0; i < 4; ++i) {
    p[i] = {cx + corner[i][0] * c - corner[i][1] * s, cy + corner[i][0] * s + corner[i][1] * c};
    uv[i] = {(corner[i][0] + 1) / 2, (corner[i][1] + 1) / 2};
  }
}

void BM_TurnedQuadAffineBlitter(benchmark::State& state) {
  Target t;
  SDL_FPoint p[4], uv[4];
  turnedQuad(14, p, uv);
  AffineBlitter blitter;
  blitter.setSurface(t.surface);
  for (auto _ : state) {
    bool drawn = blitter.draw(t.renderer, t.picture, 1, p, uv, {255, 255, 255, 217}, true);
    benchmark::DoNotOptimize(drawn);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kSide * kSide));
}
BENCHMARK(BM_TurnedQuadAffineBlitter)->Unit(benchmark::kMicrosecond);

void BM_TurnedQuadTriangles(benchmark::State& state) {
  Target t;
  SDL_FPoint p[4], uv[4];
  turnedQuad(14, p, uv);
  SDL_SetTextureAlphaMod(t.texture, 255);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {p[i], {255, 255, 255, 217}, uv[i]};
  const int order[6] = {0, 1, 3, 1, 2, 3};
  for (auto _ : state) {
    SDL_RenderGeometry(t.renderer, t.texture, v, 4, order, 6);
    SDL_RenderFlush(t.renderer);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kSide * kSide));
}
BENCHMARK(BM_TurnedQuadTriangles)->Unit(benchmark::kMicrosecond);

constexpr float kShrunk = kPicture * 5.0f / 6.0f;

void BM_ShrunkQuadAffineBlitter(benchmark::State& state) {
  Target t;
  const float x0 = 300, y0 = 200, x1 = x0 + kShrunk, y1 = y0 + kShrunk;
  const SDL_FPoint p[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  AffineBlitter blitter;
  blitter.setSurface(t.surface);
  for (auto _ : state) {
    bool drawn = blitter.draw(t.renderer, t.picture, 1, p, uv, {255, 255, 255, 217}, true);
    benchmark::DoNotOptimize(drawn);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kShrunk * kShrunk));
}
BENCHMARK(BM_ShrunkQuadAffineBlitter)->Unit(benchmark::kMicrosecond);

void BM_ShrunkQuadSdlBlit(benchmark::State& state) {
  Target t;
  const SDL_Rect dst{300, 200, static_cast<int>(kShrunk), static_cast<int>(kShrunk)};
  for (auto _ : state) {
    SDL_RenderCopy(t.renderer, t.texture, nullptr, &dst);
    SDL_RenderFlush(t.renderer);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kShrunk * kShrunk));
}
BENCHMARK(BM_ShrunkQuadSdlBlit)->Unit(benchmark::kMicrosecond);

// At the picture's own size SDL blends rows with SIMD, unless the quad's alpha modulates the
// picture's.
void BM_OwnSizeQuadSdlBlit(benchmark::State& state) {
  Target t;
  SDL_SetTextureAlphaMod(t.texture, static_cast<Uint8>(state.range(0)));
  const SDL_Rect dst{300, 200, kPicture, kPicture};
  for (auto _ : state) {
    SDL_RenderCopy(t.renderer, t.texture, nullptr, &dst);
    SDL_RenderFlush(t.renderer);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kPicture * kPicture));
}
BENCHMARK(BM_OwnSizeQuadSdlBlit)->Arg(255)->Arg(217)->Unit(benchmark::kMicrosecond);

void BM_OwnSizeQuadAffineBlitter(benchmark::State& state) {
  Target t;
  const float x0 = 300, y0 = 200, x1 = x0 + kPicture, y1 = y0 + kPicture;
  const SDL_FPoint p[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  AffineBlitter blitter;
  blitter.setSurface(t.surface);
  const SDL_Color col{255, 255, 255, static_cast<Uint8>(state.range(0))};
  for (auto _ : state) {
    bool drawn = blitter.draw(t.renderer, t.picture, 1, p, uv, col, true);
    benchmark::DoNotOptimize(drawn);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kPicture * kPicture));
}
BENCHMARK(BM_OwnSizeQuadAffineBlitter)->Arg(255)->Arg(217)->Unit(benchmark::kMicrosecond);

}  // namespace
