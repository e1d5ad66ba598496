// Drawing the draw list with SDL_RenderGeometry and SDL_ttf.
#include "engine/backends/sdl/sdl_draw.h"

#include "engine/backends/sdl/affine_blit.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/components/camera.h"
#include "engine/components/draw_list.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/gfx/font.h"
#include "engine/gfx/texture.h"

namespace gh {

std::string findDefaultFont() {
  const char* candidates[] = {
      "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
      "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
      "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf",
  };
  for (auto c : candidates)
    if (std::filesystem::exists(c)) return c;
  return {};
}

namespace {

struct CachedTexture {
  std::weak_ptr<Texture> owner;
  SDL_Texture* tex = nullptr;
  uint64_t version = 0;
  bool point = false;
  int w = 0, h = 0;  // size of the SDL texture (the picture's, times the software copy factor)
  uint32_t format = 0;  // SDL pixel format of the SDL texture
  bool opaque = false;  // no texel of the picture is see-through
  uint64_t content = 0;  // changes with every upload: what the frame comparison sees
  // On the fast software drawing the texture is a streaming one whose pixels can be read, in
  // this layout, for the affine blitter's blended copies.
  TexelLayout layout;
  bool layoutKnown = false;
  // The software renderer's fast drawing blits pictures as they are; its triangles take a copy
  // with each texel repeated (made when a triangle first needs it, renewed when stale).
  SDL_Texture* copy = nullptr;
  int copyFactor = 1;
  uint64_t copyVersion = 0;
  // Copies of the picture at the sizes it is shown at (see ScaledCopy), the last used first.
  std::vector<struct ScaledCopy> scaled;
};

// SDL's software renderer copies a picture at its own size several times faster than it
// stretches one (a stretched blended copy costs about five times a plain one), and at any
// window size but the art's own nearly every picture is shown scaled. A picture shown at
// another size gets a copy resampled to that size (nearest texel, as the stretch samples) and
// is drawn by plain copies from it; resampling costs less than one stretched blended copy, so
// a picture that changes size every frame (one pulsing) is no worse off. The copy depends on
// the size alone, never on what was drawn before, so a picture redrawn in part matches one
// drawn whole.
struct ScaledCopy {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;       // the size of the whole picture resampled
  SDL_Rect part{};        // the part of it in the copy: what showed, rounded out to blocks
  int capW = 0, capH = 0;  // the SDL texture's size (it may be larger than the part: reused)
  SDL_Color tint{255, 255, 255, 255};  // colour and alpha multiplied into the copy
  uint32_t format = 0;
  TexelLayout layout;  // of format, when the affine blitter knows it (layoutKnown)
  bool layoutKnown = false;
  uint64_t version = 0;   // the picture's version it was made from
  uint64_t content = 0;   // content id, as an upload's
  uint64_t lastUsed = 0;  // frame
};

// SDL's software renderer maps texture coordinates 0..1 of a triangle onto texels 0..N-1
// (whole texels at the corners), so the last column and row of a picture all but vanish and
// the rest stretches by N/(N-1): a 2 x 2 picture shows one texel. Uploading small pictures
// with each texel repeated k times makes that error 1/k of a texel. Blits need no copy: only
// pictures drawn turned, mirrored or much shrunk get one.
int softwareCopyFactor(int w, int h) {
  constexpr int kTargetTexels = 1024;  // copies are made up to about this size
  constexpr int kMaxFactor = 16;
  int longest = std::max(w, h);
  return std::clamp(kTargetTexels / std::max(longest, 1), 1, kMaxFactor);
}

struct TextKey {
  std::string file;
  int px;
  std::string text;
  int wrap;
  int align;  // 0 left, 1 centre, 2 right: how wrapped lines sit against each other
  bool operator<(const TextKey& o) const {
    return std::tie(px, wrap, align, text, file) < std::tie(o.px, o.wrap, o.align, o.text, o.file);
  }
};

struct CachedText {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
  uint64_t lastUsed = 0;
  uint64_t content = 0;
  std::shared_ptr<Texture> picture;  // its pixels, for the affine blitter (fast software drawing)
};

SDL_Color toSdl(Color c) {
  auto q = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// One thing to draw, resolved into the target's pixels: a fill of a rectangle or a quad.
struct Prim {
  SDL_Texture* tex = nullptr;  // null: a plain colour
  CachedTexture* cached = nullptr;  // the picture's upload (null for text and plain colours)
  uint64_t content = 0;        // the texture's content id (changes whenever its pixels do)
  bool fill = false;           // the camera's clear: an opaque rectangle (bounds) of col
  bool opaque = false;         // the texture has no transparent texel
  SDL_FPoint p[4]{};           // bottom-left, bottom-right, top-right, top-left
  SDL_FPoint uv[4]{};
  SDL_Color col{};
  SDL_Rect bounds{};           // the pixels it may touch, inside the viewport
  uint64_t key = 0;            // all of the above that shows, hashed
  // Drawn as a blit (software renderer): blitTex's src rectangle onto dst, both in whole
  // pixels and cut to the viewport; a plain colour fills dst. The key then hashes these, so
  // a move smaller than a pixel that leaves the pixels as they were is no change.
  bool blit = false;
  SDL_Texture* blitTex = nullptr;
  bool readable = false;  // blitTex's pixels can be read (a streaming texture), laid out so:
  TexelLayout layout;
  SDL_Rect src{}, dst{};
  bool blend = true;
};

uint64_t hashBytes(uint64_t h, const void* data, size_t n) {
  const auto* b = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= b[i];
    h *= 1099511628211ull;
  }
  return h;
}

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r;
  SDL_UnionRect(&a, &b, &r);
  return r;
}

long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// Changed rectangles merged into a few: two merge when they touch or when their union wastes
// little; past a few dozen everything is one rectangle.
void mergeRects(std::vector<SDL_Rect>& rects) {
  constexpr int kMaxRects = 24;
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
        SDL_Rect u = unite(rects[i], rects[j]);
        SDL_Rect grown{rects[i].x - 8, rects[i].y - 8, rects[i].w + 16, rects[i].h + 16};
        bool close = overlaps(grown, rects[j]);
        if (close || area(u) <= (area(rects[i]) + area(rects[j])) * 5 / 4 ||
            static_cast<int>(rects.size()) > kMaxRects) {
          rects[i] = u;
          rects.erase(rects.begin() + static_cast<long>(j));
          merged = true;
        }
      }
  }
}

}  // namespace

struct SdlDraw::Impl {
  SDL_Renderer* r = nullptr;
  std::string defaultFont;
  std::unordered_map<const Texture*, CachedTexture> textures;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  std::map<TextKey, CachedText> texts;
  uint64_t frame = 0;
  uint64_t nextContent = 1;  // content ids of uploads
  bool ttfOk = false;
  bool software = false;  // SDL's software renderer: blits, texel copies and tiles
  bool exact = false;     // software drawing without the fast paths (the reference)
  uint32_t targetFormat = 0;
  SDL_Rect clip{0, 0, 0, 0};  // the viewport being drawn, in the renderer's coordinates
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  std::vector<Color32> staging;  // pixels on their way to an SDL texture
  std::vector<uint8_t> converted;
  std::vector<int> scratchColumns;
  std::vector<uint32_t> scratchPixels;
  std::vector<Prim> prims, lastPrims;
  SDL_Rect lastViewport{0, 0, -1, -1};
  bool lastValid = false;
  static constexpr uint64_t kScaledCopyFrames = 120;  // a size unused this long loses its copy
  AffineBlitter affine;  // turned, mirrored and much shrunk quads on the software renderer
  std::unordered_map<SDL_Texture*, std::shared_ptr<Texture>> textPictures;  // text's pixels, for it

  ~Impl() {
    dropBase();
    for (auto& [k, t] : textures) {
      if (t.tex) SDL_DestroyTexture(t.tex);
      if (t.copy) SDL_DestroyTexture(t.copy);
      dropScaledCopies(t);
    }
    for (auto& [k, t] : texts)
      if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, f] : fonts)
      if (f) TTF_CloseFont(f);
    if (ttfOk) TTF_Quit();
  }

  // Pixels of the staging buffer (RGBA32, rows top-down) into a region of the texture, in the
  // texture's own format.
  void updateTexture(CachedTexture& c, const SDL_Rect* dst, int w, int h) {
    if (c.format == SDL_PIXELFORMAT_RGBA32) {
      SDL_UpdateTexture(c.tex, dst, staging.data(), w * 4);
      return;
    }
    converted.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, staging.data(), w * 4, c.format, converted.data(), w * 4);
    SDL_UpdateTexture(c.tex, dst, converted.data(), w * 4);
  }

  // The affine blitter's layout of an SDL format, looked up once per format: copies of pictures
  // that change size are made every frame.
  std::map<uint32_t, std::pair<bool, TexelLayout>> layouts;
  bool layoutOfFormat(uint32_t format, TexelLayout& out) {
    auto it = layouts.find(format);
    if (it == layouts.end()) {
      std::pair<bool, TexelLayout> entry{false, {}};
      if (SDL_PixelFormat* described = SDL_AllocFormat(format)) {
        entry.first = texelLayoutOf(described, entry.second);
        SDL_FreeFormat(described);
      }
      it = layouts.emplace(format, entry).first;
    }
    out = it->second.second;
    return it->second.first;
  }

  // The format of pictures with see-through texels: on the fast software drawing the one
  // whose colour channels sit where the target's do, which SDL blends fastest.
  uint32_t blendedFormat() const {
    if (!software || exact) return SDL_PIXELFORMAT_RGBA32;
    if (targetFormat == SDL_PIXELFORMAT_RGB888 || targetFormat == SDL_PIXELFORMAT_ARGB8888)
      return SDL_PIXELFORMAT_ARGB8888;
    if (targetFormat == SDL_PIXELFORMAT_BGR888 || targetFormat == SDL_PIXELFORMAT_ABGR8888)
      return SDL_PIXELFORMAT_ABGR8888;
    return SDL_PIXELFORMAT_RGBA32;
  }

  static bool allOpaque(const Texture& t) {
    for (const Color32& p : t.pixels)
      if (p.a != 255) return false;
    return true;
  }

  CachedTexture* upload(const TexturePtr& t) {
    if (!t || t->width <= 0 || t->height <= 0) return nullptr;
    if (t->pixels.size() != static_cast<size_t>(t->width) * static_cast<size_t>(t->height)) return nullptr;
    auto& c = textures[t.get()];
    if (c.tex && c.version == t->version && !c.owner.expired() && c.point == t->pointFilter) return &c;
    // The exact drawing keeps today's triangles-only way: every picture as its enlarged copy.
    int k = software && exact ? softwareCopyFactor(t->width, t->height) : 1;
    int tw = t->width * k, th = t->height * k;
    c.copyFactor = software && !exact ? softwareCopyFactor(t->width, t->height) : 1;
    // A texture of another owner, or one that changed size, gets a new SDL texture.
    if (c.tex && (c.owner.expired() || c.owner.lock() != t || c.w != tw || c.h != th)) {
      SDL_DestroyTexture(c.tex);
      c.tex = nullptr;
      if (c.copy) SDL_DestroyTexture(c.copy);
      c.copy = nullptr;
      dropScaledCopies(c);
    }
    // Only regions changed since the upload (a painted stroke): upload just those texels,
    // unless they make a picture kept opaque see-through.
    PixelRect changed;
    if (c.tex && c.point == t->pointFilter && t->changedSince(c.version, changed)) {
      copyRegionTopDown(*t, changed, staging, k);
      bool stillOpaque = !c.opaque || std::all_of(staging.begin(), staging.end(), [](Color32 p) { return p.a == 255; });
      if (stillOpaque) {
        SDL_Rect dst{changed.x * k, (t->height - changed.y - changed.h) * k, changed.w * k, changed.h * k};
        if (!changed.empty()) updateTexture(c, &dst, dst.w, dst.h);
        c.version = t->version;
        c.content = nextContent++;
        return &c;
      }
    }
    // Pictures without a transparent texel are kept in the target's format on the software
    // renderer, so that drawing them is a plain copy.
    bool opaque = allOpaque(*t);
    uint32_t format = software && !exact && opaque && targetFormat ? targetFormat : blendedFormat();
    if (c.tex && (c.format != format || c.opaque != opaque)) {
      SDL_DestroyTexture(c.tex);
      c.tex = nullptr;
      if (c.copy) SDL_DestroyTexture(c.copy);
      c.copy = nullptr;
      dropScaledCopies(c);
    }
    if (!c.tex) {
      const bool readable = software && !exact;
      c.tex = SDL_CreateTexture(r, format, readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, tw, th);
      if (!c.tex) {
        logOnce("sdl-tex-fail", LogLevel::Error, std::string("cannot create a texture: ") + SDL_GetError());
        return nullptr;
      }
      SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
      c.w = tw;
      c.h = th;
      c.format = format;
      c.layoutKnown = readable && layoutOfFormat(format, c.layout);
    }
    c.opaque = opaque;
    // Our rows run bottom-up, SDL's top-down.
    copyRegionTopDown(*t, {0, 0, t->width, t->height}, staging, k);
    updateTexture(c, nullptr, tw, th);
    // SDL's software renderer samples triangles at the nearest texel whatever the mode; its
    // blits take the same nearest texels.
    SDL_SetTextureScaleMode(c.tex, t->pointFilter || software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    c.owner = t;
    c.version = t->version;
    c.point = t->pointFilter;
    c.content = nextContent++;
    return &c;
  }

  // The texture a triangle of the fast software drawing samples: the picture's copy with its
  // texels repeated, when it has one.
  SDL_Texture* triangleTexture(CachedTexture& c) {
    if (c.copyFactor <= 1) return c.tex;
    TexturePtr t = c.owner.lock();
    if (!t) return c.tex;
    if (c.copy && c.copyVersion == c.version) return c.copy;
    const int k = c.copyFactor, tw = t->width * k, th = t->height * k;
    if (!c.copy) {
      c.copy = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th);
      if (!c.copy) return c.tex;
      SDL_SetTextureScaleMode(c.copy, SDL_ScaleModeNearest);
    }
    copyRegionTopDown(*t, {0, 0, t->width, t->height}, staging, k);
    SDL_UpdateTexture(c.copy, nullptr, staging.data(), tw * 4);
    c.copyVersion = c.version;
    return c.copy;
  }

  static void dropScaledCopies(CachedTexture& c) {
    for (ScaledCopy& s : c.scaled)
      if (s.tex) SDL_DestroyTexture(s.tex);
    c.scaled.clear();
  }

  void dropDeadTextures() {
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.owner.expired()) {
        if (it->second.tex) SDL_DestroyTexture(it->second.tex);
        if (it->second.copy) SDL_DestroyTexture(it->second.copy);
        dropScaledCopies(it->second);
        it = textures.erase(it);
      } else {
        // Sizes not shown for a couple of seconds go.
        auto& v = it->second.scaled;
        for (auto s = v.begin(); s != v.end();) {
          if (frame - s->lastUsed > kScaledCopyFrames) {
            SDL_DestroyTexture(s->tex);
            s = v.erase(s);
          } else {
            ++s;
          }
        }
        ++it;
      }
    }
    // Text textures unused for a few seconds go too.
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.lastUsed > 300) {
        if (it->second.tex) SDL_DestroyTexture(it->second.tex);
        textPictures.erase(it->second.tex);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }

  TTF_Font* font(const std::string& file, int px) {
    if (!ttfOk) return nullptr;
    auto key = std::make_pair(file, px);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    std::string why;
    TTF_Font* f = checkRegularFile(file, kMaxFontFileBytes, &why) ? TTF_OpenFont(file.c_str(), px) : nullptr;
    if (!f && !why.empty()) logOnce("font:" + file, LogLevel::Error, "cannot open font " + file + ": " + why);
    else if (!f) logOnce("font:" + file, LogLevel::Error, "cannot open font " + file + ": " + TTF_GetError());
    fonts[key] = f;
    return f;
  }

  CachedText* text(const std::string& file, int px, const std::string& s, int wrap, int align) {
    TextKey key{file, px, s, wrap, align};
    auto it = texts.find(key);
    if (it != texts.end()) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    TTF_Font* f = font(file, px);
    if (!f) return nullptr;
    // Lines of a wrapped label line up as the label is aligned (a centred bubble text is
    // centred line by line, not only as a block).
    TTF_SetFontWrappedAlign(f, align == 1 ? TTF_WRAPPED_ALIGN_CENTER : (align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT));
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255}, std::max(wrap, 1));
    if (!surf) return nullptr;
    CachedText ct;
    ct.tex = SDL_CreateTextureFromSurface(r, surf);
    ct.w = surf->w;
    ct.h = surf->h;
    ct.lastUsed = frame;
    ct.content = nextContent++;
    if (ct.tex && software && !exact) ct.picture = pictureOfSurface(surf);
    SDL_FreeSurface(surf);
    if (!ct.tex) return nullptr;
    if (ct.picture) textPictures[ct.tex] = ct.picture;
    SDL_SetTextureBlendMode(ct.tex, SDL_BLENDMODE_BLEND);
    if (software) SDL_SetTextureScaleMode(ct.tex, SDL_ScaleModeNearest);
    return &(texts[key] = ct);
  }

  // Screen point (pixels, y up) to the renderer's coordinates inside the viewport (y down).
  SDL_FPoint toTarget(Vec3 s, int vx, int vy, int h) const {
    return {static_cast<float>(vx) + s.x, static_cast<float>(vy) + static_cast<float>(h) - s.y};
  }

  // ---- Resolving the list into primitives ----

  void addPrim(Prim& q) {
    // A quad of no area (a thing scaled to nothing, waiting to pop up) covers no pixel.
    auto cross = [](SDL_FPoint o, SDL_FPoint a, SDL_FPoint b) {
      return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    if (!q.fill && std::fabs(cross(q.p[0], q.p[1], q.p[2])) + std::fabs(cross(q.p[0], q.p[2], q.p[3])) < 1e-3f) return;
    float x0 = std::min({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x}), x1 = std::max({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x});
    float y0 = std::min({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y}), y1 = std::max({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y});
    if (!(x1 > static_cast<float>(clip.x)) || !(y1 > static_cast<float>(clip.y)) ||
        !(x0 < static_cast<float>(clip.x + clip.w)) || !(y0 < static_cast<float>(clip.y + clip.h)))
      return;  // off the viewport (or not a number)
    // A pixel of margin: the rasteriser's rounding at the edges.
    auto lo = [](float v, int min) { return std::max(min, static_cast<int>(std::floor(v)) - 1); };
    auto hi = [](float v, int max) { return std::min(max, static_cast<int>(std::ceil(v)) + 1); };
    if (software && !exact && !q.fill) {
      const BlitPlan plan = planBlit(q);
      if (plan == BlitPlan::NothingShows) return;
      if (plan == BlitPlan::Blit) {
        q.bounds = q.dst;
        uint64_t h = 1469598103934665603ull;
        h = hashBytes(h, &q.content, sizeof q.content);
        h = hashBytes(h, &q.blend, sizeof q.blend);
        h = hashBytes(h, &q.src, sizeof q.src);
        h = hashBytes(h, &q.dst, sizeof q.dst);
        h = hashBytes(h, &q.col, sizeof q.col);
        q.key = h ^ 0x9e3779b97f4a7c15ull;
        prims.push_back(q);
        return;
      }
    }
    int bx0 = lo(x0, clip.x), by0 = lo(y0, clip.y);
    int bx1 = hi(x1, clip.x + clip.w), by1 = hi(y1, clip.y + clip.h);
    q.bounds = {bx0, by0, bx1 - bx0, by1 - by0};
    uint64_t h = 1469598103934665603ull;
    h = hashBytes(h, &q.content, sizeof q.content);
    h = hashBytes(h, &q.fill, sizeof q.fill);
    h = hashBytes(h, q.p, sizeof q.p);
    h = hashBytes(h, q.uv, sizeof q.uv);
    h = hashBytes(h, &q.col, sizeof q.col);
    q.key = h;
    prims.push_back(q);
  }

  void addQuad(CachedTexture* cached, SDL_Texture* sdlTex, uint64_t content, bool opaque, const SDL_FPoint p[4],
               const Vec2 uv[4], SDL_Color col) {
    Prim q;
    q.tex = sdlTex;
    q.cached = cached;
    q.content = content;
    q.opaque = opaque;
    for (int i = 0; i < 4; ++i) {
      q.p[i] = p[i];
      q.uv[i] = {uv[i].x, uv[i].y};
    }
    q.col = col;
    addPrim(q);
  }

  void resolve(const DrawList& list, int vx, int vy, int w, int h) {
    prims.clear();
    clip = {vx, vy, w, h};
    Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    for (const CameraPass& pass : list.passes()) {
      if (!pass.cameraNode.get()) continue;
      const Camera* cam = pass.camera;
      if (pass.clearBackground) {
        Prim f;
        f.fill = true;
        f.col = toSdl(pass.backgroundColor);
        f.col.a = 255;
        SDL_FPoint corners[4] = {{float(vx), float(vy + h)}, {float(vx + w), float(vy + h)}, {float(vx + w), float(vy)}, {float(vx), float(vy)}};
        for (int i = 0; i < 4; ++i) f.p[i] = corners[i];
        addPrim(f);
      }
      auto project = [&](Vec3 world) { return toTarget(cam->worldToScreen(world, size), vx, vy, h); };
      for (size_t i = pass.begin; i < pass.end; ++i) {
        const DrawCommand& c = list.commands()[i];
        SDL_Color col = toSdl(c.color);
        if (col.a == 0) continue;
        if (c.kind == DrawKind::Quad) {
          Vec3 corners[4];
          c.corners(corners);
          SDL_FPoint p[4];
          for (int k = 0; k < 4; ++k) p[k] = project(corners[k]);
          // Texture v runs top-down in SDL.
          Vec2 uv[4] = {{c.uvMin.x, 1 - c.uvMin.y}, {c.uvMax.x, 1 - c.uvMin.y}, {c.uvMax.x, 1 - c.uvMax.y},
                        {c.uvMin.x, 1 - c.uvMax.y}};
          if (c.texture) {
            CachedTexture* t = upload(c.texture);
            if (!t) continue;
            addQuad(t, t->tex, t->content, t->opaque, p, uv, col);
          } else {
            addQuad(nullptr, nullptr, 0, false, p, uv, col);
          }
        } else if (c.kind == DrawKind::Text) {
          if (c.text.empty()) continue;
          // Pixel size of the font: how tall fontSize local units come out on screen.
          Vec3 o = c.transform.transformPoint({0, 0, 0});
          Vec3 up = c.transform.transformPoint({0, c.fontSize, 0});
          Vec3 so = cam->worldToScreen(o, size), su = cam->worldToScreen(up, size);
          float px = std::hypot(su.x - so.x, su.y - so.y);
          if (px < 2) continue;
          int ipx = std::clamp(static_cast<int>(std::lround(px)), 2, 400);
          float unitsPerPx = c.fontSize / static_cast<float>(ipx);
          float boxW = c.rectMax.x - c.rectMin.x;
          int wrap = std::max(1, static_cast<int>(boxW / unitsPerPx));
          std::string file = c.font && !c.font->file.empty() ? c.font->file.string() : defaultFont;
          if (file.empty()) continue;
          CachedText* t = text(file, ipx, c.text, wrap, static_cast<int>(c.anchor) % 3);
          if (!t) continue;
          float tw = t->w * unitsPerPx, th = t->h * unitsPerPx;
          int a = static_cast<int>(c.anchor);
          int col3 = a % 3, row = a / 3;  // row 0 upper, 2 lower
          float x0 = col3 == 0 ? c.rectMin.x : (col3 == 1 ? (c.rectMin.x + c.rectMax.x - tw) / 2 : c.rectMax.x - tw);
          float y1 = row == 0 ? c.rectMax.y : (row == 1 ? (c.rectMin.y + c.rectMax.y + th) / 2 : c.rectMin.y + th);
          Vec3 lc[4] = {{x0, y1 - th, 0}, {x0 + tw, y1 - th, 0}, {x0 + tw, y1, 0}, {x0, y1, 0}};
          SDL_FPoint p[4];
          for (int k = 0; k < 4; ++k) p[k] = project(c.transform.transformPoint(lc[k]));
          Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
          addQuad(nullptr, t->tex, t->content, false, p, uv, col);
        } else if (c.kind == DrawKind::Lines) {
          const auto& pts = list.points();
          if (c.pointCount < 2) continue;
          Vec3 a0 = cam->worldToScreen(pts[c.firstPoint], size);
          Vec3 a1 = cam->worldToScreen(pts[c.firstPoint] + Vec3{c.lineWidth, 0, 0}, size);
          float half = std::max(0.5f, std::hypot(a1.x - a0.x, a1.y - a0.y) * 0.5f);
          uint32_t step = c.lineSegments ? 2 : 1;
          for (uint32_t k = 0; k + 1 < c.pointCount; k += step) {
            Vec3 s0 = cam->worldToScreen(pts[c.firstPoint + k], size);
            Vec3 s1 = cam->worldToScreen(pts[c.firstPoint + k + 1], size);
            float dx = s1.x - s0.x, dy = s1.y - s0.y, len = std::hypot(dx, dy);
            if (len < 1e-3f) continue;
            float nx = -dy / len * half, ny = dx / len * half;
            SDL_FPoint p[4] = {toTarget({s0.x + nx, s0.y + ny, 0}, vx, vy, h), toTarget({s1.x + nx, s1.y + ny, 0}, vx, vy, h),
                               toTarget({s1.x - nx, s1.y - ny, 0}, vx, vy, h), toTarget({s0.x - nx, s0.y - ny, 0}, vx, vy, h)};
            Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            addQuad(nullptr, nullptr, 0, false, p, uv, col);
          }
        }
      }
    }
  }

  // ---- Comparing with the last frame ----

  // The rectangles to redraw: where a primitive appeared or went. Empty when nothing changed;
  // the whole viewport when the order of what stayed changed.
  std::vector<SDL_Rect> changedRects() const {
    std::vector<SDL_Rect> out;
    std::unordered_multimap<uint64_t, size_t> old;
    old.reserve(lastPrims.size());
    for (size_t i = 0; i < lastPrims.size(); ++i) old.emplace(lastPrims[i].key, i);
    std::vector<char> kept(lastPrims.size(), 0);
    long lastIndex = -1;
    bool reordered = false;
    for (const Prim& q : prims) {
      auto range = old.equal_range(q.key);
      // The earliest unmatched old primitive with the same key after the last match keeps
      // the order; any other match means the stacking changed.
      size_t best = SIZE_MAX, any = SIZE_MAX;
      for (auto it = range.first; it != range.second; ++it) {
        size_t i = it->second;
        if (kept[i]) continue;
        any = std::min(any, i);
        if (static_cast<long>(i) > lastIndex) best = std::min(best, i);
      }
      if (best == SIZE_MAX && any != SIZE_MAX) {
        best = any;
        reordered = true;
      }
      if (best == SIZE_MAX) {
        out.push_back(q.bounds);
        continue;
      }
      kept[best] = 1;
      lastIndex = static_cast<long>(best);
    }
    if (reordered) return {clip};
    for (size_t i = 0; i < lastPrims.size(); ++i)
      if (!kept[i]) out.push_back(lastPrims[i].bounds);
    return out;
  }

  // ---- Drawing ----

  // Texels of the picture into 32-bit pixels of `format`: the byte orders SDL's formats for
  // the window share with ours are written directly, others go through SDL_ConvertPixels.
  static int channelOrder(uint32_t format) {
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return format == SDL_PIXELFORMAT_RGBA32 ? 0 : -1;
    switch (format) {
      case SDL_PIXELFORMAT_RGBA32:  // bytes R, G, B, A: ours
      case SDL_PIXELFORMAT_BGR888:  // bytes R, G, B, unused
        return 0;
      case SDL_PIXELFORMAT_ARGB8888:  // bytes B, G, R, A
      case SDL_PIXELFORMAT_RGB888:    // bytes B, G, R, unused
        return 1;
      default:
        return -1;
    }
  }

  // Multiplies a copy's pixels by a colour and alpha (each channel times its factor / 255, as
  // SDL's modulation does): in the locked texture in byte order `order`, or in the RGBA
  // buffer on its way to a conversion.
  static void tintPixels(void* locked, int pitch, int w, int h, int order, SDL_Color tint, std::vector<uint32_t>& buffer) {
    uint8_t mul[4][256];
    const uint8_t factor[4] = {tint.r, tint.g, tint.b, tint.a};
    for (int c = 0; c < 4; ++c)
      for (int v = 0; v < 256; ++v) mul[c][v] = static_cast<uint8_t>(v * factor[c] / 255);
    // Which factor each byte of a pixel takes: R G B A, or B G R A.
    const int byteChannel[2][4] = {{0, 1, 2, 3}, {2, 1, 0, 3}};
    const int* channel = byteChannel[order == 1 ? 1 : 0];
    for (int y = 0; y < h; ++y) {
      uint8_t* row = order < 0 ? reinterpret_cast<uint8_t*>(&buffer[static_cast<size_t>(y) * static_cast<size_t>(w)])
                               : static_cast<uint8_t*>(locked) + static_cast<ptrdiff_t>(y) * pitch;
      for (int x = 0; x < w; ++x)
        for (int b = 0; b < 4; ++b) row[x * 4 + b] = mul[channel[b]][row[x * 4 + b]];
    }
  }

  // The copy of a picture resampled to w x h, of which the part `need` is drawn: one that
  // holds it, or a new one of that part rounded out to blocks (so that a picture moving or
  // partly off the screen keeps its copy for a while without resampling all of it).
  ScaledCopy* scaledCopy(CachedTexture& c, int w, int h, const SDL_Rect& need, SDL_Color tint) {
    auto& copies = c.scaled;
    auto sameTint = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    for (size_t i = 0; i < copies.size(); ++i) {
      const ScaledCopy& sc = copies[i];
      if (sc.w == w && sc.h == h && sc.version == c.version && sameTint(sc.tint, tint) && need.x >= sc.part.x &&
          need.y >= sc.part.y &&
          need.x + need.w <= sc.part.x + sc.part.w && need.y + need.h <= sc.part.y + sc.part.h) {
        std::rotate(copies.begin(), copies.begin() + static_cast<long>(i), copies.begin() + static_cast<long>(i) + 1);
        copies.front().lastUsed = frame;
        return &copies.front();
      }
    }
    TexturePtr t = c.owner.lock();
    if (!t || t->width != c.w || t->height != c.h) return nullptr;
    // A picture that moved at the same size (one panned, or sliding in from the edge) gets a
    // block of room around what shows, so that the next moves find it in the copy.
    constexpr int kBlock = 64;
    const bool moving = std::any_of(copies.begin(), copies.end(), [&](const ScaledCopy& o) { return o.w == w && o.h == h; });
    const int margin = moving ? kBlock : 0;
    const int x0 = std::max(0, need.x - margin) / kBlock * kBlock, y0 = std::max(0, need.y - margin) / kBlock * kBlock;
    const int x1 = std::min(w, (need.x + need.w + margin + kBlock - 1) / kBlock * kBlock);
    const int y1 = std::min(h, (need.y + need.h + margin + kBlock - 1) / kBlock * kBlock);
    const SDL_Rect part{x0, y0, x1 - x0, y1 - y0};
    // A few copies are kept (a picture shown at two sizes, one growing and shrinking back).
    // The oldest makes room, its texture reused when large enough, unless this frame draws it.
    constexpr size_t kCopiesKept = 3;
    // A see-through tint needs an alpha channel that an opaque picture's format may lack.
    const uint32_t format = c.opaque && tint.a == 255 ? c.format : blendedFormat();
    ScaledCopy sc;
    if (copies.size() >= kCopiesKept && copies.back().lastUsed != frame) {
      sc = copies.back();
      copies.pop_back();
      if (sc.capW < part.w || sc.capH < part.h || sc.format != format) {
        SDL_DestroyTexture(sc.tex);
        sc.tex = nullptr;
      }
    }
    if (!sc.tex) {
      // Room to grow by an eighth, for a picture that keeps changing size.
      sc.capW = std::min(w, part.w + part.w / 8 + 1);
      sc.capH = std::min(h, part.h + part.h / 8 + 1);
      sc.format = format;
      sc.layoutKnown = layoutOfFormat(format, sc.layout);
      sc.tex = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, sc.capW, sc.capH);
      if (!sc.tex) return nullptr;
      SDL_SetTextureScaleMode(sc.tex, SDL_ScaleModeNearest);
      SDL_SetTextureBlendMode(sc.tex, SDL_BLENDMODE_BLEND);
    }
    // Nearest texel at each pixel's centre; rows top-down (the picture's run bottom-up).
    const int tw = t->width, th = t->height;
    std::vector<int>& column = scratchColumns;
    column.resize(static_cast<size_t>(part.w));
    for (int x = 0; x < part.w; ++x)
      column[static_cast<size_t>(x)] =
          std::min(tw - 1, static_cast<int>((static_cast<int64_t>(2 * (x + x0) + 1) * tw) / (2 * w)));
    const int order = channelOrder(format);
    const SDL_Rect region{0, 0, part.w, part.h};
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(sc.tex, &region, &locked, &pitch) != 0) {
      SDL_DestroyTexture(sc.tex);
      return nullptr;
    }
    // Written straight into the texture in its byte order, or through SDL_ConvertPixels.
    std::vector<uint32_t>& buffer = scratchPixels;
    if (order < 0) buffer.resize(static_cast<size_t>(part.w) * static_cast<size_t>(part.h));
    for (int y = 0; y < part.h; ++y) {
      const int ty = std::min(th - 1, static_cast<int>((static_cast<int64_t>(2 * (y + y0) + 1) * th) / (2 * h)));
      const Color32* row = &t->pixels[static_cast<size_t>(th - 1 - ty) * static_cast<size_t>(tw)];
      uint32_t* o = order < 0 ? &buffer[static_cast<size_t>(y) * static_cast<size_t>(part.w)]
                              : reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + static_cast<ptrdiff_t>(y) * pitch);
      const int* col = column.data();
      if (order == 1) {
        // A texel read as one little-endian word is A B G R from the top byte down; the
        // target wants A R G B: red and blue change places.
        static_assert(sizeof(Color32) == 4);
        for (int x = 0; x < part.w; ++x) {
          uint32_t v;
          std::memcpy(&v, &row[col[x]], 4);
          o[x] = (v & 0xff00ff00u) | ((v & 0xffu) << 16) | ((v >> 16) & 0xffu);
        }
      } else {
        for (int x = 0; x < part.w; ++x) std::memcpy(&o[x], &row[col[x]], 4);
      }
    }
    if (!sameTint(tint, {255, 255, 255, 255})) tintPixels(locked, pitch, part.w, part.h, order, tint, buffer);
    if (order < 0)
      SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_RGBA32, buffer.data(), part.w * 4, format, locked, pitch);
    SDL_UnlockTexture(sc.tex);
    sc.w = w;
    sc.h = h;
    sc.tint = tint;
    sc.part = part;
    sc.version = c.version;
    sc.content = nextContent++;
    sc.lastUsed = frame;
    copies.insert(copies.begin(), sc);
    return &copies.front();
  }

  enum class BlitPlan { NotABlit, Blit, NothingShows };

  // SDL's software renderer blits an upright quad: corners on a rectangle, texture coordinates
  // along it, neither mirrored. The blit takes whole texels: the part of the quad over the
  // whole texels it shows is drawn, the fraction of a texel at an edge (less than a pixel
  // unless the picture is much enlarged, when the quad stays on triangles) is left out.
  // Fills in q's blit rectangles when the quad is one.
  BlitPlan planBlit(Prim& q) {
    const SDL_FPoint* p = q.p;
    const SDL_FPoint* uv = q.uv;
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    if (!same(p[0].y, p[1].y) || !same(p[2].y, p[3].y) || !same(p[0].x, p[3].x) || !same(p[1].x, p[2].x))
      return BlitPlan::NotABlit;
    if (!same(uv[0].y, uv[1].y) || !same(uv[2].y, uv[3].y) || !same(uv[0].x, uv[3].x) || !same(uv[1].x, uv[2].x))
      return BlitPlan::NotABlit;
    // Left to right and top to bottom on screen, and in the texture the same way.
    if (!(p[1].x > p[0].x) || !(p[0].y > p[3].y) || !(uv[1].x > uv[0].x) || !(uv[0].y > uv[3].y))
      return BlitPlan::NotABlit;
    // Texture coordinates outside the picture (a pattern repeated or scrolled) stay on
    // triangles, which sample them the way the rest of the game expects.
    if (q.tex && (uv[0].x < 0 || uv[1].x > 1 || uv[3].y < 0 || uv[0].y > 1)) return BlitPlan::NotABlit;
    if (!q.tex) {
      SDL_FRect d{p[0].x, p[3].y, p[1].x - p[0].x, p[0].y - p[3].y};
      SDL_Rect di{static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)), 0, 0};
      di.w = static_cast<int>(std::lround(d.x + d.w)) - di.x;
      di.h = static_cast<int>(std::lround(d.y + d.h)) - di.y;
      if (!SDL_IntersectRect(&di, &clip, &q.dst)) return BlitPlan::NothingShows;
      q.blit = true;
      q.blend = q.col.a != 255;
      return BlitPlan::Blit;
    }
    int tw = 0, th = 0;
    if (SDL_QueryTexture(q.tex, nullptr, nullptr, &tw, &th) != 0) return BlitPlan::NotABlit;
    double s0 = uv[0].x * tw, s1 = uv[1].x * tw, t0 = uv[3].y * th, t1 = uv[0].y * th;
    double dx0 = p[0].x, dx1 = p[1].x, dy0 = p[3].y, dy1 = p[0].y;
    // A picture shown much smaller than its texels stays on triangles.
    if (s1 - s0 > 2.5 * (dx1 - dx0) || t1 - t0 > 2.5 * (dy1 - dy0)) return BlitPlan::NotABlit;
    constexpr double kSlack = 1e-3;
    double is0 = std::ceil(s0 - kSlack), is1 = std::floor(s1 + kSlack);
    double it0 = std::ceil(t0 - kSlack), it1 = std::floor(t1 + kSlack);
    if (is1 <= is0 || it1 <= it0) return BlitPlan::NotABlit;
    double sx = (dx1 - dx0) / (s1 - s0), sy = (dy1 - dy0) / (t1 - t0);
    double ex0 = dx0 + (is0 - s0) * sx, ex1 = dx1 - (s1 - is1) * sx;
    double ey0 = dy0 + (it0 - t0) * sy, ey1 = dy1 - (t1 - it1) * sy;
    q.blit = true;
    q.blend = !(q.opaque && q.col.a == 255);
    q.blitTex = q.tex;
    q.readable = q.cached && q.cached->tex == q.tex && q.cached->layoutKnown;
    if (q.readable) q.layout = q.cached->layout;
    // A picture shown at another size than its own, or tinted or faded (SDL modulates a copy
    // about as slowly as it stretches one): drawn from its copy at that size and tint, cut to
    // the viewport in whole pixels. Only the part that shows is made, so a picture enlarged
    // far past the screen (colour by number zoomed in) costs no more than the screen.
    const long copyW = std::lround(tw * sx), copyH = std::lround(th * sy);
    constexpr long kMaxCopySide = 1 << 20;
    const bool tinted = q.col.r != 255 || q.col.g != 255 || q.col.b != 255 || q.col.a != 255;
    if (q.cached && q.cached->tex == q.tex && (copyW != tw || copyH != th || tinted) && copyW > 0 && copyH > 0 &&
        copyW <= kMaxCopySide && copyH <= kMaxCopySide) {
      const double rx = static_cast<double>(copyW) / tw, ry = static_cast<double>(copyH) / th;
      SDL_Rect src{static_cast<int>(std::lround(is0 * rx)), static_cast<int>(std::lround(it0 * ry)), 0, 0};
      src.w = static_cast<int>(std::lround(is1 * rx)) - src.x;
      src.h = static_cast<int>(std::lround(it1 * ry)) - src.y;
      SDL_Rect dst{static_cast<int>(std::lround(ex0)), static_cast<int>(std::lround(ey0)), src.w, src.h};
      SDL_Rect shown;
      if (src.w <= 0 || src.h <= 0 || !SDL_IntersectRect(&dst, &clip, &shown)) return BlitPlan::NothingShows;
      const SDL_Rect need{src.x + (shown.x - dst.x), src.y + (shown.y - dst.y), shown.w, shown.h};
      if (ScaledCopy* sc = scaledCopy(*q.cached, static_cast<int>(copyW), static_cast<int>(copyH), need, q.col)) {
        q.col = {255, 255, 255, 255};  // in the copy
        q.src = {need.x - sc->part.x, need.y - sc->part.y, need.w, need.h};
        q.dst = shown;
        q.blitTex = sc->tex;
        q.readable = sc->layoutKnown;
        q.layout = sc->layout;
        q.content = sc->content;
        return BlitPlan::Blit;
      }
    }
    // Text is rendered at the nearest whole font size, so its quad is often a pixel or two off
    // the rendered size: drawn at its own size, centred on the quad, it stays crisp (no column
    // doubled or dropped) and is a plain copy.
    const double quadW = dx1 - dx0, quadH = dy1 - dy0;
    if (!q.cached && std::fabs(s0) < 1e-3 && std::fabs(t0) < 1e-3 && std::fabs(s1 - tw) < 1e-3 &&
        std::fabs(t1 - th) < 1e-3 && std::fabs(quadW - tw) <= std::max(2.0, 0.02 * tw) &&
        std::fabs(quadH - th) <= std::max(2.0, 0.02 * th)) {
      const SDL_Rect dst{static_cast<int>(std::lround((dx0 + dx1 - tw) / 2)), static_cast<int>(std::lround((dy0 + dy1 - th) / 2)),
                         tw, th};
      SDL_Rect shown;
      if (!SDL_IntersectRect(&dst, &clip, &shown)) return BlitPlan::NothingShows;
      q.src = {shown.x - dst.x, shown.y - dst.y, shown.w, shown.h};
      q.dst = shown;
      return BlitPlan::Blit;
    }
    // Only the texels over the viewport are copied: SDL stretches a copy through a buffer of
    // the destination's size, which for a picture enlarged far past the screen (the closest
    // zoom of colour by number) is gigabytes. The cut is at whole texels, from the same
    // geometry whatever part of the viewport is being redrawn, so partial redraws match.
    // (e0, e1): the pixels whole texels i0..i1 cover, `scale` pixels a texel; cut to lo..hi.
    auto cut = [](double& e0, double& e1, double& i0, double& i1, double scale, double lo, double hi) {
      const double v0 = std::max(e0, lo), v1 = std::min(e1, hi);
      if (!(v1 > v0)) return false;
      const double first = std::clamp(i0 + std::floor((v0 - e0) / scale), i0, i1);
      const double last = std::clamp(i0 + std::ceil((v1 - e0) / scale), i0, i1);
      if (!(last > first)) return false;
      e1 = e0 + (last - i0) * scale;
      e0 = e0 + (first - i0) * scale;
      i0 = first;
      i1 = last;
      return true;
    };
    if (!cut(ex0, ex1, is0, is1, sx, clip.x, clip.x + clip.w)) return BlitPlan::NothingShows;
    if (!cut(ey0, ey1, it0, it1, sy, clip.y, clip.y + clip.h)) return BlitPlan::NothingShows;
    q.src = {static_cast<int>(is0), static_cast<int>(it0), static_cast<int>(is1 - is0), static_cast<int>(it1 - it0)};
    // Whole pixels, as the triangles would cover them (pixel centres inside the quad).
    q.dst = {static_cast<int>(std::lround(ex0)), static_cast<int>(std::lround(ey0)), 0, 0};
    q.dst.w = static_cast<int>(std::lround(ex1)) - q.dst.x;
    q.dst.h = static_cast<int>(std::lround(ey1)) - q.dst.y;
    if (q.dst.w <= 0 || q.dst.h <= 0) return BlitPlan::NothingShows;
    return BlitPlan::Blit;
  }

  void blit(const Prim& q) {
    if (!q.blitTex) {
      SDL_SetRenderDrawBlendMode(r, q.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, q.col.r, q.col.g, q.col.b, q.col.a);
      SDL_RenderFillRect(r, &q.dst);
      return;
    }
    // A see-through copy is blended by the affine blitter's four-pixels-at-a-time blend when it
    // can write the target (the steady layers' texture it cannot).
    if (q.blend && q.readable && !SDL_GetRenderTarget(r)) {
      void* pixels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(q.blitTex, nullptr, &pixels, &pitch) == 0) {
        const bool done = affine.blendCopy(r, pixels, pitch, q.layout, q.src, q.dst);
        SDL_UnlockTexture(q.blitTex);
        if (done) return;
      }
    }
    SDL_SetTextureColorMod(q.blitTex, q.col.r, q.col.g, q.col.b);
    SDL_SetTextureAlphaMod(q.blitTex, q.col.a);
    SDL_SetTextureBlendMode(q.blitTex, q.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, q.blitTex, &q.src, &q.dst);
  }

  // A quad that is not a blit (turned, mirrored, much shrunk) drawn by the affine blitter
  // straight onto the software renderer's target when it is an affine image of its picture
  // (a line of text by the copy of its pixels).
  bool affineDraw(const Prim& q) {
    TexturePtr picture;
    if (q.cached) picture = q.cached->owner.lock();
    else if (auto text = textPictures.find(q.tex); q.tex && text != textPictures.end()) picture = text->second;
    if (q.tex && !picture) return false;
    return affine.draw(r, picture, q.content, q.p, q.uv, q.col, !(q.opaque && q.col.a == 255));
  }

  void drawPrim(const Prim& q) {
    if (q.fill) {
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, q.col.r, q.col.g, q.col.b, 255);
      SDL_RenderFillRect(r, &clip);
      return;
    }
    if (q.blit) {
      blit(q);
      return;
    }
    if (software && !exact && affineDraw(q)) return;
    SDL_Texture* tex = q.cached && software && !exact ? triangleTexture(*q.cached) : q.tex;
    if (tex) {
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      SDL_SetTextureBlendMode(tex, software && !exact && q.opaque && q.col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    } else {
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    Vec2 uv[4];
    for (int i = 0; i < 4; ++i) uv[i] = {q.uv[i].x, q.uv[i].y};
    quad(tex, q.p, uv, q.col);
  }

  void quad(SDL_Texture* tex, const SDL_FPoint p[4], const Vec2 uv[4], SDL_Color col) {
    int nx = 1, ny = 1;
    if (software && tex) tilesFor(tex, p, nx, ny);
    verts.clear();
    // The two triangles of a quad share the diagonal from its bottom-right to its top-left
    // corner: SDL's software rasteriser draws such a pair fastest. The exact drawing shares the
    // other diagonal, which SDL leaves as triangles.
    if (nx == 1 && ny == 1) {
      for (int i = 0; i < 4; ++i) verts.push_back(SDL_Vertex{p[i], col, SDL_FPoint{uv[i].x, uv[i].y}});
      static const int kFast[6] = {0, 1, 3, 1, 2, 3};
      static const int kExact[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(r, tex, verts.data(), 4, exact ? kExact : kFast, 6);
      return;
    }
    // A grid over the quad (corners bottom-left, bottom-right, top-right, top-left), shared
    // vertices so that the tiles meet without seams; tiles off the viewport are left out.
    idx.clear();
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) {
        float s = static_cast<float>(i) / static_cast<float>(nx), t = static_cast<float>(j) / static_cast<float>(ny);
        auto mix = [&](float a0, float a1, float a2, float a3) {
          return (1 - t) * ((1 - s) * a0 + s * a1) + t * ((1 - s) * a3 + s * a2);
        };
        verts.push_back(SDL_Vertex{{mix(p[0].x, p[1].x, p[2].x, p[3].x), mix(p[0].y, p[1].y, p[2].y, p[3].y)},
                                   col,
                                   {mix(uv[0].x, uv[1].x, uv[2].x, uv[3].x), mix(uv[0].y, uv[1].y, uv[2].y, uv[3].y)}});
      }
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        int a = j * (nx + 1) + i, b = a + 1, c = a + nx + 2, d = a + nx + 1;
        float x0 = std::min({verts[a].position.x, verts[b].position.x, verts[c].position.x, verts[d].position.x});
        float x1 = std::max({verts[a].position.x, verts[b].position.x, verts[c].position.x, verts[d].position.x});
        float y0 = std::min({verts[a].position.y, verts[b].position.y, verts[c].position.y, verts[d].position.y});
        float y1 = std::max({verts[a].position.y, verts[b].position.y, verts[c].position.y, verts[d].position.y});
        if (x1 < clip.x || y1 < clip.y || x0 > clip.x + clip.w || y0 > clip.y + clip.h) continue;
        if (exact) idx.insert(idx.end(), {a, b, c, a, c, d});
        else idx.insert(idx.end(), {a, b, d, b, c, d});
      }
    if (!idx.empty())
      SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
  }

  // SDL's software rasteriser multiplies a corner's texel coordinate by the triangle's area
  // (in half pixels, four times the pixel area of a tile) in 32-bit integers; past 2^31 that
  // triangle samples the wrong texels (half a full-screen background shifted) or reads outside
  // the texture. Tiles are made small enough to stay well below it.
  void tilesFor(SDL_Texture* tex, const SDL_FPoint p[4], int& nx, int& ny) const {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return;
    constexpr double kMaxAreaTimesTexels = 1 << 26;  // pixels^2 * texels: 4x it stays well below 2^31
    constexpr int kMaxTiles = 256;                   // per side; tiles off the viewport are skipped
    double side = std::sqrt(kMaxAreaTimesTexels / std::max(1, std::max(tw, th)));
    float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    nx = std::clamp(static_cast<int>(std::ceil((x1 - x0) / side)), 1, kMaxTiles);
    ny = std::clamp(static_cast<int>(std::ceil((y1 - y0) / side)), 1, kMaxTiles);
  }

  // ---- The steady layers ----
  //
  // What lies under the things that move (a room's walls and furniture under a bobbing flood)
  // is kept composed in a picture of its own on the software renderer: a changed rectangle is
  // then one plain copy from it plus the layers above. The base holds the bottom primitives
  // that have stayed the same for a while; any of them changing drops it, and it is made
  // again once the bottom of the list has settled.

  static constexpr size_t kSettleFrames = 30;  // frames drawn before the bottom counts as steady
  static constexpr size_t kMinBaseLayers = 3;

  SDL_Texture* base = nullptr;
  int baseW = 0, baseH = 0;
  SDL_Rect baseClip{0, 0, 0, 0};
  std::vector<uint64_t> baseKeys;  // the primitives composed into the base, bottom first
  std::vector<size_t> steadyHistory;  // per drawn frame: primitives at the bottom unchanged
  size_t historyNext = 0;

  void dropBase() {
    if (base) SDL_DestroyTexture(base);
    base = nullptr;
    baseKeys.clear();
  }

  // How many primitives the base covers this frame (0: none to use).
  size_t baseLayers() const {
    if (!base || baseKeys.empty() || baseKeys.size() > prims.size() || !SDL_RectEquals(&baseClip, &clip)) return 0;
    for (size_t i = 0; i < baseKeys.size(); ++i)
      if (prims[i].key != baseKeys[i]) return 0;
    return baseKeys.size();
  }

  // Notes how much of the bottom stayed as it was, drops a base that no longer matches and
  // makes one when the bottom has settled. Returns the primitives the base covers.
  size_t updateBase() {
    if (!software || exact) return 0;
    size_t same = 0;
    if (lastValid && SDL_RectEquals(&lastViewport, &clip))
      while (same < prims.size() && same < lastPrims.size() && prims[same].key == lastPrims[same].key) ++same;
    if (steadyHistory.size() < kSettleFrames) steadyHistory.push_back(same);
    else steadyHistory[historyNext] = same;
    historyNext = (historyNext + 1) % kSettleFrames;
    size_t layers = baseLayers();
    if (!layers && !baseKeys.empty()) dropBase();
    if (steadyHistory.size() < kSettleFrames) return layers;
    const size_t steady = *std::min_element(steadyHistory.begin(), steadyHistory.end());
    // Made when there is none and the bottom has settled, or again when more of it has.
    const bool worth = steady >= kMinBaseLayers && steady < prims.size() && (layers == 0 || steady >= layers + 3);
    if (!worth) return layers;
    return makeBase(steady) ? steady : 0;
  }

  bool makeBase(size_t layers) {
    const int w = clip.x + clip.w, h = clip.y + clip.h;
    if (!base || baseW != w || baseH != h) {
      dropBase();
      base = SDL_CreateTexture(r, targetFormat ? targetFormat : static_cast<uint32_t>(SDL_PIXELFORMAT_RGBA32), SDL_TEXTUREACCESS_TARGET, w, h);
      if (!base) return false;
      baseW = w;
      baseH = h;
      SDL_SetTextureBlendMode(base, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(r, base) != 0) {
      dropBase();
      return false;
    }
    SDL_RenderSetClipRect(r, &clip);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderFillRect(r, &clip);
    for (size_t i = 0; i < layers; ++i) drawPrim(prims[i]);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderTarget(r, nullptr);
    baseClip = clip;
    baseKeys.clear();
    for (size_t i = 0; i < layers; ++i) baseKeys.push_back(prims[i].key);
    return true;
  }

  // Draws the frame's primitives over `part` (the renderer's clip rectangle is set to it):
  // from the base up when there is one, else from the window's black up.
  // Whether q paints every pixel of `part` with nothing of what lies under it showing: an
  // opaque picture's plain copy or an opaque fill over all of it, or the camera's clear.
  bool covers(const Prim& q, const SDL_Rect& part) const {
    const SDL_Rect& area = q.fill ? clip : q.dst;
    if (!q.fill && !(q.blit && !q.blend)) return false;
    return area.x <= part.x && area.y <= part.y && area.x + area.w >= part.x + part.w && area.y + area.h >= part.y + part.h;
  }

  void drawPart(const SDL_Rect& part, size_t layers, bool all) {
    // Nothing under the topmost primitive that covers the part shows.
    size_t cover = prims.size();
    while (cover > layers && !covers(prims[cover - 1], part)) --cover;
    size_t from = 0;
    if (cover > layers) {
      from = cover - 1;
    } else if (layers) {
      SDL_RenderCopy(r, base, &part, &part);
      from = layers;
    } else {
      // What lies under every pass: the window's black.
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderFillRect(r, &part);
    }
    // A primitive whose pixels in the part an opaque copy above it paints again is left out.
    SDL_Rect visible;
    auto hidden = [&](size_t i) {
      if (!SDL_IntersectRect(&prims[i].bounds, &part, &visible)) return true;
      for (size_t j = i + 1; j < prims.size(); ++j)
        if (prims[j].blit && !prims[j].blend && prims[j].blitTex && covers(prims[j], visible)) return true;
      return false;
    };
    for (size_t i = from; i < prims.size(); ++i)
      if ((all || overlaps(prims[i].bounds, part)) && !hidden(i)) drawPrim(prims[i]);
  }

  void drawAll() {
    const size_t layers = updateBase();
    SDL_Rect vp = clip;
    SDL_RenderSetClipRect(r, &vp);
    if (layers) drawPart(vp, layers, true);
    else
      for (const Prim& q : prims) drawPrim(q);
    SDL_RenderSetClipRect(r, nullptr);
    finishFrame();
  }

  double drawChanged(std::vector<TargetRect>* drawn) {
    std::vector<SDL_Rect> rects = changedRects();
    mergeRects(rects);
    long long total = 0;
    for (const SDL_Rect& rc : rects) total += area(rc);
    const double share = static_cast<double>(total) / static_cast<double>(std::max<long long>(1, area(clip)));
    if (share > 0.6) {
      // Drawn whole on the window's black, as after a clear: where nothing draws (no camera
      // clears, a list gone empty) the last picture must not stay.
      SDL_RenderSetClipRect(r, nullptr);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderFillRect(r, &clip);
      drawAll();
      if (drawn) drawn->push_back({clip.x, clip.y, clip.w, clip.h});
      return 1;
    }
    const size_t layers = updateBase();
    const SDL_Rect vp = clip;
    for (const SDL_Rect& rc : rects) {
      SDL_Rect part;
      if (!SDL_IntersectRect(&rc, &vp, &part)) continue;
      SDL_RenderSetClipRect(r, &part);
      if (drawn) drawn->push_back({part.x, part.y, part.w, part.h});
      drawPart(part, layers, false);
    }
    SDL_RenderSetClipRect(r, nullptr);
    finishFrame();
    return share;
  }

  void finishFrame() {
    lastPrims.swap(prims);
    prims.clear();
    lastValid = true;
    if (frame % 120 == 0) dropDeadTextures();
  }
};

SdlDraw::SdlDraw(SDL_Renderer* renderer, std::string defaultFont, uint32_t targetFormat, SoftwareDrawing drawing)
    : impl_(std::make_unique<Impl>()) {
  impl_->r = renderer;
  impl_->defaultFont = std::move(defaultFont);
  SDL_RendererInfo info;
  impl_->software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  impl_->exact = drawing == SoftwareDrawing::Exact;
  impl_->targetFormat = targetFormat;
  // SDL_ttf counts its users: every drawer takes a reference of its own and gives it back when
  // it goes, after closing its fonts. A capture's drawer that went without its own reference
  // would close the library under the window's drawer and leave the window's fonts dangling.
  impl_->ttfOk = TTF_Init() == 0;
  if (!impl_->ttfOk) logError(std::string("SDL_ttf: ") + TTF_GetError());
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlDraw::~SdlDraw() = default;

bool SdlDraw::prepare(const DrawList& list, int vx, int vy, int w, int h) {
  Impl& m = *impl_;
  ++m.frame;
  m.resolve(list, vx, vy, w, h);
  SDL_Rect vp{vx, vy, w, h};
  bool sameViewport = SDL_RectEquals(&vp, &m.lastViewport);
  m.lastViewport = vp;
  if (!m.lastValid || !sameViewport || m.prims.size() != m.lastPrims.size()) return true;
  for (size_t i = 0; i < m.prims.size(); ++i)
    if (m.prims[i].key != m.lastPrims[i].key) return true;
  return false;  // nothing changed: the prepared frame is the last one again
}

void SdlDraw::setTargetSurface(SDL_Surface* surface) { impl_->affine.setSurface(surface); }

void SdlDraw::dropUnusedTextures() { impl_->dropDeadTextures(); }

void SdlDraw::drawAll() { impl_->drawAll(); }

double SdlDraw::drawChanged(std::vector<TargetRect>* drawn) { return impl_->drawChanged(drawn); }

void SdlDraw::draw(const DrawList& list, int vx, int vy, int w, int h) {
  prepare(list, vx, vy, w, h);
  drawAll();
}

}  // namespace gh
