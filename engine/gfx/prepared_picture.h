// Prepared pictures: an SVG rasterised ahead of time (by tools/picgen at build time) and
// stored as the exact texture the runtime would make from it, so loading it skips the
// rasteriser. The file format is our own and small:
//
//   header (48 bytes, little-endian)
//     magic "GHPIC\0\0\1", width, height (u32), raster scale, SVG scale (f32),
//     source size (u64), source hash (u64), rasteriser version (u32), payload size (u32)
//   payload: the texture's pixels (bottom row first, RGBA) as runs:
//     a control byte c < 128 is followed by c + 1 literal pixels; c >= 128 repeats the next
//     pixel c - 126 times (2..129)
//   payload hash (u64)
//
// A prepared file stands for one source: the loader uses it only when the source's size and
// content hash, the SVG scale and the rasteriser's version all match, so an SVG edited after
// the build (or a newer SDL_image) is rasterised afresh instead.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/image_codec.h"

namespace gh {

/// A 64-bit hash of bytes (fast, not cryptographic): names the source a picture came from.
uint64_t preparedHash(std::span<const uint8_t> bytes);

/// The prepared-file bytes of a rasterised picture made from `source` at `svgScale`.
std::vector<uint8_t> encodePreparedPicture(const Texture& texture, float rasterScale, float svgScale,
                                           std::span<const uint8_t> source);

enum class PreparedStatus {
  Ok,       ///< the texture is the source's raster
  Stale,    ///< a well-formed file made from another source, scale or rasteriser
  Corrupt,  ///< not a prepared picture, truncated or damaged (the reason is in error)
};

struct PreparedPicture {
  PreparedStatus status = PreparedStatus::Corrupt;
  PictureResult picture;  ///< set when status is Ok
};

/// Decodes a prepared file if it was made from exactly `source` at `svgScale`.
PreparedPicture decodePreparedPicture(std::span<const uint8_t> prepared, std::span<const uint8_t> source,
                                      float svgScale);

/// Whether a prepared file was made from exactly `source` at `svgScale`, reading its header
/// only (picgen's up-to-date check).
bool preparedPictureIsCurrent(std::span<const uint8_t> header, std::span<const uint8_t> source, float svgScale);

/// Bytes of the header: enough to read with preparedPictureIsCurrent.
constexpr size_t kPreparedHeaderSize = 48;

}  // namespace gh
