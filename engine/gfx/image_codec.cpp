// Picture codecs over SDL_image. This is the one gfx source that includes SDL: the rest of
// the engine sees textures only.
#include "engine/gfx/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

#include "engine/gfx/texture.h"

namespace gh {
namespace {

// Pictures pass between encoded bytes and Texture pixels by way of SDL surfaces. loadPicture reads
// a file for decodePicture, which picks the SVG route or SDL_image's PNG and JPG loaders; both end
// in fromSurface, which converts to RGBA and flips the rows. Encoding runs the other way:
// toSurface builds a surface, and the encoder writes it through a Sink, a seekable stream over a
// byte vector. Errors travel as text, with SDL's last error appended where SDL was the one to
// fail.
static_assert(sizeof(Color32) == 4, "texture pixels are copied as RGBA bytes");

// call_once lets several threads start decoding together: one runs IMG_Init and the others wait
// for it to return.
void initCodecs() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

std::string sdlError(const char* what) {
  const char* e = SDL_GetError();
  return std::string(what) + (e && *e ? std::string(": ") + e : std::string());
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The stream borrows the bytes, so they must outlive it. It is null when SDL cannot make one, for
// example from zero bytes.
SDL_RWops* readerOf(std::span<const uint8_t> bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// --- a growable in-memory RWops for the encoders

struct Sink {
  std::vector<uint8_t>* out;
  // May lie beyond the end after a seek; the next write then fills the gap with zeros through
  // resize.
  size_t pos;
};
Sink& sinkOf(SDL_RWops* rw) { return *static_cast<Sink*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL sinkSize(SDL_RWops* rw) { return static_cast<Sint64>(sinkOf(rw).out->size()); }
Sint64 SDLCALL sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  Sink& s = sinkOf(rw);
  // With 100 bytes stored and pos 40, an offset of -10 leads to 30 from the current position and
  // to 90 from the end.
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.pos)
                                                                  : static_cast<Sint64>(s.out->size());
  Sint64 p = base + offset;
  // SDL_SetError returns -1, which is also the failure value of a seek.
  if (p < 0) return SDL_SetError("seek before the start of a memory sink");
  s.pos = static_cast<size_t>(p);
  return p;
}
size_t SDLCALL sinkRead(SDL_RWops* rw, void* dst, size_t size, size_t num) {
  Sink& s = sinkOf(rw);
  if (size == 0 || s.pos >= s.out->size()) return 0;
  // Only whole items are read: with 10 bytes left and size 4, two items are copied and 2 bytes
  // remain.
  size_t n = std::min(num, (s.out->size() - s.pos) / size);
  std::memcpy(dst, s.out->data() + s.pos, n * size);
  s.pos += n * size;
  return n;
}
size_t SDLCALL sinkWrite(SDL_RWops* rw, const void* src, size_t size, size_t num) {
  Sink& s = sinkOf(rw);
  size_t bytes = size * num;
  // Writing inside the existing data overwrites it and grows only the excess: 20 bytes at position
  // 90 of 100 give a size of 110. Encoders can thus seek back and patch what they wrote.
  if (s.pos + bytes > s.out->size()) s.out->resize(s.pos + bytes);
  if (bytes) std::memcpy(s.out->data() + s.pos, src, bytes);
  s.pos += bytes;
  return num;
}
// Frees just the stream object; the Sink and its vector belong to the encode function.
int SDLCALL sinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

SDL_RWops* sinkInto(Sink& sink) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = sinkSize;
  rw->seek = sinkSeek;
  rw->read = sinkRead;
  rw->write = sinkWrite;
  rw->close = sinkClose;
  // The stream keeps the Sink's address, so the Sink must stay alive and in place until the stream
  // is closed.
  rw->hidden.unknown.data1 = &sink;
  return rw;
}

// --- surfaces <-> textures (flipping rows: surfaces are top-down, textures bottom-up)

PictureResult fromSurface(SurfacePtr surface) {
  PictureResult r;
  // A null surface is accepted so that callers can hand over a loader's result unchecked; SDL's
  // error then becomes the message.
  if (!surface) {
    r.error = sdlError("cannot decode picture");
    return r;
  }
  if (surface->w <= 0 || surface->h <= 0) {
    r.error = "cannot decode picture: it has no pixels";
    return r;
  }
  // Owns the converted copy, which must live until the row loop ends because src points into it.
  SurfacePtr rgba;
  SDL_Surface* src = surface.get();
  if (src->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba.reset(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
      r.error = sdlError("cannot convert picture to RGBA");
      return r;
    }
    src = rgba.get();
  }
  auto tex = Texture::create(src->w, src->h);
  // Some surfaces, such as RLE-encoded ones, have usable pixels only while locked.
  if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
  const auto* base = static_cast<const uint8_t*>(src->pixels);
  for (int y = 0; y < src->h; ++y) {
    // Rows are copied one at a time because pitch can include padding beyond width * 4. With
    // height 3, texture row 0 comes from surface row 2 and row 2 from row 0.
    const uint8_t* row = base + static_cast<size_t>(src->h - 1 - y) * src->pitch;
    std::memcpy(&tex->pixels[static_cast<size_t>(y) * src->w], row, static_cast<size_t>(src->w) * 4);
  }
  if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
  r.texture = std::move(tex);
  return r;
}

SurfacePtr toSurface(const Texture& t, std::string* error) {
  // The copy below trusts width and height, so a pixel array of another size would be read out of
  // bounds.
  if (t.width <= 0 || t.height <= 0 || t.pixels.size() != static_cast<size_t>(t.width) * t.height) {
    if (error) *error = "cannot encode an empty or malformed texture";
    return nullptr;
  }
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, t.width, t.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!s) {
    if (error) *error = sdlError("cannot make a surface");
    return nullptr;
  }
  auto* base = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < t.height; ++y)
    std::memcpy(base + static_cast<size_t>(t.height - 1 - y) * s->pitch, &t.pixels[static_cast<size_t>(y) * t.width],
                static_cast<size_t>(t.width) * 4);
  return s;
}

// --- SVG

bool looksLikeSvg(std::span<const uint8_t> bytes) {
  // Only the first 4096 bytes are searched, so a tag after a longer preamble goes unnoticed unless
  // the caller names the format as Svg.
  std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<size_t>(bytes.size(), 4096));
  return head.find("<svg") != std::string_view::npos;
}

// A length attribute in SVG pixels at 96 dpi; false for relative units (%, em, ex).
// Only a plain decimal number is taken (no spaces before it, no "inf", "nan" or hex), as the
// rasteriser reads one: what it would read as 0 must not pass here as a size.
bool parseLength(std::string_view v, float& out) {
  std::string s(v);
  size_t digits = 0;
  while (digits < s.size() && (std::isdigit(static_cast<unsigned char>(s[digits])) || s[digits] == '.' ||
                               s[digits] == 'e' || s[digits] == 'E' || s[digits] == '+' || s[digits] == '-'))
    ++digits;
  if (digits == 0 || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '.' || s[0] == '+')) return false;
  const std::string number = s.substr(0, digits);
  char* end = nullptr;
  float n = std::strtof(number.c_str(), &end);
  if (end != number.c_str() + number.size()) return false;
  std::string unit = s.substr(digits);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  float k;
  if (unit.empty() || unit == "px") k = 1;
  else if (unit == "pt") k = 96.0f / 72.0f;
  else if (unit == "pc") k = 16;
  else if (unit == "mm") k = 96.0f / 25.4f;
  else if (unit == "cm") k = 96.0f / 2.54f;
  else if (unit == "in") k = 96;
  else return false;
  out = n * k;
  return out > 0;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Calls fn(name, value) for each attribute of the text of one tag ("svg a="x" b='y'"), in
// order. False when the tag is not a plain list of name="value" pairs: such a tag is read one
// way here and another way by the rasteriser, so it is not read at all.
template <class Fn>
bool forEachAttribute(std::string_view tag, Fn fn) {
  const size_t n = tag.size();
  size_t p = 0;
  while (p < n && !isSpace(tag[p]) && tag[p] != '/') ++p;  // the element's name
  for (;;) {
    bool spaced = false;
    while (p < n && isSpace(tag[p])) ++p, spaced = true;
    if (p >= n || (tag[p] == '/' && p + 1 == n)) return true;
    if (!spaced) return false;
    size_t start = p;
    while (p < n && (std::isalnum(static_cast<unsigned char>(tag[p])) || tag[p] == '-' || tag[p] == '_' ||
                     tag[p] == ':' || tag[p] == '.'))
      ++p;
    if (p == start) return false;
    std::string_view name = tag.substr(start, p - start);
    while (p < n && isSpace(tag[p])) ++p;
    if (p >= n || tag[p] != '=') return false;
    ++p;
    while (p < n && isSpace(tag[p])) ++p;
    if (p >= n || (tag[p] != '"' && tag[p] != '\'')) return false;
    char q = tag[p++];
    size_t e = tag.find(q, p);
    if (e == std::string_view::npos) return false;
    fn(name, tag.substr(p, e - p));
    p = e + 1;
  }
}

// The value of an attribute of one tag (the last, if it is there twice, as the rasteriser
// takes it).
bool attribute(std::string_view tag, std::string_view name, std::string_view& value) {
  bool found = false;
  forEachAttribute(tag, [&](std::string_view k, std::string_view v) {
    if (k == name) {
      value = v;
      found = true;
    }
  });
  return found;
}

// An opening <svg ...> tag is there. SDL_image leaks its parse result for documents it
// finds no size in, so text that cannot be an SVG is turned away before it gets there.
//
// The rasteriser reads the document as a C string, so only the text before a NUL byte counts;
// and an opening tag with a '<' inside is no tag to it. The checks here see the same text, so
// that what they accept the rasteriser sizes the same way.
std::string_view svgText(std::span<const uint8_t> bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return text.substr(0, text.find('\0'));
}

// The text of the document's one <svg ...> tag (from "svg", without its '>'); false when
// there is none, it is broken, or there is a second <svg> element. Tags are found as the
// rasteriser finds them: a '<' outside a tag opens one (a '<' inside it is text of the tag),
// the next '>' closes it, comments included; so an element the checks here take for the
// picture's is the one the rasteriser sizes it by.
bool svgTag(std::span<const uint8_t> bytes, std::string_view& tag) {
  std::string_view text = svgText(bytes);
  int found = 0;
  bool inTag = false;
  size_t mark = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!inTag && text[i] == '<') {
      inTag = true;
      mark = i + 1;
    } else if (inTag && text[i] == '>') {
      inTag = false;
      std::string_view t = text.substr(mark, i - mark);
      while (!t.empty() && isSpace(t.front())) t.remove_prefix(1);
      if (t.substr(0, 3) == "svg" && (t.size() == 3 || isSpace(t[3]) || t[3] == '/')) {
        ++found;
        tag = t;
      }
    }
  }
  if (found != 1) return false;
  return forEachAttribute(tag, [](std::string_view, std::string_view) {});
}

bool hasSvgTag(std::span<const uint8_t> bytes) {
  std::string_view tag;
  return svgTag(bytes, tag);
}

PictureResult decodeSvg(std::span<const uint8_t> bytes, float scale, const PictureLimits& limits) {
  PictureResult r;
  if (!hasSvgTag(bytes)) {
    r.error = "cannot decode picture: no <svg> element";
    return r;
  }
  // Without a declared size the rasteriser would size the picture by its drawing, which may
  // be any size at all: such a document is refused rather than rasterised blind.
  float w = 0, h = 0;
  if (!svgDeclaredSize(bytes, w, h)) {
    r.error = "cannot decode picture: the SVG declares no size (width and height, or a viewBox)";
    return r;
  }
  if (!(scale > 0)) scale = 1;
  const bool natural = std::fabs(scale - 1.0f) < 1e-6f;
  const double rw = std::ceil(static_cast<double>(w) * scale), rh = std::ceil(static_cast<double>(h) * scale);
  if (std::string why = pictureSizeRefusal(static_cast<long long>(std::min(rw, 1e12)),
                                           static_cast<long long>(std::min(rh, 1e12)), limits);
      !why.empty()) {
    r.error = "cannot rasterise SVG: " + why;
    return r;
  }
  SDL_RWops* rw_ = readerOf(bytes);
  if (natural) {
    r = fromSurface(SurfacePtr(rw_ ? IMG_LoadSVG_RW(rw_) : nullptr));
  } else {
    int tw = std::max(1, static_cast<int>(std::lround(w * scale)));
    r = fromSurface(SurfacePtr(rw_ ? IMG_LoadSizedSVG_RW(rw_, tw, 0) : nullptr));
    if (r.texture) r.rasterScale = static_cast<float>(r.texture->width) / w;
  }
  if (rw_) SDL_RWclose(rw_);
  // The raster must be the size the checks above allowed (within a pixel of rounding).
  if (r && (r.texture->width > rw + 1 || r.texture->height > rh + 1)) {
    r = {};
    r.error = "cannot rasterise SVG: it rasterises larger than it declares";
  }
  return r;
}

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

PictureHeader pngHeader(std::span<const uint8_t> b) {
  PictureHeader h;
  h.format = PictureFormat::Png;
  // Signature (8), then the first chunk: length (4), "IHDR", width (4), height (4).
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
    h.error = "a PNG without its header chunk";
    return h;
  }
  uint32_t w = bigEndian32(b.data() + 16), ht = bigEndian32(b.data() + 20);
  if (w == 0 || ht == 0 || w > 0x7fffffffu || ht > 0x7fffffffu) {
    h.error = "a PNG of impossible size " + std::to_string(w) + "x" + std::to_string(ht);
    return h;
  }
  h.width = static_cast<int>(w);
  h.height = static_cast<int>(ht);
  return h;
}

PictureHeader jpgHeader(std::span<const uint8_t> b) {
  PictureHeader h;
  h.format = PictureFormat::Jpg;
  // Segments after the start-of-image marker, up to the first frame header (SOF0..SOF15,
  // which are C0..CF less the table markers C4, C8 and CC): precision, height, width.
  size_t p = 2;
  while (p + 4 <= b.size()) {
    if (b[p] != 0xFF) break;
    uint8_t m = b[p + 1];
    if (m == 0xFF) {  // fill byte
      ++p;
      continue;
    }
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {  // markers without a length
      p += 2;
      continue;
    }
    if (m == 0xD9 || m == 0xDA) break;  // end of image, or scan data before any frame header
    size_t len = (size_t{b[p + 2]} << 8) | b[p + 3];
    if (len < 2) break;
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      if (len < 7 || p + 9 > b.size()) break;
      int ht = (b[p + 5] << 8) | b[p + 6], w = (b[p + 7] << 8) | b[p + 8];
      if (w == 0 || ht == 0) {
        h.error = "a JPG of impossible size " + std::to_string(w) + "x" + std::to_string(ht);
        return h;
      }
      h.width = w;
      h.height = ht;
      return h;
    }
    p += 2 + len;
  }
  h.error = "a JPG without a frame header";
  return h;
}

bool hasPngSignature(std::span<const uint8_t> b) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}
bool hasJpgSignature(std::span<const uint8_t> b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

}  // namespace

PictureFormat pictureFormatOf(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // The cast matters because tolower is undefined for negative char values, which non-ASCII names
  // can contain.
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".png") return PictureFormat::Png;
  if (ext == ".jpg" || ext == ".jpeg") return PictureFormat::Jpg;
  if (ext == ".svg") return PictureFormat::Svg;
  return PictureFormat::Unknown;
}

PictureHeader readPictureHeader(std::span<const uint8_t> bytes) {
  if (hasPngSignature(bytes)) return pngHeader(bytes);
  if (hasJpgSignature(bytes)) return jpgHeader(bytes);
  PictureHeader h;
  h.error = "neither a PNG nor a JPG";
  return h;
}

std::string pictureSizeRefusal(long long width, long long height, const PictureLimits& limits) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  if (limits.exactWidth > 0 && limits.exactHeight > 0) {
    if (width != limits.exactWidth || height != limits.exactHeight)
      return "it is " + size + ", not " + std::to_string(limits.exactWidth) + "x" + std::to_string(limits.exactHeight);
    return {};
  }
  if (width > limits.maxEdge || height > limits.maxEdge)
    return size + " is larger than " + std::to_string(limits.maxEdge) + " pixels a side";
  if (width * height > limits.maxPixels)
    return size + " has more than " + std::to_string(limits.maxPixels) + " pixels";
  return {};
}

uint32_t svgRasteriserVersion() {
  // Read once (SDL_image fills a static of its own at each call; pictures are read on
  // several threads at once).
  static const uint32_t version = [] {
    const SDL_version* v = IMG_Linked_Version();
    return static_cast<uint32_t>(v->major) * 10000u + static_cast<uint32_t>(v->minor) * 100u + v->patch;
  }();
  return version;
}

bool svgDeclaredSize(std::span<const uint8_t> bytes, float& width, float& height) {
  std::string_view tag;
  if (!svgTag(bytes, tag)) return false;
  // An attribute given twice, or a viewBox that is not four numbers (the rasteriser stops
  // reading the tag at a broken one, width and height after it included), is no clear size.
  std::vector<std::string_view> names;
  bool twice = false;
  forEachAttribute(tag, [&](std::string_view k, std::string_view) {
    twice = twice || std::find(names.begin(), names.end(), k) != names.end();
    names.push_back(k);
  });
  if (twice) return false;
  std::string_view wv, hv, vb;
  float v[4] = {0, 0, 0, 0};
  const bool hasViewBox = attribute(tag, "viewBox", vb);
  if (hasViewBox) {
    // The first number right at the start: the rasteriser skips nothing before it.
    if (vb.empty() || !(std::isdigit(static_cast<unsigned char>(vb.front())) || vb.front() == '-' ||
                        vb.front() == '+' || vb.front() == '.'))
      return false;
    std::string s(vb);
    for (auto& c : s)
      if (c == ',') c = ' ';
    std::vector<std::string_view> parts;
    std::string_view rest(s);
    while (!rest.empty()) {
      while (!rest.empty() && isSpace(rest.front())) rest.remove_prefix(1);
      size_t e = 0;
      while (e < rest.size() && !isSpace(rest[e])) ++e;
      if (e) parts.push_back(rest.substr(0, e));
      rest.remove_prefix(e);
    }
    if (parts.size() != 4) return false;
    // Plain numbers only: no units in a viewBox.
    for (int i = 0; i < 4; ++i) {
      std::string_view part = parts[i];
      for (char c : part)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
          return false;
      std::string num(part);
      char* end = nullptr;
      v[i] = std::strtof(num.c_str(), &end);
      if (end != num.c_str() + num.size()) return false;
    }
  }
  bool hasW = attribute(tag, "width", wv), hasH = attribute(tag, "height", hv);
  if (hasW || hasH) return hasW && hasH && parseLength(wv, width) && parseLength(hv, height);
  if (!hasViewBox || !(v[2] > 0 && v[3] > 0)) return false;
  width = v[2];
  height = v[3];
  return true;
}

PictureResult decodePicture(std::span<const uint8_t> bytes, PictureFormat format, float svgScale,
                            const PictureLimits& limits) {
  if (bytes.empty()) return {nullptr, 1, "cannot decode picture: no bytes"};
  initCodecs();
  if (format == PictureFormat::Svg || (format == PictureFormat::Unknown && looksLikeSvg(bytes)))
    return decodeSvg(bytes, svgScale, limits);
  // The header decides, before the decoder sees a byte: SDL_image would take any format it
  // knows whatever the name says (a 29-byte BMP header there asks for gigabytes).
  PictureHeader header = readPictureHeader(bytes);
  if (!header) return {nullptr, 1, "cannot decode picture: " + header.error};
  if (format != PictureFormat::Unknown && header.format != format)
    return {nullptr, 1,
            std::string("cannot decode picture: the bytes are a ") + (header.format == PictureFormat::Png ? "PNG" : "JPG") +
                ", not a " + (format == PictureFormat::Png ? "PNG" : "JPG")};
  if (std::string why = pictureSizeRefusal(header.width, header.height, limits); !why.empty())
    return {nullptr, 1, "cannot decode picture: " + why};
  SDL_RWops* rw = readerOf(bytes);
  if (!rw) return fromSurface(nullptr);
  SurfacePtr surface(header.format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw));
  SDL_RWclose(rw);
  PictureResult r = fromSurface(std::move(surface));
  // The decoder's answer must be the picture the header promised.
  if (r && (r.texture->width != header.width || r.texture->height != header.height))
    return {nullptr, 1, "cannot decode picture: it decodes to another size than its header says"};
  return r;
}

PictureResult loadPicture(const std::filesystem::path& file, float svgScale, const PictureLimits& limits) {
  std::vector<uint8_t> bytes;
  IoResult io = readFileBytes(file, bytes, kMaxPictureFileBytes);
  if (!io) return {nullptr, 1, io.error};
  PictureResult r = decodePicture(bytes, pictureFormatOf(file), svgScale, limits);
  if (!r) r.error = file.string() + ": " + r.error;
  else r.texture->name = file.stem().string();
  return r;
}

std::vector<uint8_t> encodePng(const Texture& texture, std::string* error) {
  initCodecs();
  std::vector<uint8_t> out;
  SurfacePtr s = toSurface(texture, error);
  if (!s) return out;
  // Declared before the stream and after out, so both outlive every write.
  Sink sink{&out, 0};
  SDL_RWops* rw = sinkInto(sink);
  // With 1 as last argument the encoder closes the stream itself. Bytes written before a failure
  // are dropped, because an empty result is the sign of failure.
  if (!rw || IMG_SavePNG_RW(s.get(), rw, 1) != 0) {
    if (error) *error = sdlError("cannot encode PNG");
    out.clear();
  }
  return out;
}

std::vector<uint8_t> encodeJpg(const Texture& texture, int quality, std::string* error) {
  initCodecs();
  std::vector<uint8_t> out;
  SurfacePtr s = toSurface(texture, error);
  if (!s) return out;
  Sink sink{&out, 0};
  SDL_RWops* rw = sinkInto(sink);
  // Out-of-range qualities are clamped rather than refused: 0 becomes 1 and 250 becomes 100.
  if (!rw || IMG_SaveJPG_RW(s.get(), rw, 1, std::clamp(quality, 1, 100)) != 0) {
    if (error) *error = sdlError("cannot encode JPG");
    out.clear();
  }
  return out;
}

IoResult savePng(const Texture& texture, const std::filesystem::path& file) {
  std::string error;
  std::vector<uint8_t> bytes = encodePng(texture, &error);
  // Encoding finishes in memory before the file is opened, so a failed encode leaves an existing
  // file untouched.
  if (bytes.empty()) return {false, file.string() + ": " + error};
  return writeFileBytes(file, bytes);
}

}  // namespace gh
