// POSIX implementation of the crash-safe write: open/write/fsync/rename/fsync(folder).
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include <cerrno>
#include <chrono>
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

namespace {
constexpr std::string_view kTempSuffix = ".glimmerhall-tmp";

struct WriteFault {
  std::function<bool(const std::filesystem::path&)> fails;
  int errnoValue = ENOSPC;
};
WriteFault& writeFault() {
  static WriteFault f;
  return f;
}
}  // namespace

void setAtomicWriteFault(std::function<bool(const std::filesystem::path&)> fails, int errnoValue) {
  writeFault() = {std::move(fails), errnoValue};
}

std::filesystem::path atomicTempPath(const std::filesystem::path& file) {
  std::string name = "." + file.filename().string() + "." + std::to_string(::getpid());
  name += kTempSuffix;
  return file.parent_path() / name;
}

bool isAtomicTempName(std::string_view name) {
  if (name.size() <= kTempSuffix.size() + 3 || name.front() != '.') return false;
  if (name.substr(name.size() - kTempSuffix.size()) != kTempSuffix) return false;
  std::string_view rest = name.substr(0, name.size() - kTempSuffix.size());
  size_t dot = rest.rfind('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == rest.size()) return false;
  for (char c : rest.substr(dot + 1))
    if (c < '0' || c > '9') return false;
  return true;
}

namespace {
// The writer of a temporary file by its name: the process id between its last two dots.
pid_t writerOf(std::string_view name) {
  std::string_view rest = name.substr(0, name.size() - kTempSuffix.size());
  long long pid = 0;
  for (char c : rest.substr(rest.rfind('.') + 1)) {
    pid = pid * 10 + (c - '0');
    if (pid > 1LL << 31) return -1;
  }
  return static_cast<pid_t>(pid);
}

bool isStale(const std::filesystem::directory_entry& e, std::string_view name) {
  pid_t pid = writerOf(name);
  if (pid <= 0 || pid == ::getpid()) return true;  // this run has written nothing yet
  if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
  // A living process of that number may be another program that got the number again.
  std::error_code ec;
  auto age = std::filesystem::file_time_type::clock::now() - e.last_write_time(ec);
  return !ec && age > std::chrono::hours(1);
}

int removeStaleIn(const std::filesystem::path& folder, int depth) {
  int removed = 0;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::filesystem::directory_entry& e = *it;
    std::error_code kind;
    const std::string name = e.path().filename().string();
    if (e.is_symlink(kind)) continue;
    if (e.is_directory(kind)) {
      if (depth > 0) removed += removeStaleIn(e.path(), depth - 1);
      continue;
    }
    if (!isAtomicTempName(name) || !isStale(e, name)) continue;
    std::error_code gone;
    if (std::filesystem::remove(e.path(), gone)) ++removed;
  }
  return removed;
}
}  // namespace

int removeStaleTempFiles(const std::filesystem::path& folder, int depth) { return removeStaleIn(folder, depth); }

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
  if (ok && writeFault().fails && writeFault().fails(file)) {
    errno = writeFault().errnoValue;
    ok = false;
  }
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

}  // namespace gh
