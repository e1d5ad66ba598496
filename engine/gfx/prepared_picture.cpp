// Encoding and decoding of prepared pictures (see prepared_picture.h for the format).
// Decoding is one pass over the runs straight into the texture's pixels; every count and
// size is checked against the bytes at hand, so a damaged file is refused, never overread.
#include "engine/gfx/prepared_picture.h"

#include <cstring>

#include "engine/gfx/texture.h"

namespace gh {
namespace {

// Packs a texture into run-coded bytes behind a fixed header, and unpacks such bytes while
// refusing those that fail a check. Encoding builds the runs first, since the header carries their
// size, and appends a hash of them. Decoding compares the header with the caller's source, then
// checks sizes and that hash, and only then allocates and fills a texture. The field order in
// encodePreparedPicture and the offsets in readHeader mirror each other and must change together.
constexpr uint8_t kMagic[8] = {'G', 'H', 'P', 'I', 'C', 0, 0, 1};
// A texture this large is refused (as the SVG rasteriser refuses one): a damaged header must
// not make us allocate gigabytes.
constexpr uint32_t kMaxEdge = 8192;

struct Header {
  uint32_t width = 0, height = 0;
  float rasterScale = 1, svgScale = 1;
  uint64_t sourceSize = 0, sourceHash = 0;
  uint32_t rasteriser = 0, payloadSize = 0;
};

// Shifting puts the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Stores the float's bits, so getF gives back exactly what was written and sameSource can compare
// scales with ==.
void putF(std::vector<uint8_t>& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  put32(out, v);
}
uint32_t get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t get64(const uint8_t* p) { return uint64_t(get32(p)) | uint64_t(get32(p + 4)) << 32; }
float getF(const uint8_t* p) {
  uint32_t v = get32(p);
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

bool readHeader(std::span<const uint8_t> b, Header& h) {
  // The size test comes first because it keeps memcmp and the fixed offsets below inside b. A
  // longer span is accepted, so a whole file can be passed.
  if (b.size() < kPreparedHeaderSize || std::memcmp(b.data(), kMagic, 8) != 0) return false;
  const uint8_t* p = b.data() + 8;
  h.width = get32(p);
  h.height = get32(p + 4);
  h.rasterScale = getF(p + 8);
  h.svgScale = getF(p + 12);
  h.sourceSize = get64(p + 16);
  h.sourceHash = get64(p + 24);
  h.rasteriser = get32(p + 32);
  h.payloadSize = get32(p + 36);
  return true;
}

bool sameSource(const Header& h, std::span<const uint8_t> source, float svgScale) {
  // The hash goes last: && stops at the first mismatch, so a source of another length is never
  // hashed.
  return h.sourceSize == source.size() && h.svgScale == svgScale && h.rasteriser == svgRasteriserVersion() &&
         h.sourceHash == preparedHash(source);
}

uint32_t pixelBits(const Color32& c) {
  uint32_t v;
  std::memcpy(&v, &c, 4);
  return v;
}

}  // namespace

uint64_t preparedHash(std::span<const uint8_t> bytes) {
  // Eight bytes a step, each word mixed in by multiplication (fast enough to hash every SVG
  // on each load; it only has to tell versions of one file apart).
  uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  // The last 0 to 7 bytes form a zero-padded word. Padding alone would make 61 and 61 00 look
  // alike; the length mixed into the seed tells them apart.
  uint64_t tail = 0;
  for (size_t k = 0; i + k < bytes.size(); ++k) tail |= uint64_t(bytes[i + k]) << (8 * k);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 29);
}

std::vector<uint8_t> encodePreparedPicture(const Texture& texture, float rasterScale, float svgScale,
                                           std::span<const uint8_t> source) {
  std::vector<uint8_t> runs;
  const auto& px = texture.pixels;
  // The decoder measures the runs against width * height, so pixels must hold exactly that many
  // entries.
  const size_t n = px.size();
  runs.reserve(n / 4 + 16);
  size_t i = 0;
  while (i < n) {
    size_t same = 1;
    while (i + same < n && same < 129 && pixelBits(px[i + same]) == pixelBits(px[i])) ++same;
    if (same >= 2) {
      // Runs of 2 to 129 pixels map to control bytes 128 to 255, hence the limit of 129 in the
      // search.
      runs.push_back(static_cast<uint8_t>(126 + same));
      runs.insert(runs.end(), reinterpret_cast<const uint8_t*>(&px[i]), reinterpret_cast<const uint8_t*>(&px[i]) + 4);
      i += same;
      continue;
    }
    // Literals up to the next pair of equal pixels.
    size_t len = 1;
    // Stops before a pair, which is shorter as a run, or at 128 literals, the most a control byte
    // can announce. A B C C becomes 1 A B, then 128 C. The last pixel has no partner to compare
    // with and joins the literals.
    while (i + len < n && len < 128 && !(i + len + 1 < n && pixelBits(px[i + len]) == pixelBits(px[i + len + 1])))
      ++len;
    runs.push_back(static_cast<uint8_t>(len - 1));
    const auto* from = reinterpret_cast<const uint8_t*>(&px[i]);
    runs.insert(runs.end(), from, from + 4 * len);
    i += len;
  }

  std::vector<uint8_t> out(kMagic, kMagic + 8);
  out.reserve(kPreparedHeaderSize + runs.size() + 8);
  put32(out, static_cast<uint32_t>(texture.width));
  put32(out, static_cast<uint32_t>(texture.height));
  putF(out, rasterScale);
  putF(out, svgScale);
  put64(out, source.size());
  put64(out, preparedHash(source));
  put32(out, svgRasteriserVersion());
  put32(out, static_cast<uint32_t>(runs.size()));
  out.insert(out.end(), runs.begin(), runs.end());
  put64(out, preparedHash(runs));
  return out;
}

bool preparedPictureIsCurrent(std::span<const uint8_t> header, std::span<const uint8_t> source, float svgScale) {
  Header h;
  // The payload is not looked at, so true does not mean that the file will decode.
  return readHeader(header, h) && sameSource(h, source, svgScale);
}

PreparedPicture decodePreparedPicture(std::span<const uint8_t> b, std::span<const uint8_t> source, float svgScale) {
  PreparedPicture r;
  auto corrupt = [&](const char* why) {
    r.status = PreparedStatus::Corrupt;
    r.picture.error = why;
    return r;
  };
  Header h;
  if (!readHeader(b, h)) return corrupt("not a prepared picture (bad or short header)");
  // Tested before the sizes and the payload hash, so a file for another source is Stale even when
  // its payload is damaged.
  if (!sameSource(h, source, svgScale)) {
    r.status = PreparedStatus::Stale;
    r.picture.error = "made from another version of the picture";
    return r;
  }
  // The form !(x > 0) refuses a NaN scale along with zero and negative ones.
  if (h.width == 0 || h.height == 0 || h.width > kMaxEdge || h.height > kMaxEdge || !(h.rasterScale > 0))
    return corrupt("bad size in the header");
  // Exact equality puts the payload and the 8-byte hash after it inside b before either is read.
  if (b.size() != kPreparedHeaderSize + size_t(h.payloadSize) + 8) return corrupt("truncated or overlong");
  std::span<const uint8_t> runs = b.subspan(kPreparedHeaderSize, h.payloadSize);
  if (get64(b.data() + kPreparedHeaderSize + h.payloadSize) != preparedHash(runs)) return corrupt("damaged pixels");

  auto tex = Texture::create(static_cast<int>(h.width), static_cast<int>(h.height));
  auto* dst = reinterpret_cast<uint8_t*>(tex->pixels.data());
  const size_t total = size_t(h.width) * h.height * 4;
  size_t at = 0;
  const uint8_t* p = runs.data();
  const uint8_t* end = p + runs.size();
  while (p < end) {
    const uint8_t c = *p++;
    if (c < 128) {
      const size_t bytes = (size_t(c) + 1) * 4;
      // at never passes total, so the unsigned total - at cannot wrap.
      if (size_t(end - p) < bytes || total - at < bytes) return corrupt("runs do not fit the picture");
      std::memcpy(dst + at, p, bytes);
      p += bytes;
      at += bytes;
    } else {
      const size_t count = size_t(c) - 126;
      if (end - p < 4 || total - at < count * 4) return corrupt("runs do not fit the picture");
      uint32_t v;
      std::memcpy(&v, p, 4);
      p += 4;
      for (size_t k = 0; k < count; ++k, at += 4) std::memcpy(dst + at, &v, 4);
    }
  }
  // Runs that end early would leave the transparent fill from create showing. The texture is
  // handed to r only after this test.
  if (at != total) return corrupt("runs do not fill the picture");
  r.status = PreparedStatus::Ok;
  r.picture.texture = std::move(tex);
  r.picture.rasterScale = h.rasterScale;
  return r;
}

}  // namespace gh
