// The photo gallery: names that cannot leave their album, finding the Pictures folder, and
// the desktop album folders.
#include "engine/platform/gallery.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>

#include "engine/platform/atomic_file.h"
#include "platform_test_util.h"

namespace gh {
namespace {

using test::LogCapture;
using test::TempDir;

// Checks how picture names are cleaned, how the Pictures folder is found and how images are saved
// beneath it. Both galleries clean the album and file names first and refuse the save if either is
// unusable; the desktop one then writes root/album/file, and the fake keeps the picture in memory.
// Folder lookup is tested as pure text parsing and again through the environment and a real file.
// These bytes are only compared, never decoded, so they need not form a complete picture.
const std::vector<uint8_t> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};

// The span does not own its bytes, so the vector must outlive the call that uses it.
std::span<const uint8_t> bytesOf(const std::vector<uint8_t>& v) { return {v.data(), v.size()}; }

TEST(SanitiseFileName, KeepsPlainNamesMapsColonsRefusesEscapes) {
  // An empty optional means refused. Colons become hyphens, while separators, control characters
  // and names made only of one or two dots are refused rather than repaired. The name with a zero
  // byte is given its length, 7, or the string would end after the a.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"img_2024-06-11_10-20-30.png", "img_2024-06-11_10-20-30.png"},
      {"11-06-2024_10:20:30_screenshot.png", "11-06-2024_10-20-30_screenshot.png"},
      {"Glimmerhall", "Glimmerhall"},
      {"with space.png", "with space.png"},
      {"..hidden", "..hidden"},  // dots inside a name are harmless
      {"Prinzessin \xC3\xA4.png", "Prinzessin \xC3\xA4.png"},
      {"", std::nullopt},
      {".", std::nullopt},
      {"..", std::nullopt},
      {"../escape.png", std::nullopt},
      {"a/b.png", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"..\\escape.png", std::nullopt},
      {std::string("a\0b.png", 7), std::nullopt},
      {"line\nbreak.png", std::nullopt},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(sanitiseFileName(in), out) << '"' << in << '"';
}

TEST(PicturesFolder, ReadFromTheUserDirsText) {
  const std::filesystem::path home = "/home/kid";
  // The last assignment wins, leading spaces and a carriage return are tolerated, and escaped
  // quotes are unescaped. An empty path means no usable setting, which includes a relative path
  // and the home folder itself.
  const std::vector<std::pair<std::string, std::filesystem::path>> cases = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/kid/Bilder"},
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
       "/home/kid/Pictures"},
      {"XDG_PICTURES_DIR=\"/mnt/photos\"", "/mnt/photos"},
      {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\r\n", "/home/kid/My \"Pics\""},
      {"XDG_PICTURES_DIR=\"$HOME/One\"\nXDG_PICTURES_DIR=\"$HOME/Two\"\n", "/home/kid/Two"},
      {"  XDG_PICTURES_DIR=\"$HOME/Indented\"", "/home/kid/Indented"},
      {"#XDG_PICTURES_DIR=\"$HOME/Commented\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // the home folder itself: no Pictures folder
      {"XDG_PICTURES_DIR=\"relative/path\"\n", ""},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
      {"", ""},
  };
  for (auto& [text, want] : cases) EXPECT_EQ(picturesFolderFromUserDirs(text, home), want) << text;
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv runs, because the pointer from getenv may not survive
    // the change.
    if (const char* old = ::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // A variable that was unset is removed again, which differs from restoring one that was set
    // but empty.
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PicturesFolder, UserDirsFileUnderTheConfigHomeElseHomePictures) {
  TempDir dir;
  ScopedEnv home("HOME", (dir / "home").string());
  ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
  // The config folder does not exist yet, so this is the fallback. The lookup after the file is
  // written must read it afresh rather than reuse this answer.
  EXPECT_EQ(userPicturesFolder(), dir / "home" / "Pictures");

  std::filesystem::create_directories(dir / "config");
  std::ofstream(dir / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  EXPECT_EQ(userPicturesFolder(), dir / "home" / "Fotos");
}

TEST(DesktopGallery, SavesTheBytesIntoTheAlbumFolder) {
  TempDir dir;
  DesktopGallery gallery(dir / "Pictures");
  auto path = gallery.saveImage("Glimmerhall", "img_2024-06-11_10:20:30.png", bytesOf(kPng));
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, dir / "Pictures" / "Glimmerhall" / "img_2024-06-11_10-20-30.png");
  // The expected string is built from iterators because the bytes include zeros, which would cut a
  // C string short.
  EXPECT_EQ(readWholeFile(*path), std::string(kPng.begin(), kPng.end()));

  // The same name again replaces the picture.
  const std::vector<uint8_t> other = {1, 2, 3};
  ASSERT_TRUE(gallery.saveImage("Glimmerhall", "img_2024-06-11_10:20:30.png", bytesOf(other)));
  EXPECT_EQ(readWholeFile(*path), std::string("\1\2\3"));
  // One entry also shows that writing left no temporary file beside the picture.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "Pictures" / "Glimmerhall"), {}), 1);
}

TEST(DesktopGallery, RefusedNamesAndEmptyPicturesWriteNothingAnywhere) {
  TempDir dir;
  // The root sits two levels down so that an escape would still land inside the temporary folder:
  // an album of ../.. would put x.png directly in it, where the scan at the end would find it.
  const std::filesystem::path root = dir / "Pictures" / "inner";
  DesktopGallery gallery(root);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"..", "x.png"},         {"Glimmerhall", ".."},         {"Glimmerhall", "../x.png"},
      {"../..", "x.png"},      {"a/../../b", "x.png"},        {"Glimmerhall", "/tmp/x.png"},
      {"", "x.png"},           {"Glimmerhall", ""},           {"Glimmerhall", std::string("x\0.png", 6)},
  };
  LogCapture log;
  for (auto& [album, file] : cases) EXPECT_FALSE(gallery.saveImage(album, file, bytesOf(kPng))) << album << " / " << file;
  EXPECT_FALSE(gallery.saveImage("Glimmerhall", "empty.png", {}));
  // Nine refused name pairs and one empty picture give ten warnings.
  EXPECT_EQ(log.warnings("gallery: cannot save"), static_cast<int>(cases.size()) + 1);
  // Nothing was created: not the root, not beside it.
  EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(dir.path()), {}), 0);
}

TEST(DesktopGallery, AnUnwritableRootIsReportedAsAFailure) {
  TempDir dir;
  // A regular file where the folder should be makes creating the album fail whatever rights the
  // user running the test has.
  std::ofstream(dir / "Pictures") << "a file, not a folder";
  DesktopGallery gallery(dir / "Pictures");
  LogCapture log;
  EXPECT_FALSE(gallery.saveImage("Glimmerhall", "img.png", bytesOf(kPng)));
  EXPECT_EQ(log.warnings("img.png"), 1);
}

TEST(FakeGallery, RecordsSanitisedSavesAndFailsWhenTold) {
  FakeGallery gallery;
  ASSERT_TRUE(gallery.saveImage("Glimmerhall", "a:b.png", bytesOf(kPng)));
  EXPECT_FALSE(gallery.saveImage("Glimmerhall", "../a.png", bytesOf(kPng)));
  ASSERT_EQ(gallery.saved.size(), 1u);
  EXPECT_EQ(gallery.saved[0].album, "Glimmerhall");
  // The fake stores the cleaned name, so tests of game code see the name the desktop would have
  // used.
  EXPECT_EQ(gallery.saved[0].fileName, "a-b.png");
  EXPECT_EQ(gallery.saved[0].bytes, kPng);
  gallery.failSaves = true;
  EXPECT_FALSE(gallery.saveImage("Glimmerhall", "c.png", bytesOf(kPng)));
  EXPECT_EQ(gallery.saved.size(), 1u);
}

}  // namespace
}  // namespace gh
