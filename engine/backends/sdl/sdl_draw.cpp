// Drawing the draw list with SDL_RenderGeometry and SDL_ttf.
#include "engine/backends/sdl/sdl_draw.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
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
};

// SDL's software renderer maps texture coordinates 0..1 of a triangle onto texels 0..N-1
// (whole texels at the corners), so the last column and row of a picture all but vanish and
// the rest stretches by N/(N-1): a 2 x 2 picture shows one texel. Uploading small pictures
// with each texel repeated k times makes that error 1/k of a texel. The software renderer
// draws only screenshots and snapshots, so the extra memory is short-lived.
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
};

SDL_Color toSdl(Color c) {
  auto q = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace

struct SdlDraw::Impl {
  SDL_Renderer* r = nullptr;
  std::string defaultFont;
  std::unordered_map<const Texture*, CachedTexture> textures;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  std::map<TextKey, CachedText> texts;
  uint64_t frame = 0;
  bool ttfOk = false;
  bool software = false;  // SDL's software renderer (screenshots): small pictures are copied larger
  SDL_Rect clip{0, 0, 0, 0};  // the viewport being drawn, in the renderer's coordinates
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  std::vector<Color32> staging;  // pixels on their way to an SDL texture

  ~Impl() {
    for (auto& [k, t] : textures)
      if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : texts)
      if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, f] : fonts)
      if (f) TTF_CloseFont(f);
    if (ttfOk) TTF_Quit();
  }

  SDL_Texture* upload(const TexturePtr& t) {
    if (!t || t->width <= 0 || t->height <= 0) return nullptr;
    if (t->pixels.size() != static_cast<size_t>(t->width) * static_cast<size_t>(t->height)) return nullptr;
    auto& c = textures[t.get()];
    if (c.tex && c.version == t->version && !c.owner.expired() && c.point == t->pointFilter) return c.tex;
    int k = software ? softwareCopyFactor(t->width, t->height) : 1;
    int tw = t->width * k, th = t->height * k;
    // A texture of another owner, or one that changed size, gets a new SDL texture.
    if (c.tex && (c.owner.expired() || c.owner.lock() != t || c.w != tw || c.h != th)) {
      SDL_DestroyTexture(c.tex);
      c.tex = nullptr;
    }
    // Only regions changed since the upload (a painted stroke): upload just those texels.
    PixelRect changed;
    if (c.tex && c.point == t->pointFilter && t->changedSince(c.version, changed)) {
      copyRegionTopDown(*t, changed, staging, k);
      SDL_Rect dst{changed.x * k, (t->height - changed.y - changed.h) * k, changed.w * k, changed.h * k};
      if (!changed.empty()) SDL_UpdateTexture(c.tex, &dst, staging.data(), dst.w * 4);
      c.version = t->version;
      return c.tex;
    }
    if (!c.tex) {
      c.tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th);
      if (!c.tex) {
        logOnce("sdl-tex-fail", LogLevel::Error, std::string("cannot create a texture: ") + SDL_GetError());
        return nullptr;
      }
      SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
      c.w = tw;
      c.h = th;
    }
    // Our rows run bottom-up, SDL's top-down.
    copyRegionTopDown(*t, {0, 0, t->width, t->height}, staging, k);
    SDL_UpdateTexture(c.tex, nullptr, staging.data(), tw * 4);
    SDL_SetTextureScaleMode(c.tex, t->pointFilter ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    c.owner = t;
    c.version = t->version;
    c.point = t->pointFilter;
    return c.tex;
  }

  void dropDeadTextures() {
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.owner.expired()) {
        if (it->second.tex) SDL_DestroyTexture(it->second.tex);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
    // Text textures unused for a few seconds go too.
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.lastUsed > 300) {
        if (it->second.tex) SDL_DestroyTexture(it->second.tex);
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
    SDL_FreeSurface(surf);
    if (!ct.tex) return nullptr;
    SDL_SetTextureBlendMode(ct.tex, SDL_BLENDMODE_BLEND);
    return &(texts[key] = ct);
  }

  // Screen point (pixels, y up) to the renderer's coordinates inside the viewport (y down).
  SDL_FPoint toTarget(Vec3 s, int vx, int vy, int h) const {
    return {static_cast<float>(vx) + s.x, static_cast<float>(vy) + static_cast<float>(h) - s.y};
  }

  void quad(SDL_Texture* tex, const SDL_FPoint p[4], const Vec2 uv[4], SDL_Color col) {
    int nx = 1, ny = 1;
    if (software && tex) tilesFor(tex, p, nx, ny);
    verts.clear();
    if (nx == 1 && ny == 1) {
      for (int i = 0; i < 4; ++i) verts.push_back(SDL_Vertex{p[i], col, SDL_FPoint{uv[i].x, uv[i].y}});
      static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(r, tex, verts.data(), 4, kIdx, 6);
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
        idx.insert(idx.end(), {a, b, c, a, c, d});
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
    constexpr double kMaxAreaTimesTexels = 1 << 28;  // pixels^2 * texels: 4x it stays below 2^31 / 2
    constexpr int kMaxTiles = 64;                    // per side; tiles off the viewport are skipped
    double side = std::sqrt(kMaxAreaTimesTexels / std::max(1, std::max(tw, th)));
    float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    nx = std::clamp(static_cast<int>(std::ceil((x1 - x0) / side)), 1, kMaxTiles);
    ny = std::clamp(static_cast<int>(std::ceil((y1 - y0) / side)), 1, kMaxTiles);
  }
};

SdlDraw::SdlDraw(SDL_Renderer* renderer, std::string defaultFont) : impl_(std::make_unique<Impl>()) {
  impl_->r = renderer;
  impl_->defaultFont = std::move(defaultFont);
  SDL_RendererInfo info;
  impl_->software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // SDL_ttf counts its users: every drawer takes a reference of its own and gives it back when
  // it goes, after closing its fonts. A capture's drawer that went without its own reference
  // would close the library under the window's drawer and leave the window's fonts dangling.
  impl_->ttfOk = TTF_Init() == 0;
  if (!impl_->ttfOk) logError(std::string("SDL_ttf: ") + TTF_GetError());
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlDraw::~SdlDraw() = default;

void SdlDraw::draw(const DrawList& list, int vx, int vy, int w, int h) {
  Impl& m = *impl_;
  ++m.frame;
  SDL_Rect vp{vx, vy, w, h};
  m.clip = vp;
  Vec2 size{static_cast<float>(w), static_cast<float>(h)};
  for (const CameraPass& pass : list.passes()) {
    if (!pass.cameraNode.get()) continue;
    const Camera* cam = pass.camera;
    if (pass.clearBackground) {
      SDL_Color bg = toSdl(pass.backgroundColor);
      SDL_SetRenderDrawColor(m.r, bg.r, bg.g, bg.b, 255);
      SDL_RenderFillRect(m.r, &vp);
    }
    auto project = [&](Vec3 world) { return m.toTarget(cam->worldToScreen(world, size), vx, vy, h); };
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
        SDL_Texture* tex = c.texture ? m.upload(c.texture) : nullptr;
        if (c.texture && !tex) continue;
        m.quad(tex, p, uv, col);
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
        float boxW = c.rectMax.x - c.rectMin.x, boxH = c.rectMax.y - c.rectMin.y;
        int wrap = std::max(1, static_cast<int>(boxW / unitsPerPx));
        std::string file = c.font && !c.font->file.empty() ? c.font->file.string() : m.defaultFont;
        if (file.empty()) continue;
        CachedText* t = m.text(file, ipx, c.text, wrap, static_cast<int>(c.anchor) % 3);
        if (!t) continue;
        float tw = t->w * unitsPerPx, th = t->h * unitsPerPx;
        int a = static_cast<int>(c.anchor);
        int col3 = a % 3, row = a / 3;  // row 0 upper, 2 lower
        float x0 = col3 == 0 ? c.rectMin.x : (col3 == 1 ? (c.rectMin.x + c.rectMax.x - tw) / 2 : c.rectMax.x - tw);
        float y1 = row == 0 ? c.rectMax.y : (row == 1 ? (c.rectMin.y + c.rectMax.y + th) / 2 : c.rectMin.y + th);
        (void)boxH;
        Vec3 lc[4] = {{x0, y1 - th, 0}, {x0 + tw, y1 - th, 0}, {x0 + tw, y1, 0}, {x0, y1, 0}};
        SDL_FPoint p[4];
        for (int k = 0; k < 4; ++k) p[k] = project(c.transform.transformPoint(lc[k]));
        Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        m.quad(t->tex, p, uv, col);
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
          SDL_FPoint p[4] = {m.toTarget({s0.x + nx, s0.y + ny, 0}, vx, vy, h), m.toTarget({s1.x + nx, s1.y + ny, 0}, vx, vy, h),
                             m.toTarget({s1.x - nx, s1.y - ny, 0}, vx, vy, h), m.toTarget({s0.x - nx, s0.y - ny, 0}, vx, vy, h)};
          Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
          m.quad(nullptr, p, uv, col);
        }
      }
    }
  }
  if (m.frame % 120 == 0) m.dropDeadTextures();
}

}  // namespace gh
