// POSIX implementation of the crash-safe write: open/write/fsync/rename/fsync(folder).
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include <cerrno>
#include <cstring>

namespace gh {
namespace {

std::string errnoText(const char* what, const std::filesystem::path& p) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

bool writeAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

std::filesystem::path atomicTempPath(const std::filesystem::path& file) {
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  return tmp;
}

bool writeFileAtomically(const std::filesystem::path& file, const void* data, size_t size,
                         std::string* error) {
  const std::filesystem::path tmp = atomicTempPath(file);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    setError(error, errnoText("cannot create", tmp));
    return false;
  }
  // Without the fsync before the rename, a power cut could leave the new name pointing at
  // blocks that were never written: an empty or truncated file.
  bool ok = writeAll(fd, static_cast<const char*>(data), size);
  if (!ok) setError(error, errnoText("cannot write", tmp));
  if (ok && ::fsync(fd) != 0) {
    setError(error, errnoText("cannot flush", tmp));
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    setError(error, errnoText("cannot close", tmp));
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
    setError(error, errnoText("cannot rename onto", file));
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename durable. A failure here is not reported: the new content is already in
  // place for this run, and some file systems refuse to fsync a folder.
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
#if defined(__EMSCRIPTEN__)
  // In a browser the files live in memory until the page copies them to IndexedDB: it is
  // told after every save (and copies once for all the saves of a frame).
  EM_ASM({
    const g = Module['glimmerhall'];
    if (g && g.storageChanged) g.storageChanged();
  });
#endif
  return true;
}

namespace {

// Reads fd to its end into out, at most maxBytes; 0, an errno value, or EFBIG past maxBytes.
int readToEnd(int fd, size_t maxBytes, std::string& out) {
  char buf[16384];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (r == 0) return 0;
    out.append(buf, static_cast<size_t>(r));
    if (out.size() > maxBytes) return EFBIG;
  }
}

}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out;
  int err = readToEnd(fd, out.max_size(), out);
  ::close(fd);
  if (err != 0) return std::nullopt;
  return out;
}

std::optional<std::string> readRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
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
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail(tooLarge);
  }
  std::string out;
  int err = readToEnd(fd, maxBytes, out);  // the file may grow while it is read
  ::close(fd);
  if (err == EFBIG) return fail(tooLarge);
  if (err != 0) return fail(std::strerror(err));
  return out;
}

}  // namespace gh
