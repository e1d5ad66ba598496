// Name sanitising, the Pictures folder lookup, and the desktop and test-double galleries.
#include "engine/platform/gallery.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/url_policy.h"

namespace gh {

// The whole name is refused at the first bad character, so a caller gets either a usable single
// path component or nullopt, never a shortened name. Distinct names can come out equal: "a:b" and
// "a-b" both give "a-b".
std::optional<std::string> sanitiseFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    // Plain char may be signed, which would make UTF-8 bytes from 0x80 up negative and so below
    // 0x20; as unsigned they pass and accented names survive.
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return std::nullopt;
    out += c == ':' ? '-' : c;
  }
  return out;
}

std::filesystem::path picturesFolderFromUserDirs(std::string_view text, const std::filesystem::path& home) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  std::filesystem::path found;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // A last line without a newline empties the text, which ends the loop.
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    if (line.substr(0, kKey.size()) != kKey) continue;
    std::string_view v = line.substr(kKey.size());
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    std::string value;  // the format allows backslash escapes inside the quotes
    // A backslash is dropped and the character after it kept as it is, so a\"b becomes a"b; a
    // backslash at the very end has nothing to escape and stays.
    for (size_t i = 0; i < v.size(); ++i) value += (v[i] == '\\' && i + 1 < v.size()) ? v[++i] : v[i];

    std::filesystem::path p;
    // Tested before the prefix case below, which "$HOME/" would also match, giving a non-empty
    // path to the home folder.
    if (value == "$HOME" || value == "$HOME/") {
      p.clear();  // "the home folder itself" is how the format says "disabled"
    } else if (value.rfind("$HOME/", 0) == 0) {
      // "$HOME/" is six characters, so "$HOME/Photos" leaves "Photos" to join to home.
      p = home / value.substr(6);
    } else if (!value.empty() && value[0] == '/') {
      p = value;
    }
    // An unusable value, such as the relative "Photos", leaves p empty and still clears a folder
    // found on an earlier line.
    found = p;  // a later line wins, as in the shell the file is written for
  }
  return found;
}

namespace {
// An empty HOME counts as unset; the password database is asked next, and the current folder is
// the last resort.
std::filesystem::path homeFolder() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}
}  // namespace

std::filesystem::path userPicturesFolder() {
  const std::filesystem::path home = homeFolder();
  std::filesystem::path config;
  // A relative XDG_CONFIG_HOME is ignored in favour of the default.
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c == '/') config = c;
  else config = home / ".config";
  if (auto text = readRegularFile(config / "user-dirs.dirs", 64 * 1024)) {
    std::filesystem::path p = picturesFolderFromUserDirs(*text, home);
    if (!p.empty()) return p;
  }
  return home / "Pictures";
}

// ---------------------------------------------------------------- desktop

DesktopGallery::DesktopGallery() : root_(userPicturesFolder()) {}
DesktopGallery::DesktopGallery(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> DesktopGallery::saveImage(std::string_view album, std::string_view fileName,
                                                               std::span<const uint8_t> bytes) {
  // Refused names may hold line breaks or other control characters, hence printableForLog around
  // both.
  auto fail = [&](const std::string& why) -> std::optional<std::filesystem::path> {
    logWarning("gallery: cannot save \"" + printableForLog(fileName) + "\" in album \"" + printableForLog(album) +
               "\": " + why);
    return std::nullopt;
  };
  // Names and bytes are checked before the disk is touched, so a refused save leaves no empty
  // album folder behind.
  std::optional<std::string> a = sanitiseFileName(album);
  if (!a) return fail("album name refused");
  std::optional<std::string> f = sanitiseFileName(fileName);
  if (!f) return fail("file name refused");
  if (bytes.empty()) return fail("no picture data");

  const std::filesystem::path folder = root_ / *a;
  std::error_code ec;
  // An album folder that already exists is no error here.
  std::filesystem::create_directories(folder, ec);
  if (ec) return fail("cannot create " + folder.string() + ": " + ec.message());
  const std::filesystem::path file = folder / *f;
  std::string error;
  // Atomic, so a picture viewer watching the album never picks up half a file.
  if (!writeFileAtomically(file, bytes.data(), bytes.size(), &error)) return fail(error);
  logInfo("gallery: saved " + file.string());
  return file;
}

// ---------------------------------------------------------------- test double

std::optional<std::filesystem::path> FakeGallery::saveImage(std::string_view album, std::string_view fileName,
                                                            std::span<const uint8_t> bytes) {
  std::optional<std::string> a = sanitiseFileName(album);
  std::optional<std::string> f = sanitiseFileName(fileName);
  // Same refusals as the desktop gallery, but without a log line.
  if (failSaves || !a || !f || bytes.empty()) return std::nullopt;
  // Saving the same name twice adds a second entry, where the desktop gallery replaces the file.
  saved.push_back({*a, *f, std::vector<uint8_t>(bytes.begin(), bytes.end())});
  // A relative path, album then file; nothing exists on disk under it.
  return std::filesystem::path(*a) / *f;
}

}  // namespace gh
