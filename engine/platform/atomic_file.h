// Crash-safe whole-file writes, shared by the preferences store, the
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
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/file_read.h"  // the reading side: readRegularFile

namespace gh {

/// Replaces `file` with `size` bytes at `data` (creating it if needed; its folder must
/// exist). On failure returns false with a reason in *error, and the old file is untouched.
bool writeFileAtomically(const std::filesystem::path& file, const void* data, size_t size,
                         std::string* error = nullptr);
inline bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                std::string* error = nullptr) {
  return writeFileAtomically(file, bytes.data(), bytes.size(), error);
}

/// The temporary file writeFileAtomically writes beside `file` before renaming it: hidden,
/// and named by this game and process alone, ".NAME.PID.glimmerhall-tmp", so a picture viewer
/// watching an album skips it and no other program's file can match the cleanup below.
std::filesystem::path atomicTempPath(const std::filesystem::path& file);
/// Whether a file name has the form of atomicTempPath's names.
bool isAtomicTempName(std::string_view fileName);

/// Removes the temporary files a killed run left behind in `folder` and in its subfolders
/// (down to `depth` levels; links are not followed): those whose process is gone, or that are
/// over an hour old. A file of a run still writing is left alone. Returns how many went.
int removeStaleTempFiles(const std::filesystem::path& folder, int depth = 2);

/// The whole content of a regular file of at most 256 MiB; nullopt when it is anything else
/// or cannot be read. Readers of a known kind of file use readRegularFile with its ceiling.
inline std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  return readRegularFile(file, size_t{256} << 20);
}

/// A test seam standing for a full disk or a refused write: while set, every atomic write
/// whose target path `fails` accepts fails with `errnoValue` (ENOSPC by default) after its
/// temporary file was created, as a disk that fills up does. Null removes it.
void setAtomicWriteFault(std::function<bool(const std::filesystem::path&)> fails, int errnoValue = 28);


}  // namespace gh
