// Whole-file reads and writes of bytes, with the reason when they fail. Saving a picture must
// never report success for a file that was not written, so every step of a write is checked,
// closing included (a full disk often shows up only there).
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/file_read.h"

namespace gh {

/// Outcome of a file operation: ok, or the reason it failed (with the file's path in it).
struct IoResult {
  bool ok = false;
  std::string error;
  explicit operator bool() const { return ok; }
};

/// Creates or truncates the file and writes the bytes. The folder must exist already.
IoResult writeFileBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes);
/// Reads the whole file into out (cleared first). Only a regular file of at most maxBytes is
/// read: a folder, a FIFO, a device or a larger file fails at once with the reason.
IoResult readFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& out,
                       size_t maxBytes = kMaxPictureFileBytes);

}  // namespace gh
