// POSIX reads that look at what a file is before reading it.
#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gh {
namespace {

std::string tooLarge(size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

// Reads fd to its end into out, at most maxBytes; 0, an errno value, or EFBIG past maxBytes.
template <class Buffer>
int readToEnd(int fd, size_t maxBytes, Buffer& out) {
  char buf[16384];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (r == 0) return 0;
    out.insert(out.end(), buf, buf + r);
    if (out.size() > maxBytes) return EFBIG;
  }
}

template <class Buffer>
bool readInto(const std::filesystem::path& file, size_t maxBytes, Buffer& out, std::string* error) {
  out.clear();
  auto fail = [&](std::string why) {
    out.clear();
    if (error) *error = std::move(why);
    return false;
  };
  // Non-blocking, so that opening a FIFO does not wait for a writer; the kind is then read
  // from the open file itself, so a file swapped in between cannot slip past the check.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    return fail(std::strerror(e));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail(tooLarge(maxBytes));
  }
  out.reserve(static_cast<size_t>(st.st_size));
  int err = readToEnd(fd, maxBytes, out);  // the file may grow while it is read
  ::close(fd);
  if (err == EFBIG) return fail(tooLarge(maxBytes));
  if (err != 0) return fail(std::strerror(err));
  return true;
}

}  // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string* error) {
  std::string out;
  if (!readInto(file, maxBytes, out, error)) return std::nullopt;
  return out;
}

bool readRegularFileBytes(const std::filesystem::path& file, size_t maxBytes, std::vector<uint8_t>& out,
                          std::string* error) {
  return readInto(file, maxBytes, out, error);
}

bool checkRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail(tooLarge(maxBytes));
  return true;
}

}  // namespace gh
