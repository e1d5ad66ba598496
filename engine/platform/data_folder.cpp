// The XDG data folder and the write probe.
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace gh {

// Picks a per-user data folder from environment text, then tests on disk whether it can be
// written. The four-argument chooseDataFolder only works on strings and touches no file, while the
// two-argument one feeds it the real environment and account record. prepareDataFolder takes a
// path separately and does the disk work. An empty path from the choice comes back from it as
// Unusable.
DataFolderChoice chooseDataFolder(const std::string& org, const std::string& app, const EnvLookup& env,
                                  const std::string& passwdHome) {
  DataFolderChoice c;
  std::optional<std::string> xdg = env("XDG_DATA_HOME");
  if (xdg && !xdg->empty() && (*xdg)[0] == '/') {
    c.folder = std::filesystem::path(*xdg) / org / app;
    return c;
  }
  // A usable value has already returned, so a value present here is being ignored. An unset
  // variable is the usual case and leaves no note.
  if (xdg)
    c.notes.push_back(xdg->empty() ? "XDG_DATA_HOME is empty, so it is ignored"
                                   : "XDG_DATA_HOME \"" + *xdg + "\" is not an absolute path, so it is ignored");
  std::filesystem::path home;
  std::optional<std::string> h = env("HOME");
  if (h && !h->empty() && (*h)[0] == '/') {
    home = *h;
  } else {
    std::string why = !h ? "HOME is not set" : h->empty() ? "HOME is empty" : "HOME \"" + *h + "\" is not an absolute path";
    if (!passwdHome.empty() && passwdHome[0] == '/') {
      home = passwdHome;
      c.notes.push_back(why + ", so the home folder of this user's account is used");
    } else {
      c.notes.push_back(why + " and this user's account names no home folder, so nothing can be saved");
      return c;
    }
  }
  // With HOME "/home/player", org "acme" and app "hall" this gives
  // /home/player/.local/share/acme/hall.
  c.folder = home / ".local" / "share" / org / app;
  return c;
}

DataFolderChoice chooseDataFolder(const std::string& org, const std::string& app) {
  // getpwuid returns null when the user has no account entry, and its record may be overwritten by
  // later calls, so the path is copied into a string.
  const passwd* pw = ::getpwuid(::getuid());
  std::string passwdHome = pw && pw->pw_dir ? pw->pw_dir : "";
  return chooseDataFolder(
      org, app,
      [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
      },
      passwdHome);
}

DataFolderState prepareDataFolder(const std::filesystem::path& folder) {
  DataFolderState s;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const bool isFolder = std::filesystem::is_directory(folder);
  if (!isFolder) {
    s.reason = ec ? ec.message() : "not a folder";
    return s;
  }
  // A probe of the game's own hidden name, removed at once.
  const std::filesystem::path probe = folder / (".write-probe." + std::to_string(::getpid()) + ".glimmerhall-tmp");
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  // O_EXCL refuses an existing name, such as a probe left by a killed run with the same process
  // id. It is removed and the open tried once more.
  if (fd < 0 && errno == EEXIST) {
    ::unlink(probe.c_str());
    fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  if (fd < 0) {
    s.access = DataFolderAccess::ReadOnly;
    s.reason = std::strerror(errno);
    return s;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  s.access = DataFolderAccess::Writable;
  return s;
}

}  // namespace gh
