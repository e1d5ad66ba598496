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

struct PictureResult {
  TexturePtr texture;     ///< null when decoding failed
  float rasterScale = 1;  ///< raster pixels per source pixel along x (SVG only; else 1)
  std::string error;      ///< why decoding failed
  explicit operator bool() const { return texture != nullptr; }
};

/// Decodes picture bytes. With format Unknown the bytes say what they are (SVG is recognised
/// by its "<svg" tag). svgScale > 0 sizes the raster of an SVG; other formats ignore it.
PictureResult decodePicture(std::span<const uint8_t> bytes, PictureFormat format = PictureFormat::Unknown,
                            float svgScale = 1);
/// Reads and decodes a picture file; the extension gives the format when it names one.
PictureResult loadPicture(const std::filesystem::path& file, float svgScale = 1);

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
