// The affine blitter: a quad's pixels found row by row from where each row crosses the quad,
// its texels walked in 32.32 fixed point along the row.
#include "engine/backends/sdl/affine_blit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/gfx/texture.h"

namespace gh {

bool texelLayoutOf(const SDL_PixelFormat* f, TexelLayout& out) {
  if (!f || f->BytesPerPixel != 4) return false;
  auto byteAt = [](uint32_t mask, int shift) { return shift % 8 == 0 && shift <= 24 && mask == (0xFFu << shift); };
  if (!byteAt(f->Rmask, f->Rshift) || !byteAt(f->Gmask, f->Gshift) || !byteAt(f->Bmask, f->Bshift)) return false;
  if (f->Rshift == f->Gshift || f->Rshift == f->Bshift || f->Gshift == f->Bshift) return false;
  const int a = 48 - f->Rshift - f->Gshift - f->Bshift;  // the byte left over (0 + 8 + 16 + 24 = 48)
  if (f->Amask != 0 && (!byteAt(f->Amask, f->Ashift) || f->Ashift != a)) return false;
  out = {f->Rshift, f->Gshift, f->Bshift, a};
  return true;
}

void makeBlitTexels(const Texture& t, const TexelLayout& layout, BlitTexels& out) {
  out.w = t.width;
  out.h = t.height;
  out.layout = layout;
  out.px.resize(static_cast<size_t>(std::max(t.width, 0)) * static_cast<size_t>(std::max(t.height, 0)));
  if (t.pixels.size() != out.px.size()) {
    out.w = out.h = 0;
    out.px.clear();
    return;
  }
  for (int y = 0; y < t.height; ++y) {
    const Color32* src = &t.pixels[static_cast<size_t>(t.height - 1 - y) * static_cast<size_t>(t.width)];
    uint32_t* dst = &out.px[static_cast<size_t>(y) * static_cast<size_t>(t.width)];
    for (int x = 0; x < t.width; ++x) {
      const Color32 c = src[x];
      dst[x] = uint32_t{c.r} << layout.r | uint32_t{c.g} << layout.g | uint32_t{c.b} << layout.b | uint32_t{c.a} << layout.a;
    }
  }
}

bool isAffine(const SDL_FPoint p[4], const SDL_FPoint uv[4]) {
  for (int i = 0; i < 4; ++i) {
    if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return false;
    // Coordinates outside the picture (a pattern repeated or scrolled) are SDL's to sample.
    constexpr float kUvSlack = 1e-5f;
    if (!(uv[i].x >= -kUvSlack && uv[i].x <= 1 + kUvSlack && uv[i].y >= -kUvSlack && uv[i].y <= 1 + kUvSlack)) return false;
  }
  // Opposite corners share a midpoint in a parallelogram. The corners come from a float
  // transform of the picture's rectangle: they may be off by float rounding of where they lie.
  const float magnitude = std::max({std::fabs(p[0].x), std::fabs(p[0].y), std::fabs(p[2].x), std::fabs(p[2].y), 1.0f});
  const float slack = 0.01f + magnitude * 1e-5f;
  if (std::fabs(p[0].x + p[2].x - p[1].x - p[3].x) > slack || std::fabs(p[0].y + p[2].y - p[1].y - p[3].y) > slack)
    return false;
  if (std::fabs(uv[0].x + uv[2].x - uv[1].x - uv[3].x) > 1e-5f || std::fabs(uv[0].y + uv[2].y - uv[1].y - uv[3].y) > 1e-5f)
    return false;
  const double area = (static_cast<double>(p[1].x) - p[0].x) * (static_cast<double>(p[3].y) - p[0].y) -
                      (static_cast<double>(p[1].y) - p[0].y) * (static_cast<double>(p[3].x) - p[0].x);
  return std::fabs(area) > 1e-6;
}

namespace {

constexpr uint32_t kLanes = 0x00FF00FFu;

// d + (s - d) * a / 255 in each of the four bytes at once (two at a time, 16 bits apart),
// rounded to the nearest level.
inline uint32_t blendLanes(uint32_t s, uint32_t d, uint32_t a) {
  const uint32_t na = 255 - a;
  uint32_t rb = (s & kLanes) * a + (d & kLanes) * na + 0x00800080u;
  rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
  uint32_t ag = ((s >> 8) & kLanes) * a + ((d >> 8) & kLanes) * na + 0x00800080u;
  ag = (ag + ((ag >> 8) & kLanes)) & ~kLanes;
  return rb | ag;
}

inline uint8_t mul255(int a, int b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// The texels of a run of pixels along a row: 32.32 fixed point, clamped into the picture (a
// centre on the quad's far edge maps onto the picture's edge).
template <typename PixelOp>
void texelRun(uint32_t* dst, int n, int64_t u, int64_t v, int64_t du, int64_t dv, const BlitTexels& t, PixelOp op) {
  const int64_t maxU = t.w - 1, maxV = t.h - 1;
  const uint32_t* px = t.px.data();
  const int64_t w = t.w;
  for (int i = 0; i < n; ++i) {
    const int64_t iu = std::clamp<int64_t>(u >> 32, 0, maxU), iv = std::clamp<int64_t>(v >> 32, 0, maxV);
    dst[i] = op(px[iv * w + iu], dst[i]);
    u += du;
    v += dv;
  }
}

// Where along a row x the quad's parameter f = f0 + fx * x lies in 0..1: narrows [lo, hi].
// A parameter constant along the row (an edge parallel to it) takes the row when it lies on
// the quad's top edge and not when on its bottom edge. False when the row misses.
bool narrow(double f0, double fx, double fy, double& lo, double& hi) {
  if (fx > 0) {
    lo = std::max(lo, -f0 / fx);
    hi = std::min(hi, (1 - f0) / fx);
  } else if (fx < 0) {
    lo = std::max(lo, (1 - f0) / fx);
    hi = std::min(hi, -f0 / fx);
  } else if (fy > 0 ? !(f0 >= 0 && f0 < 1) : !(f0 > 0 && f0 <= 1)) {
    return false;
  }
  return lo < hi;
}

}  // namespace

void affineBlit(SDL_Surface* target, const TexelLayout& layout, const SDL_Rect& clipIn, const AffineQuad& q) {
  if (!target || !target->pixels || target->format->BytesPerPixel != 4) return;
  SDL_Rect whole{0, 0, target->w, target->h}, clip;
  if (!SDL_IntersectRect(&clipIn, &whole, &clip)) return;
  const BlitTexels* tex = q.texels;
  if (tex && (tex->w <= 0 || tex->h <= 0 || tex->px.size() != static_cast<size_t>(tex->w) * static_cast<size_t>(tex->h)))
    return;

  // The quad as p0 + s * e1 + t * e2 for s, t in 0..1 (e1 towards corner 1, e2 towards corner 3).
  const double p0x = q.p[0].x, p0y = q.p[0].y;
  const double e1x = q.p[1].x - p0x, e1y = q.p[1].y - p0y, e2x = q.p[3].x - p0x, e2y = q.p[3].y - p0y;
  const double det = e1x * e2y - e1y * e2x;
  if (!(std::fabs(det) > 1e-9)) return;
  const double dsdx = e2y / det, dsdy = -e2x / det, dtdx = -e1y / det, dtdy = e1x / det;
  // Texel coordinates of the corners, and how they move a pixel right and a pixel down.
  const double tw = tex ? tex->w : 1, th = tex ? tex->h : 1;
  const double u0 = q.uv[0].x * tw, v0 = q.uv[0].y * th;
  const double us = (q.uv[1].x - q.uv[0].x) * tw, vs = (q.uv[1].y - q.uv[0].y) * th;
  const double ut = (q.uv[3].x - q.uv[0].x) * tw, vt = (q.uv[3].y - q.uv[0].y) * th;
  const double dudx = us * dsdx + ut * dtdx, dudy = us * dsdy + ut * dtdy;
  const double dvdx = vs * dsdx + vt * dtdx, dvdy = vs * dsdy + vt * dtdy;

  double ymin = q.p[0].y, ymax = q.p[0].y;
  for (int i = 1; i < 4; ++i) {
    ymin = std::min<double>(ymin, q.p[i].y);
    ymax = std::max<double>(ymax, q.p[i].y);
  }
  const int rowFirst = static_cast<int>(std::max<double>(clip.y, std::floor(ymin)));
  const int rowEnd = static_cast<int>(std::min<double>(clip.y + clip.h, std::ceil(ymax) + 1));

  const TexelLayout& L = layout;
  const uint32_t alphaLane = 0xFFu << L.a;
  const bool tinted = q.col.r != 255 || q.col.g != 255 || q.col.b != 255;
  std::array<uint8_t, 256> alpha{}, red{}, green{}, blue{};
  for (int i = 0; i < 256; ++i) {
    alpha[i] = mul255(i, q.col.a);
    red[i] = mul255(i, q.col.r);
    green[i] = mul255(i, q.col.g);
    blue[i] = mul255(i, q.col.b);
  }
  const uint32_t solid = uint32_t{q.col.r} << L.r | uint32_t{q.col.g} << L.g | uint32_t{q.col.b} << L.b | alphaLane;
  constexpr double kOne = 4294967296.0;  // 1 in 32.32 fixed point
  const int64_t du = std::llround(dudx * kOne), dv = std::llround(dvdx * kOne);

  auto* base = static_cast<uint8_t*>(target->pixels);
  for (int y = rowFirst; y < rowEnd; ++y) {
    const double yc = y + 0.5;
    // s and t at x = 0 of this row's centre line.
    const double s0 = dsdy * (yc - p0y) - dsdx * p0x, t0 = dtdy * (yc - p0y) - dtdx * p0x;
    double lo = -1e18, hi = 1e18;
    if (!narrow(s0, dsdx, dsdy, lo, hi) || !narrow(t0, dtdx, dtdy, lo, hi)) continue;
    // Pixels whose centre x + 0.5 lies in [lo, hi): from ceil(lo - 0.5) to ceil(hi - 0.5).
    const double cx0 = std::clamp(std::ceil(lo - 0.5), static_cast<double>(clip.x), static_cast<double>(clip.x + clip.w));
    const double cx1 = std::clamp(std::ceil(hi - 0.5), static_cast<double>(clip.x), static_cast<double>(clip.x + clip.w));
    const int x0 = static_cast<int>(cx0), n = static_cast<int>(cx1) - x0;
    if (n <= 0) continue;
    uint32_t* dst = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * static_cast<size_t>(target->pitch)) + x0;
    if (!tex) {
      if (q.col.a == 255) std::fill_n(dst, n, solid);
      else
        for (int i = 0; i < n; ++i) dst[i] = blendLanes(solid, dst[i], q.col.a);
      continue;
    }
    const double xc = x0 + 0.5;
    const int64_t u = std::llround((u0 + dudx * (xc - p0x) + dudy * (yc - p0y)) * kOne);
    const int64_t v = std::llround((v0 + dvdx * (xc - p0x) + dvdy * (yc - p0y)) * kOne);
    if (!q.blend && !tinted) {
      texelRun(dst, n, u, v, du, dv, *tex, [](uint32_t s, uint32_t) { return s; });
    } else if (!tinted) {
      texelRun(dst, n, u, v, du, dv, *tex, [&](uint32_t s, uint32_t d) {
        const uint32_t a = alpha[(s >> L.a) & 0xFF];
        if (a == 0) return d;
        if (a == 255) return s | alphaLane;
        return blendLanes(s | alphaLane, d, a);
      });
    } else {
      const bool blend = q.blend;
      texelRun(dst, n, u, v, du, dv, *tex, [&](uint32_t s, uint32_t d) {
        const uint32_t a = blend ? alpha[(s >> L.a) & 0xFF] : 255;
        if (a == 0) return d;
        const uint32_t c = uint32_t{red[(s >> L.r) & 0xFF]} << L.r | uint32_t{green[(s >> L.g) & 0xFF]} << L.g |
                           uint32_t{blue[(s >> L.b) & 0xFF]} << L.b | alphaLane;
        return a == 255 ? c : blendLanes(c, d, a);
      });
    }
  }
}

SDL_Surface* AffineBlitter::target(SDL_Renderer* renderer) const {
  if (SDL_Window* window = SDL_RenderGetWindow(renderer)) return SDL_GetWindowSurface(window);
  return surface_;
}

const BlitTexels* AffineBlitter::texelsOf(const std::shared_ptr<Texture>& picture, uint64_t content,
                                          const TexelLayout& layout) {
  // Copies of pictures that are gone are dropped now and then.
  if (++drawsSinceSweep_ >= 512) {
    drawsSinceSweep_ = 0;
    std::erase_if(cache_, [](const auto& entry) { return entry.second.owner.expired(); });
  }
  Cached& c = cache_[picture.get()];
  if (c.owner.lock() != picture || c.content != content || !(c.texels.layout == layout) || c.texels.px.empty()) {
    makeBlitTexels(*picture, layout, c.texels);
    c.owner = picture;
    c.content = content;
  }
  return c.texels.px.empty() ? nullptr : &c.texels;
}

bool AffineBlitter::draw(SDL_Renderer* renderer, const std::shared_ptr<Texture>& picture, uint64_t content,
                         const SDL_FPoint p[4], const SDL_FPoint uv[4], SDL_Color col, bool blend) {
  if (!renderer || !isAffine(p, uv)) return false;
  SDL_Surface* surface = target(renderer);
  TexelLayout layout;
  if (!surface || !texelLayoutOf(surface->format, layout)) return false;
  // The renderer's coordinates must be the surface's pixels.
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  int logicalW = 0, logicalH = 0, outW = 0, outH = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) return false;
  if (scaleX != 1 || scaleY != 1 || logicalW != 0 || logicalH != 0 || viewport.x != 0 || viewport.y != 0 ||
      outW != surface->w || outH != surface->h)
    return false;
  SDL_Rect clip{0, 0, viewport.w, viewport.h};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect set{};
    SDL_RenderGetClipRect(renderer, &set);
    if (!SDL_IntersectRect(&set, &clip, &clip)) return true;  // nothing of it can show
  }
  const BlitTexels* texels = nullptr;
  if (picture) {
    texels = texelsOf(picture, content, layout);
    if (!texels) return false;
  }
  // What SDL still holds queued goes first: it lies under this quad.
  SDL_RenderFlush(renderer);
  const bool lock = SDL_MUSTLOCK(surface);
  if (lock && SDL_LockSurface(surface) != 0) return false;
  AffineQuad q;
  q.texels = texels;
  std::copy_n(p, 4, q.p);
  std::copy_n(uv, 4, q.uv);
  q.col = col;
  q.blend = blend;
  affineBlit(surface, layout, clip, q);
  if (lock) SDL_UnlockSurface(surface);
  return true;
}

}  // namespace gh
