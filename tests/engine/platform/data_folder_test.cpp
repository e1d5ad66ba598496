// Where the data goes (the XDG rules, and the notes when it is not the usual place), and the
// clean-up of temporary files that a killed save left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "platform_test_util.h"

namespace gh {
namespace {

using test::TempDir;

TEST(DataFolder, FollowsTheXdgRulesAndSaysWhyWhenUnusual) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;  // absent keys are unset
    std::string passwdHome;
    std::string folder;  // "" = nowhere
    std::string note;    // "" = no note
  } cases[] = {
      {"usual", {{"HOME", "/home/ann"}}, "/home/ann", "/home/ann/.local/share/Org/App", ""},
      {"XDG set", {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data/x"}}, "", "/data/x/Org/App", ""},
      {"XDG empty is ignored, never the root", {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}}, "",
       "/home/ann/.local/share/Org/App", "XDG_DATA_HOME is empty"},
      {"XDG relative is ignored, never the current folder", {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "rel/dir"}}, "",
       "/home/ann/.local/share/Org/App", "\"rel/dir\" is not an absolute path"},
      {"HOME unset: the account's home", {}, "/home/bob", "/home/bob/.local/share/Org/App", "HOME is not set"},
      {"HOME relative", {{"HOME", "here"}}, "/home/bob", "/home/bob/.local/share/Org/App", "HOME \"here\" is not"},
      {"no home at all", {{"HOME", ""}}, "", "", "nothing can be saved"},
      {"XDG still wins without a home", {{"XDG_DATA_HOME", "/x"}}, "", "/x/Org/App", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolderChoice d = chooseDataFolder(
        "Org", "App",
        [&](const char* name) -> std::optional<std::string> {
          auto it = c.env.find(name);
          return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        },
        c.passwdHome);
    EXPECT_EQ(d.folder.string(), c.folder);
    if (c.note.empty()) {
      EXPECT_TRUE(d.notes.empty()) << d.notes.front();
    } else {
      ASSERT_EQ(d.notes.size(), 1u);
      EXPECT_NE(d.notes.front().find(c.note), std::string::npos) << d.notes.front();
    }
  }
}

TEST(DataFolder, IsMadeWhenMissingAndAPlainFileIsUnusable) {
  TempDir dir;
  EXPECT_EQ(prepareDataFolder(dir / "a" / "b").access, DataFolderAccess::Writable);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "a" / "b")) << "the write probe is removed";
  std::ofstream(dir / "file") << "x";
  DataFolderState st = prepareDataFolder(dir / "file");
  EXPECT_EQ(st.access, DataFolderAccess::Unusable);
  EXPECT_FALSE(st.reason.empty());
}

void touch(const std::filesystem::path& p) { std::ofstream(p) << "half a file"; }

// Temporary files of the game's own pattern whose writer is gone are removed, in the folder
// and its subfolders; a living writer's file, and every file of any other name, stay.
TEST(StaleTempFiles, OnlyTheGamesOwnOfAProcessThatIsGoneAreRemoved) {
  TempDir dir;
  std::filesystem::create_directories(dir / "0");
  std::filesystem::create_directories(dir / "Pictures" / "Glimmerhall");
  std::ifstream maxIn("/proc/sys/kernel/pid_max");
  long pidMax = 4194304;
  maxIn >> pidMax;
  const std::string gone = std::to_string(pidMax + 1);  // no process can have this number
  const std::string alive = std::to_string(::getppid());
  const std::vector<std::filesystem::path> stale = {
      dir / (".prefs.json." + gone + ".glimmerhall-tmp"),
      dir / "0" / (".0grey.png." + gone + ".glimmerhall-tmp"),
      dir / "Pictures" / "Glimmerhall" / (".img_2026-01-01_10-00-00.png." + gone + ".glimmerhall-tmp"),
  };
  const std::vector<std::filesystem::path> kept = {
      dir / (".prefs.json." + alive + ".glimmerhall-tmp"),  // a run that is writing now
      dir / "img_1.png.tmp",                                // anyone else's names
      dir / ".x.tmp",
      dir / "a.glimmerhall-tmp",
      dir / ".a.12x.glimmerhall-tmp",
      dir / "0" / "0grey.png",
  };
  for (auto& p : stale) touch(p);
  for (auto& p : kept) touch(p);
  EXPECT_EQ(removeStaleTempFiles(dir.path(), 2), 3);
  for (auto& p : stale) EXPECT_FALSE(std::filesystem::exists(p)) << p;
  for (auto& p : kept) EXPECT_TRUE(std::filesystem::exists(p)) << p;
  // The writer's own temporary names have that pattern and are recognised.
  EXPECT_TRUE(isAtomicTempName(atomicTempPath(dir / "prefs.json").filename().string()));
  EXPECT_FALSE(isAtomicTempName("prefs.json"));
}

// The fault seam stands for a full disk: the write fails, says so, leaves the old file and no
// temporary file.
TEST(AtomicWriteFault, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
  TempDir dir;
  ASSERT_TRUE(writeFileAtomically(dir / "f", "old"));
  setAtomicWriteFault([](const std::filesystem::path& p) { return p.filename() == "f"; });
  std::string error;
  EXPECT_FALSE(writeFileAtomically(dir / "f", "new", &error));
  setAtomicWriteFault(nullptr);
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
  EXPECT_EQ(readWholeFile(dir / "f"), "old");
  EXPECT_FALSE(std::filesystem::exists(atomicTempPath(dir / "f")));
}

}  // namespace
}  // namespace gh
