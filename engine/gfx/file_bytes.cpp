// Whole-file writes through stdio, which reports errno at each step; reads check the file first.
#include "engine/gfx/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace gh {
namespace {
// Both functions turn a failed stdio step into an IoResult naming the path and the system's
// reason. They clear errno first and save it before closing after an error, since fclose may
// change it; a failure that left errno at zero is reported as EIO.
IoResult failure(const char* what, const std::filesystem::path& file, int err) {
  return {false, std::string(what) + " " + file.string() + ": " + std::strerror(err)};
}
}  // namespace

IoResult writeFileBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  errno = 0;
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return failure("cannot create", file, errno ? errno : EIO);
  // An empty span may have a null pointer, so fwrite is skipped and the result is an empty file.
  size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
  if (written != bytes.size()) {
    int err = errno ? errno : EIO;
    std::fclose(f);
    return failure("cannot write", file, err);
  }
  // Buffered data reaches the disk only at fflush/fclose; a full disk fails here.
  if (std::fflush(f) != 0) {
    int err = errno ? errno : EIO;
    std::fclose(f);
    return failure("cannot write", file, err);
  }
  if (std::fclose(f) != 0) return failure("cannot close", file, errno ? errno : EIO);
  return {true, {}};
}

IoResult readFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& out, size_t maxBytes) {
  std::string why;
  if (!readRegularFileBytes(file, maxBytes, out, &why)) return {false, "cannot read " + file.string() + ": " + why};
  return {true, {}};
}

}  // namespace gh
