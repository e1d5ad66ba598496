// The affine blitter on its own: which quads it takes, which pixels it covers (none off the
// clip, one column for a quad one pixel wide, each pixel once where two quads meet), where the
// texels land (half a turn shows the picture upside down) and how it blends (as SDL does).
// Then the software renderer with it, against the exact drawing (every quad as SDL's plain
// triangles): pictures turned, mirrored, sheared, strongly shrunk and across the viewport's
// edges, turned text, drawn whole and brought up to date by partial redraws.
#include "engine/backends/sdl/affine_blit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "engine/backends/sdl/offscreen.h"
#include "engine/components/draw_list.h"
#include "engine/components/text.h"
#include "engine/gfx/image_codec.h"
#include "tests/engine/backends/picture_difference.h"
#include "tests/engine/backends/software_target.h"

namespace gh {
namespace {

// A memory surface in the window's usual format, filled with one colour.
struct Surface {
  SDL_Surface* s;
  TexelLayout layout;
  Surface(int w, int h, uint32_t format = SDL_PIXELFORMAT_RGB888, SDL_Color fill = {10, 20, 30, 255})
      : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {
    texelLayoutOf(s->format, layout);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
  }
  ~Surface() { SDL_FreeSurface(s); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  uint32_t at(int x, int y) const {
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch + static_cast<size_t>(x) * 4, 4);
    return v;
  }
  SDL_Color colour(int x, int y) const {
    SDL_Color c;
    SDL_GetRGBA(at(x, y), s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  std::vector<uint32_t> all() const {
    std::vector<uint32_t> v;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) v.push_back(at(x, y));
    return v;
  }
};

// A picture whose every texel differs: red by column, green by row.
Texture numbered(int w, int h) {
  Texture t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t.setPixel32(x, y, {static_cast<uint8_t>(x * 20 + 5), static_cast<uint8_t>(y * 20 + 5), 100, 255});
  return t;
}

AffineQuad quadOf(const BlitTexels* texels, std::initializer_list<SDL_FPoint> corners, SDL_Color col = {255, 255, 255, 255}) {
  AffineQuad q;
  q.texels = texels;
  int i = 0;
  for (SDL_FPoint c : corners) q.p[i++] = c;
  const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // bottom-left, bottom-right, top-right, top-left
  std::copy_n(uv, 4, q.uv);
  q.col = col;
  return q;
}

TEST(AffineBlit, TakesParallelogramsInsideThePictureOnly) {
  const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const SDL_FPoint sheared[4] = {{10, 50}, {60, 40}, {80, 0}, {30, 10}};
  EXPECT_TRUE(isAffine(sheared, uv));
  const SDL_FPoint perspective[4] = {{10, 50}, {60, 50}, {50, 10}, {20, 10}};
  EXPECT_FALSE(isAffine(perspective, uv)) << "a trapezoid is a quad seen in perspective";
  const SDL_FPoint repeated[4] = {{0, 3}, {3, 3}, {3, 0}, {0, 0}};
  EXPECT_FALSE(isAffine(sheared, repeated)) << "coordinates past the picture repeat it: SDL's to sample";
  const SDL_FPoint flat[4] = {{10, 10}, {60, 10}, {60, 10}, {10, 10}};
  EXPECT_FALSE(isAffine(flat, uv)) << "a quad of no area";
  const SDL_FPoint nan[4] = {{NAN, 10}, {60, 10}, {60, 0}, {0, 0}};
  EXPECT_FALSE(isAffine(nan, uv));

  struct Format {
    uint32_t format;
    bool known;
  };
  for (Format f : {Format{SDL_PIXELFORMAT_RGB888, true}, Format{SDL_PIXELFORMAT_BGR888, true},
                   Format{SDL_PIXELFORMAT_ARGB8888, true}, Format{SDL_PIXELFORMAT_RGBA32, true},
                   Format{SDL_PIXELFORMAT_RGBA8888, true}, Format{SDL_PIXELFORMAT_RGB565, false},
                   Format{SDL_PIXELFORMAT_ARGB2101010, false}, Format{SDL_PIXELFORMAT_RGB24, false}}) {
    SDL_PixelFormat* pf = SDL_AllocFormat(f.format);
    TexelLayout layout;
    EXPECT_EQ(texelLayoutOf(pf, layout), f.known) << SDL_GetPixelFormatName(f.format);
    if (f.known) {
      EXPECT_EQ(pf->Rmask, 0xFFu << layout.r);
      EXPECT_EQ(pf->Bmask, 0xFFu << layout.b);
      EXPECT_EQ(layout.r + layout.g + layout.b + layout.a, 48) << "alpha takes the byte left over";
    }
    SDL_FreeFormat(pf);
  }
}

TEST(AffineBlit, AQuadOffTheClipDrawsNothing) {
  Surface target(64, 48);
  const std::vector<uint32_t> before = target.all();
  const SDL_Rect clip{8, 8, 40, 30};
  struct Case {
    const char* what;
    AffineQuad q;
  };
  const Case cases[] = {
      {"left of the clip, on the surface", quadOf(nullptr, {{0, 30}, {7.4f, 28}, {7.9f, 12}, {0.5f, 14}})},
      {"above it, turned", quadOf(nullptr, {{20, 7.5f}, {40, 2}, {35, -10}, {15, -4.5f}})},
      {"below and right of it", quadOf(nullptr, {{50, 47}, {63, 47}, {63, 39}, {50, 39}})},
      {"far outside the surface", quadOf(nullptr, {{-5000, 9000}, {-4000, 9000}, {-4000, 8000}, {-5000, 8000}})},
      {"around the clip's corner, outside it", quadOf(nullptr, {{0, 8}, {8, 0}, {0, -8}, {-8, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    affineBlit(target.s, target.layout, clip, c.q);
    EXPECT_EQ(target.all(), before);
  }
}

TEST(AffineBlit, AQuadOnePixelWideCoversOneColumn) {
  // Pixels whose centre lies inside: left and top edges in, right and bottom out.
  struct Case {
    float x0;
    int column;
  };
  for (Case c : {Case{10, 10}, Case{10.5f, 10}, Case{10.49f, 10}, Case{10.51f, 11}}) {
    SCOPED_TRACE("from x = " + std::to_string(c.x0));
    Surface target(32, 32, SDL_PIXELFORMAT_RGB888, {0, 0, 0, 255});
    affineBlit(target.s, target.layout, {0, 0, 32, 32},
               quadOf(nullptr, {{c.x0, 20}, {c.x0 + 1, 20}, {c.x0 + 1, 4}, {c.x0, 4}}, {255, 255, 255, 255}));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const bool lit = target.colour(x, y).r == 255;
        EXPECT_EQ(lit, x == c.column && y >= 4 && y < 20) << "pixel " << x << ", " << y;
      }
  }
}

TEST(AffineBlit, APictureDrawnWithinAClipShowsThereWhatItShowsDrawnWhole) {
  // A redraw of a changed rectangle draws a picture cut at the rectangle's edge: each pixel
  // must take the texel it takes when the picture is drawn whole, wherever the cut lies, or
  // a column of the picture changes between a partial and a whole redraw. Copied and blended.
  Texture picture(240, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 240; ++x)
      picture.setPixel32(x, y, {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13), static_cast<uint8_t>(x * y),
                               static_cast<uint8_t>(x * 29 + y * 3)});
  const int kW = 160, kH = 40;
  Surface probe(kW, kH);
  BlitTexels texels;
  makeBlitTexels(picture, probe.layout, texels);
  struct Case {
    const char* what;
    float x, y, w, h, turn;  // left, top, size in pixels; turn in degrees
  };
  const Case cases[] = {
      {"shrunk to a third, on whole pixels", 3, 2, 80, 13.3333f, 0},
      {"shrunk to a quarter, half a pixel in", 4.5f, 1.5f, 60, 10, 0},
      {"shrunk by 5.5", 2.25f, 3, 240 / 5.5f, 40 / 5.5f, 0},
      {"shrunk to a seventh, a little turned", 20.37f, 10, 240 / 7.0f, 40 / 7.0f, 3},
      {"mirrored, a fifth of its size", 60, 5, -48, 8, 0},
      // 240 texels over 72 pixels: every third pixel's centre falls exactly on a texel's edge,
      // where a coordinate stepped from another first pixel rounds the other way.
      {"shrunk by 10/3 on whole pixels, centres on texel edges", 3, 2, 72, 12, 0},
      {"the same from an odd place", 17, 5, 72, 12, 0},
  };
  // And many more at places and sizes drawn by lot (the same every run).
  std::vector<Case> more(std::begin(cases), std::end(cases));
  uint32_t lot = 7;
  auto f = [&lot] {
    lot = lot * 1664525u + 1013904223u;
    return static_cast<float>(lot >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 400; ++i) {
    float k = 2 + f() * 8;
    more.push_back({"drawn by lot", f() * 40, f() * 20, 240 / k, 40 / k, (i % 3 == 0) ? f() * 10 : 0});
  }
  for (const Case& c : more) {
    SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y) + " width " +
                 std::to_string(c.w) + " turned " + std::to_string(c.turn));
    const double a = c.turn * 3.14159265358979 / 180, cs = std::cos(a), sn = std::sin(a);
    auto corner = [&](float dx, float dy) {
      return SDL_FPoint{static_cast<float>(c.x + dx * cs - dy * sn), static_cast<float>(c.y + dx * sn + dy * cs)};
    };
    const AffineQuad q = quadOf(&texels, {corner(0, c.h), corner(c.w, c.h), corner(c.w, 0), corner(0, 0)}, {255, 255, 255, 255});
    AffineQuad opaque = q;
    opaque.blend = false;
    for (const AffineQuad& drawn : {opaque, q}) {
      Surface whole(kW, kH);
      affineBlit(whole.s, whole.layout, {0, 0, kW, kH}, drawn);
      for (int cut = 0; cut < 80; cut += 3) {
        Surface part(kW, kH);
        affineBlit(part.s, part.layout, {cut, 0, kW - cut, kH}, drawn);
        int wrong = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kH; ++y)
          for (int x = cut; x < kW; ++x)
            if (part.at(x, y) != whole.at(x, y) && wrong++ == 0) firstX = x, firstY = y;
        EXPECT_EQ(wrong, 0) << "cut at x = " << cut << ": first at pixel " << firstX << ", " << firstY;
      }
    }
  }
}

TEST(AffineBlit, HalfATurnShowsThePictureUpsideDown) {
  const Texture picture = numbered(8, 6);
  Surface upright(32, 24), turned(32, 24);
  BlitTexels texels;
  makeBlitTexels(picture, upright.layout, texels);
  const SDL_Rect clip{0, 0, 32, 24};
  // Two pixels a texel, at (4, 4); the same corners named the other way round.
  affineBlit(upright.s, upright.layout, clip, quadOf(&texels, {{4, 16}, {20, 16}, {20, 4}, {4, 4}}));
  affineBlit(turned.s, turned.layout, clip, quadOf(&texels, {{20, 4}, {4, 4}, {4, 16}, {20, 16}}));
  for (int y = 4; y < 16; ++y)
    for (int x = 4; x < 20; ++x) {
      ASSERT_EQ(turned.at(x, y), upright.at(4 + 20 - 1 - x, 4 + 16 - 1 - y)) << "pixel " << x << ", " << y;
      // Upright, each texel lands on its own two-by-two pixels (rows run down the screen).
      const Color32 texel = picture.getPixel32((x - 4) / 2, 5 - (y - 4) / 2);
      const SDL_Color c = upright.colour(x, y);
      ASSERT_EQ(c.r, texel.r) << "pixel " << x << ", " << y;
      ASSERT_EQ(c.g, texel.g) << "pixel " << x << ", " << y;
    }
}

TEST(AffineBlit, QuadsSharingAnEdgeCoverEachPixelOnce) {
  // A turned parallelogram cut in two along a slanting line, each half blended at half alpha
  // over black: a pixel blended twice comes out brighter, one missed stays black.
  Surface target(96, 96, SDL_PIXELFORMAT_RGB888, {0, 0, 0, 255});
  const SDL_FPoint a{12.3f, 70.1f}, b{61.7f, 83.9f}, c{83.2f, 20.6f}, d{33.8f, 6.8f};
  auto mid = [](SDL_FPoint p, SDL_FPoint q, float f) { return SDL_FPoint{p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f}; };
  const SDL_FPoint m0 = mid(a, d, 0.37f), m1 = mid(b, c, 0.61f);
  const SDL_Color half{200, 200, 200, 128};
  affineBlit(target.s, target.layout, {0, 0, 96, 96}, quadOf(nullptr, {a, b, m1, m0}, half));
  affineBlit(target.s, target.layout, {0, 0, 96, 96}, quadOf(nullptr, {m0, m1, c, d}, half));
  const uint8_t once = target.colour(50, 45).r;
  EXPECT_EQ(once, 100) << "200 at half alpha over black";
  int covered = 0;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      const uint8_t v = target.colour(x, y).r;
      ASSERT_TRUE(v == 0 || v == once) << "pixel " << x << ", " << y << " blended twice (" << int{v} << ")";
      covered += v == once;
    }
  // As many pixels as the whole parallelogram covers (its area, give or take its rim).
  const double area = std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x));
  EXPECT_NEAR(covered, area, 0.05 * area) << "the halves leave a gap";
}

TEST(AffineBlit, BlendsAndTintsAsSdlDoes) {
  // The same see-through, tinted picture at its own size over the same background, by SDL's
  // blit and by the blitter: the same pixels, within a level of rounding.
  Texture picture(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      picture.setPixel32(x, y, {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(255 - y * 16), 180, static_cast<uint8_t>(x * 17)});
  const SDL_Color tint{230, 128, 250, 200};
  const SDL_Color background{90, 140, 40, 255};
  Surface bySdl(24, 24, SDL_PIXELFORMAT_RGB888, background), byBlitter(24, 24, SDL_PIXELFORMAT_RGB888, background);
  {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl.s);
    std::vector<Color32> rows;
    copyRegionTopDown(picture, {0, 0, 16, 16}, rows, 1);
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 16, 16);
    SDL_UpdateTexture(tex, nullptr, rows.data(), 16 * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    const SDL_Rect dst{4, 4, 16, 16};
    SDL_RenderCopy(r, tex, nullptr, &dst);
    SDL_RenderFlush(r);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
  }
  BlitTexels texels;
  makeBlitTexels(picture, byBlitter.layout, texels);
  affineBlit(byBlitter.s, byBlitter.layout, {0, 0, 24, 24}, quadOf(&texels, {{4, 20}, {20, 20}, {20, 4}, {4, 4}}, tint));
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const SDL_Color p = bySdl.colour(x, y), q = byBlitter.colour(x, y);
      ASSERT_LE(std::abs(p.r - q.r), 1) << "red at " << x << ", " << y;
      ASSERT_LE(std::abs(p.g - q.g), 1) << "green at " << x << ", " << y;
      ASSERT_LE(std::abs(p.b - q.b), 1) << "blue at " << x << ", " << y;
    }
}

TEST(AffineBlit, DrawsIntoATextureAsOntoTheSurface) {
  // The same turned picture and see-through copy, once onto the renderer's surface and once
  // into a texture the renderer draws into (then copied onto a surface of the same colour).
  const Texture numbers = numbered(8, 6);
  auto picture = std::make_shared<Texture>(numbers);
  for (Color32& c : picture->pixels) c.a = static_cast<uint8_t>(c.r);  // see-through in part
  const SDL_FPoint p[4] = {{20, 50}, {52, 41}, {60, 11}, {28, 20}};
  const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const SDL_Color col{255, 200, 255, 220};
  const SDL_Color background{40, 90, 160, 255};
  std::vector<uint32_t> copy(16 * 8);
  for (size_t i = 0; i < copy.size(); ++i) copy[i] = static_cast<uint32_t>(i * 0x01030507u) | 0x80000000u;
  TexelLayout argb;
  ASSERT_TRUE(texelLayoutOf(static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888), argb));
  auto drawBoth = [&](SDL_Renderer* r, AffineBlitter& blitter) {
    SDL_SetRenderDrawColor(r, background.r, background.g, background.b, 255);
    SDL_RenderClear(r);
    ASSERT_TRUE(blitter.draw(r, picture, 1, p, uv, col, true));
    ASSERT_TRUE(blitter.blendCopy(r, copy.data(), 16 * 4, argb, {0, 0, 16, 8}, {40, 30, 16, 8}));
  };
  Surface direct(64, 64, SDL_PIXELFORMAT_ARGB8888), throughTexture(64, 64, SDL_PIXELFORMAT_ARGB8888);
  {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(direct.s);
    AffineBlitter blitter;
    blitter.setSurface(direct.s);
    drawBoth(r, blitter);
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
  }
  {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(throughTexture.s);
    AffineBlitter blitter;
    blitter.setSurface(throughTexture.s);
    SDL_Texture* layer = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
    ASSERT_NE(layer, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_SetRenderTarget(r, layer), 0) << SDL_GetError();
    drawBoth(r, blitter);
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, layer, nullptr, nullptr);
    SDL_RenderFlush(r);
    SDL_DestroyTexture(layer);
    SDL_DestroyRenderer(r);
  }
  int differing = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const SDL_Color a = direct.colour(x, y), b = throughTexture.colour(x, y);
      differing += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_NE(direct.colour(40, 30).b, background.b) << "the copy was not drawn";
  EXPECT_NE(direct.colour(40, 35).r, background.r) << "the picture was not drawn";
}

// ---- The software renderer with the blitter, against the exact drawing ----

constexpr int kW = 480, kH = 270;  // 25 pixels a world unit

// A picture with soft colours and a round see-through edge, so that the exact drawing's
// placing of texels a little differently shows only at the edge.
SpritePtr softDisc(int size) {
  auto t = Texture::create(size, size);
  const float c = (size - 1) / 2.0f, radius = size * 0.45f, edge = size / 24.0f + 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x - c, y - c);
      const float alpha = std::clamp((radius - d) / edge, 0.0f, 1.0f);
      t->setPixel32(x, y, {static_cast<uint8_t>(60 + 190 * x / size), static_cast<uint8_t>(220 - 150 * y / size),
                           static_cast<uint8_t>(120 + 100 * d / size), static_cast<uint8_t>(alpha * 255)});
    }
  return Sprite::fromTexture(t, 100);
}

SpritePtr backdrop() {
  auto t = Texture::create(96, 54);
  for (int y = 0; y < 54; ++y)
    for (int x = 0; x < 96; ++x) t->setPixel32(x, y, {static_cast<uint8_t>(90 + x), static_cast<uint8_t>(60 + y * 2), 150, 255});
  return Sprite::fromTexture(t, 100);
}

// GH_KEEP_DRAWINGS=folder keeps both pictures of each comparison there, to look at.
void expectLikeTheExactDrawing(const Texture& fast, const Texture& exact, const std::string& name) {
  const Difference d = compareWithExact(fast, exact);
  if (const char* keep = std::getenv("GH_KEEP_DRAWINGS")) {
    savePng(fast, std::string(keep) + "/" + name + "-fast.png");
    savePng(exact, std::string(keep) + "/" + name + "-exact.png");
  }
  EXPECT_LT(d.meanLevels, 1.0) << "the pictures differ beyond rounding";
  EXPECT_LT(d.shareOff, 0.01) << "too many pixels differ beyond rounding (worst by " << d.worstLevels << ")";
}

TEST(SoftwareDrawingQuads, TurnedMirroredShearedAndShrunkPicturesLookAsTheExactDrawingsDo) {
  struct Case {
    const char* what;
    Vec2 at;           // world units from the centre (the screen is 19.2 x 10.8)
    float size;        // world units a side
    int texels;        // of the picture a side
    float degrees;
    Vec2 scale{1, 1};  // negative: mirrored
    Vec2 parentScale{1, 1};  // not uniform under a turn: sheared
    Color col{1, 1, 1, 1};
  };
  // SDL's triangles draw a quad at exactly a quarter turn as an upright copy, the turn of its
  // texture coordinates left out (the picture comes out mirrored across a diagonal): there the
  // exact drawing is taken half a degree off.
  auto exactDegrees = [](float degrees) {
    const float quarters = degrees / 90;
    const bool quarterTurn = std::fabs(quarters - std::round(quarters)) < 1e-4f && std::lround(quarters) % 2 != 0;
    return quarterTurn ? degrees + 0.5f : degrees;
  };
  const Case cases[] = {
      {"turned a little, enlarged", {0, 0}, 5, 64, 14},
      {"a quarter turn", {-4, 1}, 4, 64, 90},
      {"three quarters of a turn", {4, 1}, 4, 64, -90},
      {"half a turn", {3, -1}, 4, 64, 180},
      {"turned the other way, odd angle", {1, 2}, 3.3f, 64, -233},
      {"mirrored", {-2, -2}, 4, 64, 0, {-1, 1}},
      {"mirrored and turned", {2, 1}, 4, 64, 30, {1, -1}},
      {"sheared", {0, 0}, 3, 64, 30, {1, 1}, {1.8f, 0.7f}},
      {"strongly shrunk", {1, 1}, 0.6f, 128, 0},
      {"strongly shrunk and turned", {-3, 2}, 0.5f, 256, 40},
      {"see-through and tinted, turned", {0, -1}, 4, 64, 20, {1, 1}, {1, 1}, {1, 0.6f, 0.4f, 0.55f}},
      {"across the left edge, turned", {-9.6f, 0.5f}, 4, 64, 25},
      {"across the top right corner, turned", {9.6f, 5.4f}, 5, 64, 160},
      {"across the bottom edge, mirrored", {0, -5.4f}, 4, 64, 10, {-1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    Node* canvas = nullptr;
    makeScene(w, canvas);
    addImage(canvas, "backdrop", 0, 0, 19.2f, 10.8f, Color{1, 1, 1, 1}, backdrop());
    Node* parent = canvas->createChild("parent");
    parent->setLocalScale({c.parentScale.x, c.parentScale.y, 1});
    Image* im = addImage(parent, "picture", c.at.x, c.at.y, c.size, c.size, c.col, softDisc(c.texels));
    im->node()->setLocalEuler({0, 0, c.degrees});
    im->node()->setLocalScale({c.scale.x, c.scale.y, 1});
    DrawList list;
    list.build(w);
    Texture fast, exact;
    ASSERT_TRUE(renderOffscreen(list, kW, kH, fast, SoftwareDrawing::Fast));
    im->node()->setLocalEuler({0, 0, exactDegrees(c.degrees)});
    list.build(w);
    ASSERT_TRUE(renderOffscreen(list, kW, kH, exact, SoftwareDrawing::Exact));
    expectLikeTheExactDrawing(fast, exact, std::string("quads-") + c.what);
    // The picture shows: the fast drawing did not leave it out.
    Texture without;
    im->node()->setActive(false);
    list.build(w);
    ASSERT_TRUE(renderOffscreen(list, kW, kH, without, SoftwareDrawing::Fast));
    int x = 0, y = 0;
    EXPECT_GT(worstDifference(fast, without, x, y), 40) << "the picture is missing";
  }
}

TEST(SoftwareDrawingQuads, TurnedTextLooksAsTheExactDrawingDoes) {
  if (findDefaultFont().empty()) GTEST_SKIP() << "the game's font is not installed";
  for (float degrees : {12.0f, -30.0f, 180.0f}) {
    SCOPED_TRACE(std::to_string(degrees) + " degrees");
    World w;
    Node* canvas = nullptr;
    makeScene(w, canvas);
    addImage(canvas, "backdrop", 0, 0, 19.2f, 10.8f, Color{1, 1, 1, 1}, backdrop());
    Node* label = canvas->createChild("label");
    label->setLocalEuler({0, 0, degrees});
    auto* t = label->addComponent<Text>();
    t->text = "Kitchen";
    t->fontSize = 120;
    t->width = 900;
    t->height = 200;
    t->color = Color{1, 0.9f, 0.2f, 0.9f};
    DrawList list;
    list.build(w);
    Texture fast, exact, without;
    ASSERT_TRUE(renderOffscreen(list, kW, kH, fast, SoftwareDrawing::Fast));
    ASSERT_TRUE(renderOffscreen(list, kW, kH, exact, SoftwareDrawing::Exact));
    expectLikeTheExactDrawing(fast, exact, "text-" + std::to_string(static_cast<int>(degrees)));
    label->setActive(false);
    list.build(w);
    ASSERT_TRUE(renderOffscreen(list, kW, kH, without, SoftwareDrawing::Fast));
    int x = 0, y = 0;
    EXPECT_GT(worstDifference(fast, without, x, y), 40) << "the text is missing";
  }
}

TEST(SoftwareDrawingQuads, PartialRedrawsOfTurnedPicturesLookAsTheExactDrawingsDo) {
  World w;
  Node* canvas = nullptr;
  makeScene(w, canvas);
  addImage(canvas, "backdrop", 0, 0, 19.2f, 10.8f, Color{1, 1, 1, 1}, backdrop());
  Image* rays = addImage(canvas, "rays", 0, 2, 6, 6, Color{1, 1, 1, 0.85f}, softDisc(64));
  Image* swing = addImage(canvas, "swing", -5, -2, 3, 3, Color{1, 1, 1, 1}, softDisc(64));
  Image* tiny = addImage(canvas, "tiny", 5, -3, 0.5f, 0.5f, Color{1, 1, 1, 1}, softDisc(256));
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"the rays turn", [&] { rays->node()->setLocalEuler({0, 0, 7}); }},
      {"and turn on", [&] { rays->node()->setLocalEuler({0, 0, 19}); }},
      {"a picture swings across the left edge", [&] {
         swing->node()->setPosition({-9.5f, -2, 0});
         swing->node()->setLocalEuler({0, 0, -35});
       }},
      {"it is mirrored", [&] { swing->node()->setLocalScale({-1, 1, 1}); }},
      {"a tiny picture turns and moves", [&] {
         tiny->node()->setLocalEuler({0, 0, 63});
         tiny->node()->setPosition({5.3f, -3.2f, 0});
       }},
      {"the rays fade and move over the top edge", [&] {
         rays->color = Color{1, 1, 1, 0.4f};
         rays->node()->setPosition({1, 4.5f, 0});
       }},
  };
  KeptTarget kept(kW, kH);
  ASSERT_NE(kept.renderer, nullptr) << SDL_GetError();
  DrawList list;
  list.build(w);
  kept.draw->prepare(list, 0, 0, kW, kH);
  kept.draw->drawAll();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    list.build(w);
    ASSERT_TRUE(kept.draw->prepare(list, 0, 0, kW, kH));
    const double share = kept.draw->drawChanged();
    EXPECT_LT(share, 1) << "the change redrew the whole screen: no partial redraw to check";
    const Texture partly = kept.pixels();
    Texture whole, exact;
    ASSERT_TRUE(renderOffscreen(list, kW, kH, whole, SoftwareDrawing::Fast));
    ASSERT_TRUE(renderOffscreen(list, kW, kH, exact, SoftwareDrawing::Exact));
    int x = 0, y = 0;
    EXPECT_LE(worstDifference(partly, whole, x, y), 2) << "the partial redraw differs from a whole one at " << x << ", " << y;
    expectLikeTheExactDrawing(partly, exact, std::string("partial-") + step.what);
  }
}

}  // namespace
}  // namespace gh
