// The affine blitter: a quad's pixels found row by row from where each row crosses the quad,
// its texels walked in 32.32 fixed point along the row.
#include "engine/backends/sdl/affine_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/gfx/texture.h"

namespace gh {

bool texelLayoutOf(uint32_t format, TexelLayout& out) {
  SDL_PixelFormat* f = SDL_AllocFormat(format);
  if (!f) return false;
  const bool known = texelLayoutOf(f, out);
  SDL_FreeFormat(f);
  return known;
}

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

std::shared_ptr<Texture> pictureOfSurface(SDL_Surface* surface) {
  if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  auto t = std::make_shared<Texture>(rgba->w, rgba->h);
  const bool lock = SDL_MUSTLOCK(rgba);
  if (!lock || SDL_LockSurface(rgba) == 0) {
    static_assert(sizeof(Color32) == 4);
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(&t->pixels[static_cast<size_t>(rgba->h - 1 - y) * static_cast<size_t>(rgba->w)],
                  static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                  static_cast<size_t>(rgba->w) * 4);
    if (lock) SDL_UnlockSurface(rgba);
  } else {
    t = nullptr;
  }
  SDL_FreeSurface(rgba);
  return t;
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

// x / 255 rounded down, for x up to 255 * 255. The arithmetic is SDL's own blenders': colour
// and alpha modulated and the colour premultiplied by alpha, each rounded down, then added to
// what is there times the rest of alpha, so that pictures look as they do through SDL.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// How a run of texels lands on the target: modulated by the quad's colour (tint per byte of
// the pixel word, the alpha byte's factor 255), then blended over what is there with the
// texel's alpha times the quad's, or copied.
struct Combine {
  bool blend = true;
  bool tinted = false;
  int alphaShift = 24;
  uint32_t alphaLane = 0xFF000000u;
  uint32_t alpha = 255;      // the quad's alpha
  uint32_t tint[4] = {255, 255, 255, 255};  // by byte of the pixel word
};

inline uint32_t combineOne(uint32_t s, uint32_t d, const Combine& c) {
  const uint32_t a = c.blend ? div255(((s >> c.alphaShift) & 0xFF) * c.alpha) : 255;
  if (a == 0) return d;
  if (c.tinted) {
    uint32_t t = 0;
    for (int k = 0; k < 4; ++k) t |= div255(((s >> (8 * k)) & 0xFF) * c.tint[k]) << (8 * k);
    s = t;
  }
  s |= c.alphaLane;
  if (a == 255) return s;
  uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    const uint32_t sk = (s >> (8 * k)) & 0xFF, dk = (d >> (8 * k)) & 0xFF;
    out |= (div255(sk * a) + div255(dk * (255 - a))) << (8 * k);
  }
  return out;
}

#if defined(__SSE2__)
inline __m128i div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

// dst[i] = combineOne(src[i], dst[i]) for a run, four pixels at a time where SSE2 is there.
void combineRun(uint32_t* dst, const uint32_t* src, int n, const Combine& c) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), ff16 = _mm_set1_epi16(255), ff32 = _mm_set1_epi32(255);
  const __m128i alphaLane = _mm_set1_epi32(static_cast<int>(c.alphaLane));
  const __m128i shift = _mm_cvtsi32_si128(c.alphaShift);
  const __m128i quadAlpha = _mm_set1_epi32(static_cast<int>(c.alpha));
  const __m128i tint = _mm_setr_epi16(static_cast<short>(c.tint[0]), static_cast<short>(c.tint[1]),
                                      static_cast<short>(c.tint[2]), static_cast<short>(c.tint[3]),
                                      static_cast<short>(c.tint[0]), static_cast<short>(c.tint[1]),
                                      static_cast<short>(c.tint[2]), static_cast<short>(c.tint[3]));
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i a = ff32;  // one alpha in the low half of each pixel's 32 bits
    if (c.blend) {
      a = _mm_and_si128(_mm_srl_epi32(s, shift), ff32);
      if (c.alpha != 255) a = div255x8(_mm_mullo_epi16(a, quadAlpha));
      const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero));
      if (clear == 0xFFFF) continue;  // four see-through texels
      if (!c.tinted && clear == 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(a, ff32)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(s, alphaLane));
        continue;
      }
    }
    s = _mm_or_si128(s, alphaLane);
    __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
    if (c.tinted) {
      sLo = div255x8(_mm_mullo_epi16(sLo, tint));
      sHi = div255x8(_mm_mullo_epi16(sHi, tint));
    }
    if (!c.blend) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(sLo, sHi));
      continue;
    }
    const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
    const __m128i lo = _mm_add_epi16(div255x8(_mm_mullo_epi16(sLo, aLo)), div255x8(_mm_mullo_epi16(dLo, _mm_sub_epi16(ff16, aLo))));
    const __m128i hi = _mm_add_epi16(div255x8(_mm_mullo_epi16(sHi, aHi)), div255x8(_mm_mullo_epi16(dHi, _mm_sub_epi16(ff16, aHi))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) dst[i] = combineOne(src[i], dst[i], c);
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
  // Upright (mirrored or not): a row reads one row of texels, the same columns every row.
  const bool upright = dvdx == 0 && dudy == 0;

  double ymin = q.p[0].y, ymax = q.p[0].y;
  for (int i = 1; i < 4; ++i) {
    ymin = std::min<double>(ymin, q.p[i].y);
    ymax = std::max<double>(ymax, q.p[i].y);
  }
  const int rowFirst = static_cast<int>(std::max<double>(clip.y, std::floor(ymin)));
  const int rowEnd = static_cast<int>(std::min<double>(clip.y + clip.h, std::ceil(ymax) + 1));

  Combine c;
  c.blend = q.blend || !tex;
  c.alphaShift = layout.a;
  c.alphaLane = 0xFFu << layout.a;
  c.alpha = q.col.a;
  c.tinted = tex && (q.col.r != 255 || q.col.g != 255 || q.col.b != 255);
  c.tint[layout.r / 8] = q.col.r;
  c.tint[layout.g / 8] = q.col.g;
  c.tint[layout.b / 8] = q.col.b;
  c.tint[layout.a / 8] = 255;
  constexpr int kRun = 256;
  uint32_t run[kRun];
  if (!tex) {
    const uint32_t solid = uint32_t{q.col.r} << layout.r | uint32_t{q.col.g} << layout.g | uint32_t{q.col.b} << layout.b | c.alphaLane;
    std::fill_n(run, kRun, solid);
  }
  const bool copy = tex && !c.blend && !c.tinted;
  constexpr double kOne = 4294967296.0;  // 1 in 32.32 fixed point
  const int64_t du = std::llround(dudx * kOne), dv = std::llround(dvdx * kOne);
  const int64_t maxU = tex ? tex->w - 1 : 0, maxV = tex ? tex->h - 1 : 0;
  std::vector<int32_t> columns;  // upright: the texel column of each pixel of the span
  int columnsX = 0;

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
      for (int i = 0; i < n; i += kRun) combineRun(dst + i, run, std::min(kRun, n - i), c);
      continue;
    }
    // The coordinates start at the row's first pixel inside the quad, before the clip, and
    // step from there: a pixel takes the same texel whether the row is drawn whole or cut by a
    // clip (a rectangle redrawn in part), even where its centre falls on a texel's edge.
    const double first = std::ceil(lo - 0.5);
    const double start = x0 - first < 1e6 ? first : x0;
    const double xc = start + 0.5;
    const int64_t skipped = x0 - static_cast<int64_t>(start);
    int64_t u = std::llround((u0 + dudx * (xc - p0x) + dudy * (yc - p0y)) * kOne) + du * skipped;
    int64_t v = std::llround((v0 + dvdx * (xc - p0x) + dvdy * (yc - p0y)) * kOne) + dv * skipped;
    if (upright) {
      if (columns.empty() || columnsX != x0 || static_cast<int>(columns.size()) < n) {
        columns.resize(static_cast<size_t>(n));
        columnsX = x0;
        for (int i = 0; i < n; ++i, u += du) columns[static_cast<size_t>(i)] = static_cast<int32_t>(std::clamp<int64_t>(u >> 32, 0, maxU));
      }
      const uint32_t* row = &tex->px[static_cast<size_t>(std::clamp<int64_t>(v >> 32, 0, maxV)) * static_cast<size_t>(tex->w)];
      if (copy) {
        for (int i = 0; i < n; ++i) dst[i] = row[columns[static_cast<size_t>(i)]];
        continue;
      }
      for (int i0 = 0; i0 < n; i0 += kRun) {
        const int m = std::min(kRun, n - i0);
        for (int i = 0; i < m; ++i) run[i] = row[columns[static_cast<size_t>(i0 + i)]];
        combineRun(dst + i0, run, m, c);
      }
      continue;
    }
    const uint32_t* px = tex->px.data();
    const int64_t w = tex->w;
    for (int i0 = 0; i0 < n; i0 += kRun) {
      const int m = std::min(kRun, n - i0);
      uint32_t* out = copy ? dst + i0 : run;
      // The coordinates move in a straight line: when both ends of the run lie inside the
      // picture, so does all of it, and only runs touching its edge need clamping.
      const int64_t uEnd = u + du * (m - 1), vEnd = v + dv * (m - 1);
      auto inside = [](int64_t a, int64_t max) { return a >= 0 && (a >> 32) <= max; };
      if (inside(u, maxU) && inside(uEnd, maxU) && inside(v, maxV) && inside(vEnd, maxV)) {
        for (int i = 0; i < m; ++i, u += du, v += dv) out[i] = px[(v >> 32) * w + (u >> 32)];
      } else {
        for (int i = 0; i < m; ++i, u += du, v += dv)
          out[i] = px[std::clamp<int64_t>(v >> 32, 0, maxV) * w + std::clamp<int64_t>(u >> 32, 0, maxU)];
      }
      if (!copy) combineRun(dst + i0, run, m, c);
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

bool AffineBlitter::open(SDL_Renderer* renderer, Writable& w) {
  w = Writable{};
  if (!renderer) return false;
  // What the renderer draws into: the window's or memory surface, or a texture it composes a
  // layer in (whose pixels only SDL reaches).
  uint32_t format = 0;
  int targetW = 0, targetH = 0;
  w.texture = SDL_GetRenderTarget(renderer);
  if (w.texture) {
    if (SDL_QueryTexture(w.texture, &format, nullptr, &targetW, &targetH) != 0) return false;
  } else {
    w.surface = target(renderer);
    int outW = 0, outH = 0;
    if (!w.surface || SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0 || outW != w.surface->w || outH != w.surface->h)
      return false;
    format = w.surface->format->format;
    targetW = w.surface->w;
    targetH = w.surface->h;
  }
  if (!texelLayoutOf(format, w.layout)) return false;
  w.format = format;
  // The renderer's coordinates must be the target's pixels. (SDL reports a texture it draws
  // into as the logical size.)
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  const bool logical = (logicalW != 0 || logicalH != 0) && !(logicalW == targetW && logicalH == targetH);
  if (scaleX != 1 || scaleY != 1 || logical || viewport.x != 0 || viewport.y != 0) return false;
  w.clip = {0, 0, std::min(viewport.w, targetW), std::min(viewport.h, targetH)};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect set{};
    SDL_RenderGetClipRect(renderer, &set);
    if (!SDL_IntersectRect(&set, &w.clip, &w.clip)) w.clip = {0, 0, 0, 0};  // nothing of it can show
  }
  return true;
}

bool AffineBlitter::begin(SDL_Renderer* renderer, const SDL_Rect& area, Writable& w) {
  // What SDL still holds queued goes first: it lies under what is drawn now.
  SDL_RenderFlush(renderer);
  if (w.surface) {
    w.locked = SDL_MUSTLOCK(w.surface);
    return !w.locked || SDL_LockSurface(w.surface) == 0;
  }
  // Into a texture: the pixels under `area`, read into memory, drawn on there and written back.
  if (!SDL_IntersectRect(&area, &w.clip, &w.region)) {
    w.clip = {0, 0, 0, 0};
    return true;
  }
  const int pitch = w.region.w * 4;
  scratch_.resize(static_cast<size_t>(w.region.w) * static_cast<size_t>(w.region.h));
  if (SDL_RenderReadPixels(renderer, &w.region, w.format, scratch_.data(), pitch) != 0) return false;
  w.surface = SDL_CreateRGBSurfaceWithFormatFrom(scratch_.data(), w.region.w, w.region.h, 32, pitch, w.format);
  if (!w.surface) return false;
  w.clip = {w.clip.x - w.region.x, w.clip.y - w.region.y, w.clip.w, w.clip.h};
  SDL_Rect inside{0, 0, w.region.w, w.region.h};
  if (!SDL_IntersectRect(&w.clip, &inside, &w.clip)) w.clip = {0, 0, 0, 0};
  w.originX = w.region.x;
  w.originY = w.region.y;
  return true;
}

bool AffineBlitter::end(Writable& w) {
  if (!w.texture) {
    if (w.locked) SDL_UnlockSurface(w.surface);
    return true;
  }
  if (!w.surface) return true;
  SDL_FreeSurface(w.surface);
  w.surface = nullptr;
  return SDL_UpdateTexture(w.texture, &w.region, scratch_.data(), w.region.w * 4) == 0;
}

bool AffineBlitter::draw(SDL_Renderer* renderer, const std::shared_ptr<Texture>& picture, uint64_t content,
                         const SDL_FPoint p[4], const SDL_FPoint uv[4], SDL_Color col, bool blend) {
  if (!renderer || !isAffine(p, uv)) return false;
  Writable w;
  if (!open(renderer, w)) return false;
  if (SDL_RectEmpty(&w.clip)) return true;
  const BlitTexels* texels = nullptr;
  if (picture) {
    texels = texelsOf(picture, content, w.layout);
    if (!texels) return false;
  }
  AffineQuad q;
  q.texels = texels;
  std::copy_n(p, 4, q.p);
  std::copy_n(uv, 4, q.uv);
  // An upright quad (mirrored or not) covers whole pixels, as SDL's blits of the others do:
  // its corners go to the nearest pixel corner.
  auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
  if (same(p[0].y, p[1].y) && same(p[2].y, p[3].y) && same(p[0].x, p[3].x) && same(p[1].x, p[2].x))
    for (SDL_FPoint& corner : q.p) corner = {std::round(corner.x), std::round(corner.y)};
  q.col = col;
  q.blend = blend;
  // The pixels it may touch (a pixel of margin each way).
  float x0 = q.p[0].x, x1 = x0, y0 = q.p[0].y, y1 = y0;
  for (const SDL_FPoint& c : q.p) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
  const int ax0 = pixel(std::floor(x0) - 1), ay0 = pixel(std::floor(y0) - 1);
  const SDL_Rect area{ax0, ay0, pixel(std::ceil(x1) + 1) - ax0, pixel(std::ceil(y1) + 1) - ay0};
  if (!begin(renderer, area, w)) return false;
  for (SDL_FPoint& c : q.p) c = {c.x - static_cast<float>(w.originX), c.y - static_cast<float>(w.originY)};
  if (!SDL_RectEmpty(&w.clip)) affineBlit(w.surface, w.layout, w.clip, q);
  return end(w);
}

bool AffineBlitter::blendCopy(SDL_Renderer* renderer, const void* pixels, int pitch, const TexelLayout& layout,
                              const SDL_Rect& src, const SDL_Rect& dst) {
  if (!pixels || src.w != dst.w || src.h != dst.h) return false;
  Writable w;
  if (!open(renderer, w) || !(w.layout == layout)) return false;
  if (SDL_RectEmpty(&w.clip)) return true;
  if (!begin(renderer, dst, w)) return false;
  const SDL_Rect at{dst.x - w.originX, dst.y - w.originY, dst.w, dst.h};
  SDL_Rect shown;
  if (SDL_IntersectRect(&at, &w.clip, &shown)) {
    Combine c;
    c.alphaShift = layout.a;
    c.alphaLane = 0xFFu << layout.a;
    for (int y = 0; y < shown.h; ++y) {
      const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                           static_cast<ptrdiff_t>(src.y + shown.y - at.y + y) * pitch) +
                         (src.x + shown.x - at.x);
      auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(w.surface->pixels) +
                                             static_cast<ptrdiff_t>(shown.y + y) * w.surface->pitch) +
                 shown.x;
      combineRun(to, from, shown.w, c);
    }
  }
  return end(w);
}

}  // namespace gh
