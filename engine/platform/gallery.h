// The photo gallery: where the game puts pictures the player keeps (room snapshots).
//
// PhotoGallery is the interface: store encoded picture bytes (PNG or JPG) under a file name
// in a named album. DesktopGallery makes each album a folder under the user's Pictures folder
// (XDG_PICTURES_DIR of ~/.config/user-dirs.dirs, else ~/Pictures), or under a root given by
// the caller (tests, or a data-folder-only installation). FakeGallery, the test double,
// records what was saved. Album and file names pass through sanitiseFileName, so no name can
// reach outside its album.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gh {

/// A file or folder name that stays inside its folder: ':' becomes '-' (time stamps such as
/// "12:30:05" are common in names); nullopt for "", ".", "..", and for names with '/', '\\',
/// a NUL or another control character.
std::optional<std::string> sanitiseFileName(std::string_view name);

/// The Pictures folder named by the XDG_PICTURES_DIR line of a user-dirs.dirs text
/// ("$HOME/..." or an absolute path); empty when there is no such line, or when it names the
/// home folder itself (which means "no Pictures folder").
std::filesystem::path picturesFolderFromUserDirs(std::string_view userDirsText, const std::filesystem::path& home);

/// The user's Pictures folder: from $XDG_CONFIG_HOME/user-dirs.dirs (default
/// ~/.config/user-dirs.dirs) when it names one, else ~/Pictures.
std::filesystem::path userPicturesFolder();

class PhotoGallery {
 public:
  virtual ~PhotoGallery() = default;
  /// Stores `bytes` as `fileName` in `album` (an existing file of that name is replaced).
  /// Returns where the picture went, or nullopt (logged) when a name is refused, the bytes
  /// are empty, or it cannot be written.
  virtual std::optional<std::filesystem::path> saveImage(std::string_view album, std::string_view fileName,
                                                         std::span<const uint8_t> bytes) = 0;
};

/// Albums are folders under a root folder (the user's Pictures by default).
class DesktopGallery : public PhotoGallery {
 public:
  DesktopGallery();
  explicit DesktopGallery(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }
  void setRoot(std::filesystem::path root) { root_ = std::move(root); }

  std::optional<std::filesystem::path> saveImage(std::string_view album, std::string_view fileName,
                                                 std::span<const uint8_t> bytes) override;

 private:
  std::filesystem::path root_;
};

/// Test double: keeps every saved picture in memory, under the sanitised names.
class FakeGallery : public PhotoGallery {
 public:
  struct Saved {
    std::string album;
    std::string fileName;
    std::vector<uint8_t> bytes;
  };
  std::vector<Saved> saved;
  /// When true every save fails (as a full disk or a refused permission does).
  bool failSaves = false;

  std::optional<std::filesystem::path> saveImage(std::string_view album, std::string_view fileName,
                                                 std::span<const uint8_t> bytes) override;
};

}  // namespace gh
