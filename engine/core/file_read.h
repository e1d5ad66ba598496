// Reading files the player's disk may have replaced with anything: every file the game reads
// goes through here (or through checkRegularFile before a library opens it by name), so that a
// folder, a FIFO, a device such as /dev/zero or an absurdly large file is refused at once with
// a reason, never read without end and never waited on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gh {

/// Ceilings of the kinds of file the game reads. A file larger than its kind's ceiling is not
/// one the game made or ships: it is refused before a byte of it is read.
inline constexpr size_t kMaxPictureFileBytes = size_t{64} << 20;  ///< PNG, JPG, SVG, prepared rasters
inline constexpr size_t kMaxDataFileBytes = size_t{16} << 20;     ///< scene, prefab, animator and settings files
inline constexpr size_t kMaxSoundFileBytes = size_t{64} << 20;    ///< WAV and OGG clips
inline constexpr size_t kMaxFontFileBytes = size_t{32} << 20;

/// The whole content of a regular file of at most maxBytes bytes. Anything else (a folder, a
/// FIFO, a device, a socket, a larger file) is not read at all, never waited on, and gives
/// nullopt with a reason in *error ("not a regular file", "larger than 1048576 bytes", ...).
std::optional<std::string> readRegularFile(const std::filesystem::path& file, size_t maxBytes,
                                           std::string* error = nullptr);
/// The same into bytes (out is cleared first, and left empty on failure).
bool readRegularFileBytes(const std::filesystem::path& file, size_t maxBytes, std::vector<uint8_t>& out,
                          std::string* error = nullptr);

/// Whether `file` is a regular file of at most maxBytes bytes, found without opening it (a
/// FIFO is never opened): for files a library opens by name (fonts, sounds). False with the
/// reason in *error otherwise.
bool checkRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string* error = nullptr);

}  // namespace gh
