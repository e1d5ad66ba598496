// Picture files to textures and back: PNG, JPG and SVG decoding, PNG and JPG encoding.
//
// Textures keep their rows bottom-up (pixel (0, 0) is the bottom-left corner) while picture
// files store them top-down, so every decode and encode flips the rows: pixel (0, 0) of a
// texture is the bottom-left pixel of its PNG.
//
// SVG pictures are rasterised when decoded. At scale 1 the raster has the SVG's own size;
// a larger scale rasterises a bigger, sharper picture of the same drawing, and the result
// says how many raster pixels one SVG pixel became, so sprites can keep their world size.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/gfx/file_bytes.h"

namespace gh {

enum class PictureFormat { Unknown, Png, Jpg, Svg };

/// The format a file name's extension names (.png, .jpg/.jpeg, .svg, any case); Unknown else.
PictureFormat pictureFormatOf(const std::filesystem::path& file);

/// A larger picture is refused before it is decoded: the game draws nothing this large, and
/// decoding one would take hundreds of megabytes (an edge over the ceiling, or more pixels).
inline constexpr int kMaxPictureEdge = 8192;
inline constexpr long long kMaxPicturePixels = 8192LL * 4096;

/// What a decode accepts: the ceilings above, or one exact size (a progress layer must have
/// its picture's size; any other is not that picture's progress).
struct PictureLimits {
  int maxEdge = kMaxPictureEdge;
  long long maxPixels = kMaxPicturePixels;
  int exactWidth = 0, exactHeight = 0;  ///< both > 0: only a picture of this size is decoded
  static PictureLimits exactly(int width, int height) {
    PictureLimits l;
    l.exactWidth = width;
    l.exactHeight = height;
    return l;
  }
};

/// What the first bytes of a PNG or JPG say: its format and size, read without decoding it.
struct PictureHeader {
  PictureFormat format = PictureFormat::Unknown;
  int width = 0, height = 0;
  std::string error;  ///< set when the bytes are not a PNG or JPG whose size can be read
  explicit operator bool() const { return error.empty(); }
};
/// Reads the header of PNG or JPG bytes (PNG: the IHDR chunk; JPG: the first frame marker).
PictureHeader readPictureHeader(std::span<const uint8_t> bytes);
/// The reason a picture of this size is refused under the limits; empty when it is accepted.
std::string pictureSizeRefusal(long long width, long long height, const PictureLimits& limits);

struct PictureResult {
  TexturePtr texture;     ///< null when decoding failed
  float rasterScale = 1;  ///< raster pixels per source pixel along x (SVG only; else 1)
  std::string error;      ///< why decoding failed
  explicit operator bool() const { return texture != nullptr; }
};

/// Decodes picture bytes of PNG, JPG or SVG and nothing else. The header is read first: bytes
/// that are not of `format` (when it names one; with Unknown, of any of the three) are
/// refused, and so is a picture over the limits, before any pixel is decoded. svgScale > 0
/// sizes the raster of an SVG; other formats ignore it. An SVG must declare its size.
PictureResult decodePicture(std::span<const uint8_t> bytes, PictureFormat format = PictureFormat::Unknown,
                            float svgScale = 1, const PictureLimits& limits = {});
/// Reads and decodes a picture file; the extension gives the format when it names one. Only a
/// regular file of at most kMaxPictureFileBytes is read.
PictureResult loadPicture(const std::filesystem::path& file, float svgScale = 1, const PictureLimits& limits = {});

/// Version of the SVG rasteriser in use (SDL_image's, as major * 10000 + minor * 100 +
/// patch): prepared rasters made by another version may differ in their pixels.
uint32_t svgRasteriserVersion();

/// The size an SVG document declares (width/height, else its viewBox), in SVG pixels at
/// 96 dpi. False when the document names no usable size without rasterising it.
bool svgDeclaredSize(std::span<const uint8_t> bytes, float& width, float& height);

/// PNG bytes of the texture (alpha kept); empty on failure, with the reason in *error.
std::vector<uint8_t> encodePng(const Texture& texture, std::string* error = nullptr);
/// JPG bytes of the texture (alpha dropped), quality 1..100; empty on failure.
std::vector<uint8_t> encodeJpg(const Texture& texture, int quality = 90, std::string* error = nullptr);
/// Encodes as PNG and writes the file (created or truncated; the folder must exist).
IoResult savePng(const Texture& texture, const std::filesystem::path& file);

}  // namespace gh
