// Texture pixel access.
#include "engine/gfx/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "engine/gfx/sprite.h"

namespace gh {

// Converts colours between float and 8-bit form, reads and writes a picture's pixels, records
// which parts changed, and makes copies for upload or at a smaller size. The pixel setters leave
// the version alone, so a change shows up in it only once apply() or applyRegion() follows the
// writes. changedSince() then joins the recorded rectangles for a reader that remembers an earlier
// version.
Color32 toColor32(Color c) {
  // Clamping first keeps the result within 0..255, so the narrowing cannot wrap; 0.5 becomes 127.5
  // and rounds to 128.
  auto q = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Color toColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

namespace {

// A picture of megabytes gets its memory in pages of 2 MB where the system offers them: the
// first write to fresh memory then takes one page fault for every 2 MB instead of every 4 KB,
// which was most of the time a scene took to decode its pictures.
void preferLargePages([[maybe_unused]] std::vector<Color32>& pixels, [[maybe_unused]] size_t count) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr size_t kLargePage = size_t(2) << 20;
  const size_t bytes = count * sizeof(Color32);
  // From 4 MB (1024 x 1024 pixels) on, at least one whole aligned 2 MB page lies inside the buffer
  // wherever it starts.
  if (bytes < 2 * kLargePage) return;
  pixels.reserve(count);
  auto begin = reinterpret_cast<uintptr_t>(pixels.data());
  // The start rounds up and the end rounds down, so the advice covers only pages wholly inside the
  // buffer: 5 MB starting at address 3 MB gives 4 MB to 8 MB.
  uintptr_t from = (begin + kLargePage - 1) & ~(kLargePage - 1);
  uintptr_t to = (begin + bytes) & ~(kLargePage - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

}  // namespace

Texture::Texture(int w, int h, Color32 fill) : width(std::max(0, w)), height(std::max(0, h)) {
  const size_t count = static_cast<size_t>(width) * height;
  // Must come before assign(), which makes the first writes; the reserved capacity lets assign()
  // fill that same memory without reallocating.
  preferLargePages(pixels, count);
  pixels.assign(count, fill);
}

TexturePtr Texture::create(int w, int h, Color32 fill) { return std::make_shared<Texture>(w, h, fill); }

Color32 Texture::getPixel32(int x, int y) const {
  if (!inBounds(x, y)) return {};
  return pixels[static_cast<size_t>(y) * width + x];
}

void Texture::setPixel32(int x, int y, Color32 c) {
  if (!inBounds(x, y)) return;
  pixels[static_cast<size_t>(y) * width + x] = c;
}

std::vector<Color> Texture::getPixels() const {
  std::vector<Color> out;
  out.reserve(pixels.size());
  for (auto p : pixels) out.push_back(toColor(p));
  return out;
}

bool Texture::setPixels(const std::vector<Color>& colors) {
  if (colors.size() != pixels.size()) return false;
  for (size_t i = 0; i < colors.size(); ++i) pixels[i] = toColor32(colors[i]);
  return true;
}

bool Texture::setPixels32(const std::vector<Color32>& colors) {
  if (colors.size() != pixels.size()) return false;
  pixels = colors;
  return true;
}

TexturePtr Texture::copy() const {
  auto t = std::make_shared<Texture>(*this);
  // The copy constructor also brought over the source's change history; the copy starts its own
  // count at 1.
  t->version = 1;
  t->wholeVersion_ = 1;
  for (auto& r : t->regions_) r = {};
  return t;
}

PixelRect PixelRect::united(const PixelRect& o) const {
  // Empty rectangles are dropped first, since their corner would still stretch the result. {2, 3,
  // 4, 4} with {5, 1, 2, 3} gives {2, 1, 5, 6}.
  if (o.empty()) return *this;
  if (empty()) return o;
  int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::clipped(int width, int height) const {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void Texture::apply() {
  ++version;
  wholeVersion_ = version;
}

void Texture::applyRegion(PixelRect region) {
  PixelRect r = region.clipped(width, height);
  if (r.empty()) return;
  ++version;
  // The history is a ring: version 10 overwrites version 2 in slot 2. The stored version tells a
  // reader which change the slot holds now.
  regions_[version % kRegionHistory] = {version, r};
}

bool Texture::changedSince(uint64_t since, PixelRect& region) const {
  // Equal versions pass, because the reader already has that whole picture. If nothing changed
  // since, the loop does not run and the result is true with an empty region.
  if (since < wholeVersion_) return false;
  region = {};
  for (uint64_t v = since + 1; v <= version; ++v) {
    const RegionChange& c = regions_[v % kRegionHistory];
    if (c.version != v) return false;  // forgotten: too many changes since
    region = region.united(c.rect);
  }
  return true;
}

void copyRegionTopDown(const Texture& t, PixelRect region, std::vector<Color32>& out, int factor) {
  PixelRect r = region.clipped(t.width, t.height);
  int k = std::max(factor, 1);
  int ow = r.w * k, oh = r.h * k;
  // Sized before the empty check, so a region outside the picture leaves `out` empty rather than
  // holding old pixels.
  out.resize(static_cast<size_t>(std::max(ow, 0)) * static_cast<size_t>(std::max(oh, 0)));
  if (r.empty()) return;
  for (int y = 0; y < oh; ++y) {
    // With r.y = 4, r.h = 3 and k = 2, output rows 0 and 1 read source row 6, rows 2 and 3 row 5,
    // and rows 4 and 5 row 4.
    int srcRow = r.y + r.h - 1 - y / k;  // the region's top row comes first
    const Color32* src = &t.pixels[static_cast<size_t>(srcRow) * static_cast<size_t>(t.width) + static_cast<size_t>(r.x)];
    Color32* dst = &out[static_cast<size_t>(y) * static_cast<size_t>(ow)];
    if (k == 1) std::copy_n(src, r.w, dst);
    else
      for (int x = 0; x < ow; ++x) dst[x] = src[x / k];
  }
}

TexturePtr shrunkToFit(const Texture& t, int maxSide) {
  int side = std::max(maxSide, 1);
  if (t.width <= side && t.height <= side) return t.copy();
  double f = static_cast<double>(side) / std::max(t.width, t.height);
  // The longer side becomes `side`; the lower clamp keeps a thin picture visible: 2000 x 4 into
  // 100 gives a height of 0.2, raised to 1.
  int w = std::clamp(static_cast<int>(std::lround(t.width * f)), 1, side);
  int h = std::clamp(static_cast<int>(std::lround(t.height * f)), 1, side);
  auto out = Texture::create(w, h);
  out->pointFilter = t.pointFilter;
  // The source columns of each new column, worked out once rather than for every row.
  std::vector<int> columnStart(static_cast<size_t>(w) + 1);
  // Neighbouring blocks share a boundary, so no column is skipped or counted twice: 10 columns
  // into 4 start at 0, 2, 5, 7 and end at 10.
  for (int x = 0; x <= w; ++x) columnStart[static_cast<size_t>(x)] = static_cast<int>(static_cast<int64_t>(x) * t.width / w);
  for (int y = 0; y < h; ++y) {
    int y0 = static_cast<int>(static_cast<int64_t>(y) * t.height / h);
    int y1 = std::max(static_cast<int>(static_cast<int64_t>(y + 1) * t.height / h), y0 + 1);
    for (int x = 0; x < w; ++x) {
      int x0 = columnStart[static_cast<size_t>(x)];
      int x1 = std::max(columnStart[static_cast<size_t>(x) + 1], x0 + 1);
      uint64_t r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy) {
        const Color32* row = &t.pixels[static_cast<size_t>(sy) * static_cast<size_t>(t.width)];
        for (int sx = x0; sx < x1; ++sx) {
          const Color32 c = row[sx];
          r += uint64_t{c.r} * c.a;
          g += uint64_t{c.g} * c.a;
          b += uint64_t{c.b} * c.a;
          a += c.a;
        }
      }
      // Colour is divided by the summed alpha, but alpha by the pixel count. One opaque red and
      // one clear pixel give full red (255) at alpha 128.
      uint64_t n = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
      Color32 c{};
      // A wholly clear block stays transparent black, which also avoids dividing by zero.
      if (a > 0) {
        // The same rounding either way; 32-bit division is the quicker where the sums fit.
        if (r + a <= UINT32_MAX && g + a <= UINT32_MAX && b + a <= UINT32_MAX && a + n <= UINT32_MAX) {
          // The sums tested above are at least as large as those formed here, so nothing wraps;
          // each colour sum is at most 255 * a, so the quotients fit a byte.
          const uint32_t a32 = static_cast<uint32_t>(a), half = a32 / 2, n32 = static_cast<uint32_t>(n);
          c = {static_cast<uint8_t>((static_cast<uint32_t>(r) + half) / a32),
               static_cast<uint8_t>((static_cast<uint32_t>(g) + half) / a32),
               static_cast<uint8_t>((static_cast<uint32_t>(b) + half) / a32), static_cast<uint8_t>((a32 + n32 / 2) / n32)};
        } else {
          c = {static_cast<uint8_t>((r + a / 2) / a), static_cast<uint8_t>((g + a / 2) / a),
               static_cast<uint8_t>((b + a / 2) / a), static_cast<uint8_t>((a + n / 2) / n)};
        }
      }
      out->pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = c;
    }
  }
  return out;
}

SpritePtr Sprite::fromTexture(TexturePtr tex, float ppu, Vec2 pivot, std::string path) {
  auto s = std::make_shared<Sprite>();
  // The size is read before `tex` is moved from; a null texture gives a sprite of size 0 x 0.
  s->w = static_cast<float>(tex ? tex->width : 0);
  s->h = static_cast<float>(tex ? tex->height : 0);
  s->texture = std::move(tex);
  s->pixelsPerUnit = ppu;
  s->pivot = pivot;
  s->path = std::move(path);
  return s;
}

}  // namespace gh
