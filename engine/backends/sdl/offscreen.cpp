// Software rendering of a draw list onto a memory surface.
#include "engine/backends/sdl/offscreen.h"

#include <SDL.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/sdl_draw.h"
#include "engine/components/draw_list.h"
#include "engine/core/log.h"

namespace gh {

namespace {
// The surface pictures are drawn on. SDL's software renderer has its fastest blending and
// scaling copies for targets in this format (about twice as fast as into RGBA bytes). Opaque
// pictures stay in RGBA bytes all the same (SdlDraw's target format unknown): converting
// them on upload would cost a second screen-sized buffer and the conversion, for a copy that
// is only a little faster.
constexpr uint32_t kSurfaceFormat = SDL_PIXELFORMAT_ARGB8888;
// What a label costs to prepare, counted as texels of a picture (SDL_ttf's rasterising).
constexpr long kLabelTexels = 20000;

// Whether the drawer draws the command at all (a see-through one is left out).
bool shows(const DrawCommand& c) { return c.color.a * 255.0f >= 0.5f; }

using LabelKey = std::tuple<std::string, float, const void*, float>;
LabelKey labelKey(const DrawCommand& c) {
  return {c.text, c.fontSize, static_cast<const void*>(c.font.get()), c.rectMax.x - c.rectMin.x};
}
}  // namespace

struct OffscreenDrawer::Impl {
  SoftwareDrawing drawing = SoftwareDrawing::Fast;
  SDL_Surface* surf = nullptr;
  SDL_Renderer* r = nullptr;
  std::unique_ptr<SdlDraw> draw;
  // What this drawer has uploaded, keyed as its uploads are: the picture, its version and
  // filter. Labels by their words, size, font and box.
  struct Uploaded {
    std::weak_ptr<Texture> owner;
    uint64_t version = 0;
    bool point = false;
  };
  std::unordered_map<const Texture*, Uploaded> uploaded;
  std::set<LabelKey> labels;
  bool waiting = false;  // the surface holds a picture prepare() drew for takePrepared()
  int framesToUseCheck = 0;  // releaseWhenUnused() looks every few frames
  // A fresh drawer's upload buffer grows with the biggest picture it uploads; fresh memory is
  // most of what an upload costs. prepare() grows it first, in steps of its own, with a
  // screen-sized picture that shows nothing.
  enum class Growing { Start, Upload, Done };
  Growing growing = Growing::Start;
  TexturePtr filler;

  ~Impl() { release(); }

  void release() {
    draw.reset();
    if (r) SDL_DestroyRenderer(r);
    if (surf) SDL_FreeSurface(surf);
    r = nullptr;
    surf = nullptr;
    uploaded.clear();
    labels.clear();
    waiting = false;
    growing = Growing::Start;
    filler.reset();
  }

  // One step of growing the upload buffers; false when they are grown. The filler takes the
  // place of the list's first picture, shrunk to nothing: uploaded, never drawn.
  bool growBuffers(const DrawList& list, int w, int h) {
    size_t quad = 0;
    while (quad < list.commands().size() && !(list.commands()[quad].texture && shows(list.commands()[quad]))) ++quad;
    if (quad == list.commands().size()) growing = Growing::Done;
    switch (growing) {
      case Growing::Start:
        filler = Texture::create(w, h);
        growing = Growing::Upload;
        return true;
      case Growing::Upload:
        break;
      case Growing::Done:
        filler.reset();
        return false;
    }
    DrawList one = list.only({quad});
    DrawCommand& c = one.commandAt(0);
    c.texture = filler;
    c.rectMax = c.rectMin;
    draw->draw(one, 0, 0, w, h);
    filler.reset();  // its upload goes with the next drop
    growing = Growing::Done;
    return true;
  }

  bool hasSize(int w, int h) const { return surf && draw && surf->w == w && surf->h == h; }

  // A surface of that size with its renderer and drawer; a new size starts afresh.
  bool ready(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    if (hasSize(w, h)) return true;
    release();
    surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kSurfaceFormat);
    if (!surf) {
      logError(std::string("offscreen surface: ") + SDL_GetError());
      return false;
    }
    r = SDL_CreateSoftwareRenderer(surf);
    if (!r) {
      logError(std::string("software renderer: ") + SDL_GetError());
      SDL_FreeSurface(surf);
      surf = nullptr;
      return false;
    }
    draw = std::make_unique<SdlDraw>(r, findDefaultFont(), 0, drawing);
    draw->setTargetSurface(surf);
    return true;
  }

  bool isUploaded(const TexturePtr& t) const {
    auto it = uploaded.find(t.get());
    return it != uploaded.end() && it->second.owner.lock() == t && it->second.version == t->version &&
           it->second.point == t->pointFilter;
  }

  void noteUploaded(const DrawCommand& c) {
    if (c.texture) uploaded[c.texture.get()] = {c.texture, c.texture->version, c.texture->pointFilter};
    else if (c.kind == DrawKind::Text) labels.insert(labelKey(c));
  }

  // The whole list onto a cleared surface; the drawer lets go of the uploads of pictures that
  // are gone as it does.
  void drawWhole(const DrawList& list, int w, int h) {
    draw->dropUnusedTextures();
    for (auto it = uploaded.begin(); it != uploaded.end();)
      it = it->second.owner.expired() ? uploaded.erase(it) : std::next(it);
    labels.clear();  // the drawer keeps a label only while it is drawn
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    draw->draw(list, 0, 0, w, h);
    SDL_RenderPresent(r);
    for (const DrawCommand& c : list.commands())
      if (shows(c)) noteUploaded(c);
  }

  // The surface (top row first, 0xAARRGGBB words) into a texture (bottom row first, RGBA
  // bytes), opaque.
  void readInto(Texture& out) const {
    const int w = surf->w, h = surf->h;
    if (out.width != w || out.height != h || out.pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h))
      out = Texture(w, h);
    SDL_LockSurface(surf);
    for (int y = 0; y < h; ++y) {
      const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) +
                                                           static_cast<size_t>(y) * static_cast<size_t>(surf->pitch));
      Color32* dst = &out.pixels[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w)];
      for (int x = 0; x < w; ++x) {
        const uint32_t p = src[x];
        dst[x] = Color32{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
      }
    }
    SDL_UnlockSurface(surf);
  }
};

OffscreenDrawer::OffscreenDrawer(SoftwareDrawing drawing) : impl_(std::make_unique<Impl>()) { impl_->drawing = drawing; }

OffscreenDrawer::~OffscreenDrawer() = default;

bool OffscreenDrawer::render(const DrawList& list, int w, int h, Texture& out) {
  Impl& m = *impl_;
  if (!m.ready(w, h)) return false;
  m.waiting = false;
  m.drawWhole(list, w, h);
  m.readInto(out);
  return true;
}

bool OffscreenDrawer::prepare(const DrawList& list, int w, int h, long budgetTexels) {
  Impl& m = *impl_;
  if (m.waiting && m.hasSize(w, h)) return true;
  if (!m.hasSize(w, h)) {
    // Making the surface is this frame's share (its memory is the biggest single cost).
    return !m.ready(w, h);
  }
  if (m.growBuffers(list, w, h)) return false;
  std::vector<size_t> part;
  std::set<const Texture*> inPart;
  long spent = 0;
  const auto& commands = list.commands();
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    if (!shows(c)) continue;
    long cost = 0;
    if (c.kind == DrawKind::Quad && c.texture) {
      if (m.isUploaded(c.texture) || inPart.count(c.texture.get())) continue;
      cost = static_cast<long>(c.texture->width) * c.texture->height;
    } else if (c.kind == DrawKind::Text && !c.text.empty()) {
      if (m.labels.count(labelKey(c))) continue;
      cost = kLabelTexels;
    } else {
      continue;
    }
    if (!part.empty() && spent + cost > budgetTexels) break;
    part.push_back(i);
    spent += cost;
    if (c.texture) inPart.insert(c.texture.get());
  }
  if (part.empty()) {
    // Everything is uploaded: this frame draws the picture, the next one takes it.
    m.drawWhole(list, w, h);
    m.waiting = true;
    return false;
  }
  // Drawn once onto the surface, which the picture's drawing clears: the uploads, and the
  // copies SDL's triangles sample, are made as they will be for the picture.
  m.draw->draw(list.only(part), 0, 0, w, h);
  for (size_t i : part) m.noteUploaded(commands[i]);
  return false;
}

bool OffscreenDrawer::takePrepared(int w, int h, Texture& out) {
  Impl& m = *impl_;
  if (!m.waiting || !m.hasSize(w, h)) return false;
  m.waiting = false;
  m.readInto(out);
  return true;
}

void OffscreenDrawer::releaseWhenUnused() {
  Impl& m = *impl_;
  constexpr int kCheckEveryFrames = 30;
  if (!m.surf || m.waiting || ++m.framesToUseCheck < kCheckEveryFrames) return;
  m.framesToUseCheck = 0;
  for (const auto& [texture, upload] : m.uploaded)
    if (!upload.owner.expired()) return;
  m.release();
}

bool renderOffscreen(const DrawList& list, int w, int h, Texture& out, SoftwareDrawing drawing) {
  // A drawer of its own per picture: the textures belong to its renderer only.
  OffscreenDrawer drawer(drawing);
  return drawer.render(list, w, h, out);
}

}  // namespace gh
