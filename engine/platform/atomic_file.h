// Whole-file reads and crash-safe whole-file writes, shared by the preferences store, the
// desktop gallery and the desktop share sheet.
//
// A file replaced with writeFileAtomically is never seen half-written: the new bytes go to a
// temporary file beside it, are flushed to the disk, and the temporary file is renamed over
// the old one (rename within one folder is atomic on POSIX file systems); the folder is then
// flushed too, so the rename itself survives a power cut. A crash at any moment leaves either
// the old file or the new one.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gh {

/// Replaces `file` with `size` bytes at `data` (creating it if needed; its folder must
/// exist). On failure returns false with a reason in *error, and the old file is untouched.
bool writeFileAtomically(const std::filesystem::path& file, const void* data, size_t size,
                         std::string* error = nullptr);
inline bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                std::string* error = nullptr) {
  return writeFileAtomically(file, bytes.data(), bytes.size(), error);
}

/// The temporary file writeFileAtomically writes beside `file` before renaming it.
std::filesystem::path atomicTempPath(const std::filesystem::path& file);

/// The whole content of a file; nullopt when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

/// The whole content of a regular file of at most maxBytes bytes. Anything else (a folder, a
/// FIFO, a device, a socket, a larger file) is not read at all, never waited on, and gives
/// nullopt with a reason in *error ("not a regular file", "larger than 1048576 bytes", ...).
std::optional<std::string> readRegularFile(const std::filesystem::path& file, size_t maxBytes,
                                           std::string* error = nullptr);

}  // namespace gh
