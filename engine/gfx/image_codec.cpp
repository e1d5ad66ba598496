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

// A raster edge longer than this is refused rather than allocated (an SVG with an absurd
// declared size, or a scale typed wrong).
constexpr int kMaxRasterEdge = 8192;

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
bool parseLength(std::string_view v, float& out) {
  // strtof needs a terminated string, while the view is a slice of the document.
  std::string s(v);
  char* end = nullptr;
  float n = std::strtof(s.c_str(), &end);
  if (end == s.c_str()) return false;
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  // Pixels per unit: 72pt gives 72 * 96 / 72 = 96, and so does 25.4mm.
  float k;
  if (unit.empty() || unit == "px") k = 1;
  else if (unit == "pt") k = 96.0f / 72.0f;
  else if (unit == "pc") k = 16;
  else if (unit == "mm") k = 96.0f / 25.4f;
  else if (unit == "cm") k = 96.0f / 2.54f;
  else if (unit == "in") k = 96;
  else return false;
  out = n * k;
  // Zero, negative and NaN lengths are all refused by this one comparison.
  return out > 0;
}

// The value of an attribute inside the text of one tag.
bool attribute(std::string_view tag, std::string_view name, std::string_view& value) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    // Whitespace must come before the name, so looking for "width" does not stop at
    // "stroke-width".
    bool boundary = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t p = at + name.size();
    // Moved on before any continue, so the next find cannot hit the same place again.
    at = p;
    if (!boundary) continue;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    char q = tag[p++];
    size_t e = tag.find(q, p);
    if (e == std::string_view::npos) return false;
    // A view into the tag's text, valid only as long as the document's bytes.
    value = tag.substr(p, e - p);
    return true;
  }
  return false;
}

// An opening <svg ...> tag is there. SDL_image leaks its parse result for documents it
// finds no size in, so text that cannot be an SVG is turned away before it gets there.
bool hasSvgTag(std::span<const uint8_t> bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  size_t open = text.find("<svg");
  return open != std::string_view::npos && text.find('>', open) != std::string_view::npos;
}

PictureResult decodeSvg(std::span<const uint8_t> bytes, float scale) {
  PictureResult r;
  if (!hasSvgTag(bytes)) {
    r.error = "cannot decode picture: no <svg> element";
    return r;
  }
  // Zero, negative and NaN scales also take this branch and give the SVG's own size, with
  // rasterScale left at 1.
  if (!(scale > 0) || std::fabs(scale - 1.0f) < 1e-6f) {
    SDL_RWops* rw = readerOf(bytes);
    r = fromSurface(SurfacePtr(rw ? IMG_LoadSVG_RW(rw) : nullptr));
    // The SVG loaders leave the stream open, so it is closed by hand here and in the branches
    // below.
    if (rw) SDL_RWclose(rw);
    return r;
  }
  float w = 0, h = 0;
  if (!svgDeclaredSize(bytes, w, h)) {
    // No size we can read: rasterise once at its own size to learn it.
    SDL_RWops* rw = readerOf(bytes);
    SurfacePtr natural(rw ? IMG_LoadSVG_RW(rw) : nullptr);
    if (rw) SDL_RWclose(rw);
    if (!natural) return fromSurface(nullptr);
    w = static_cast<float>(natural->w);
    h = static_cast<float>(natural->h);
  }
  float edge = std::max(w, h) * scale;
  // Checked before rasterising: 500 x 300 at scale 20 has an edge of 10000 and is refused. The
  // negated form also catches NaN.
  if (!(edge <= kMaxRasterEdge)) {
    r.error = "cannot rasterise SVG: " + std::to_string(static_cast<long long>(edge)) + " px is too large";
    return r;
  }
  // Only the width is given; the height of 0 lets SDL_image derive it from the drawing's
  // proportions. At least 1, since a width of 0 would also mean automatic.
  int tw = std::max(1, static_cast<int>(std::lround(w * scale)));
  SDL_RWops* rw = readerOf(bytes);
  r = fromSurface(SurfacePtr(rw ? IMG_LoadSizedSVG_RW(rw, tw, 0) : nullptr));
  if (rw) SDL_RWclose(rw);
  // Taken from the real raster, since rounding shifts it: width 33 at scale 1.5 becomes 50 pixels,
  // a factor of about 1.515.
  if (r.texture) r.rasterScale = static_cast<float>(r.texture->width) / w;
  return r;
}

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

uint32_t svgRasteriserVersion() {
  // The linked version is that of the library loaded at run time, which may differ from the
  // headers compiled against. Major 1, minor 2 and patch 3 give 10203.
  const SDL_version* v = IMG_Linked_Version();
  return static_cast<uint32_t>(v->major) * 10000u + static_cast<uint32_t>(v->minor) * 100u + v->patch;
}

bool svgDeclaredSize(std::span<const uint8_t> bytes, float& width, float& height) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  size_t open = text.find("<svg");
  if (open == std::string_view::npos) return false;
  size_t close = text.find('>', open);
  if (close == std::string_view::npos) return false;
  std::string_view tag = text.substr(open, close - open);
  std::string_view wv, hv, vb;
  bool hasW = attribute(tag, "width", wv), hasH = attribute(tag, "height", hv);
  // Once either attribute is present the viewBox is not consulted: width="100%" yields false, and
  // decodeSvg then rasterises once to learn the size. Outputs may be partly written on false.
  if (hasW || hasH) return hasW && hasH && parseLength(wv, width) && parseLength(hv, height);
  if (!attribute(tag, "viewBox", vb)) return false;
  std::string s(vb);
  // strtof skips spaces but not commas, and a viewBox may use both: "0,0,200,100" gives width 200
  // and height 100.
  for (auto& c : s)
    if (c == ',') c = ' ';
  float v[4];
  const char* p = s.c_str();
  for (float& x : v) {
    char* end = nullptr;
    x = std::strtof(p, &end);
    // Fewer than four numbers make the viewBox unusable.
    if (end == p) return false;
    p = end;
  }
  if (!(v[2] > 0 && v[3] > 0)) return false;
  width = v[2];
  height = v[3];
  return true;
}

PictureResult decodePicture(std::span<const uint8_t> bytes, PictureFormat format, float svgScale) {
  if (bytes.empty()) return {nullptr, 1, "cannot decode picture: no bytes"};
  initCodecs();
  // Bytes are searched for an SVG tag only when the format is Unknown; a named format decides the
  // route by itself.
  if (format == PictureFormat::Svg || (format == PictureFormat::Unknown && looksLikeSvg(bytes)))
    return decodeSvg(bytes, svgScale);
  SDL_RWops* rw = readerOf(bytes);
  if (!rw) return fromSurface(nullptr);
  // SDL_image recognises PNG and JPG by their signatures; the type only breaks ties.
  const char* type = format == PictureFormat::Png ? "PNG" : format == PictureFormat::Jpg ? "JPG" : nullptr;
  // The 1 makes SDL_image close the stream, on failure too, so it must not be closed again here.
  return fromSurface(SurfacePtr(IMG_LoadTyped_RW(rw, 1, type)));
}

PictureResult loadPicture(const std::filesystem::path& file, float svgScale) {
  std::vector<uint8_t> bytes;
  IoResult io = readFileBytes(file, bytes);
  // The read error already names the file; decode errors do not, so the path is added to those
  // below.
  if (!io) return {nullptr, 1, io.error};
  PictureResult r = decodePicture(bytes, pictureFormatOf(file), svgScale);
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
