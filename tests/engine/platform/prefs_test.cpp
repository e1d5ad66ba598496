// The preferences store: values by key and type, the file round trip, and what happens to
// files that are not valid preferences.
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>

#include "engine/platform/atomic_file.h"
#include "platform_test_util.h"

namespace gh {
namespace {

using test::LogCapture;
using test::TempDir;

// One group of tests runs the same rules against the memory store and the file store through the
// shared Preferences interface; the others work on FilePreferences and what it leaves in a scratch
// folder. The file tests start from an empty folder, a file written by writeText or the output of
// an earlier store, then compare load result, values and warnings. A second store built on the
// same folder serves as the view of the disk. Loading warns as the store is built, so a LogCapture
// has to exist before the store whose load warnings it counts.
void writeText(const std::filesystem::path& p, std::string_view text) {
  std::ofstream(p, std::ios::binary) << text;
}

// ---------------------------------------------------------------- the same rules for both stores

struct StoreKind {
  // Becomes the last part of the test name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Builds the store under test. It is handed the scratch folder, which the memory store ignores.
  std::function<std::unique_ptr<Preferences>(const std::filesystem::path&)> make;
};

class PreferencesRules : public testing::TestWithParam<StoreKind> {
 protected:
  TempDir dir;
  // Declared after dir because members are built in order and destroyed in reverse: the folder
  // exists before the store opens it, and the store is gone before the folder is removed.
  std::unique_ptr<Preferences> prefs = GetParam().make(dir.path());
};

TEST_P(PreferencesRules, AbsentKeysGiveTheFallbackOrZeroAndEmpty) {
  EXPECT_EQ(prefs->getInt("Sound"), 0);
  EXPECT_EQ(prefs->getInt("BrushControl", 1), 1);
  EXPECT_EQ(prefs->getString("lck"), "");
  EXPECT_EQ(prefs->getString("lck", "0,1,1,1"), "0,1,1,1");
  EXPECT_FALSE(prefs->hasKey("Sound"));
}

TEST_P(PreferencesRules, AKeyHoldsOneTypeAndTheOtherTypeReadsAsAbsent) {
  prefs->setInt("Sound", 1);
  prefs->setString("lck", "0,0,1,1");
  prefs->setString("digits", "5");

  LogCapture log;
  // Wrong-type warnings come once per key and this body runs for both stores with the same keys,
  // so the memory of what was said is cleared before counting.
  resetLogOnce();
  EXPECT_EQ(prefs->getInt("Sound", 7), 1);
  EXPECT_EQ(prefs->getString("Sound", "fallback"), "fallback");  // an integer is not read as text
  EXPECT_EQ(prefs->getString("lck"), "0,0,1,1");
  EXPECT_EQ(prefs->getInt("lck", 9), 9);
  EXPECT_EQ(prefs->getInt("digits", -1), -1);  // a string of digits is not parsed
  // A repeat on purpose: four wrong-type reads happen here (Sound, lck, digits twice), yet the
  // count below stays at 3.
  EXPECT_EQ(prefs->getInt("digits", -1), -1);
  // Each wrong-type read is said, once per key, naming the key.
  EXPECT_EQ(log.warnings(), 3);
  EXPECT_EQ(log.warnings("\"digits\""), 1);
  EXPECT_EQ(log.warnings("\"Sound\""), 1);
  EXPECT_TRUE(prefs->hasKey("Sound"));
  EXPECT_TRUE(prefs->hasKey("lck"));

  // Setting with the other type replaces value and type.
  prefs->setString("Sound", "on");
  EXPECT_EQ(prefs->getInt("Sound", 3), 3);
  EXPECT_EQ(prefs->getString("Sound"), "on");
}

TEST_P(PreferencesRules, DeleteRemovesOneKeyAndDeleteAllEveryKey) {
  prefs->setInt("a", 1);
  prefs->setInt("b", 2);
  prefs->deleteKey("a");
  // Deleting a key that was never set must do nothing, and leave "b" alone.
  prefs->deleteKey("never-set");
  EXPECT_FALSE(prefs->hasKey("a"));
  EXPECT_EQ(prefs->getInt("a", -1), -1);
  EXPECT_EQ(prefs->getInt("b"), 2);
  prefs->deleteAll();
  EXPECT_FALSE(prefs->hasKey("b"));
}

// Runs the three rules above once per store, six tests in all. The last lambda turns the kind's
// name into the suffix, Memory or File.
INSTANTIATE_TEST_SUITE_P(
    Stores, PreferencesRules,
    testing::Values(StoreKind{"Memory", [](const std::filesystem::path&) { return std::make_unique<MemoryPreferences>(); }},
                    StoreKind{"File", [](const std::filesystem::path& p) { return std::make_unique<FilePreferences>(p); }}),
    [](const testing::TestParamInfo<StoreKind>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the file

TEST(FilePreferences, EveryChangeIsOnDiskAtOnceAndReadBackByTheNextRun) {
  TempDir dir;
  const std::filesystem::path data = dir / "data";  // not there yet: created by the first write
  {
    FilePreferences prefs(data);
    EXPECT_EQ(prefs.loadResult(), FilePreferences::LoadResult::Absent);
    prefs.setString("lck", "0,1,1,1");
    // Read by a second store while the first still lives: nothing waits for a flush.
    FilePreferences other(data);
    EXPECT_EQ(other.loadResult(), FilePreferences::LoadResult::Loaded);
    EXPECT_EQ(other.getString("lck"), "0,1,1,1");

    prefs.setInt("isStringsInstanstiated", 1);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    prefs.setInt("Neg", -2147483647 - 1);
    prefs.setInt("Big", 2147483647);
    // Set and deleted again, so the file has held this key once; the next store must not see it.
    prefs.setInt("gone", 5);
    prefs.deleteKey("gone");
  }
  EXPECT_TRUE(std::filesystem::exists(data / "prefs.json"));
  // A completed write leaves no temporary file beside the real one.
  EXPECT_FALSE(std::filesystem::exists(atomicTempPath(data / "prefs.json")));

  FilePreferences again(data);
  EXPECT_EQ(again.getString("lck"), "0,1,1,1");
  EXPECT_EQ(again.getInt("isStringsInstanstiated"), 1);
  EXPECT_EQ(again.getInt("Neg"), -2147483647 - 1);
  EXPECT_EQ(again.getInt("Big"), 2147483647);
  EXPECT_FALSE(again.hasKey("gone"));
  // Exactly lck, isStringsInstanstiated, Neg and Big. A deleted key that came back would make it
  // five.
  EXPECT_EQ(again.values().size(), 4u);
}

TEST(FilePreferences, BatchedChangesReachTheDiskTogetherAtTheFlush) {
  TempDir dir;
  {
    FilePreferences prefs(dir.path());
    prefs.setString("lck", "0,1,1,1");
    prefs.setBatched(true);
    // The values run against the index, AdsIndex0 = 27 down to AdsIndex27 = 0, so a mix-up of key
    // and value would show at both ends.
    for (int i = 0; i < 28; ++i) prefs.setInt("AdsIndex" + std::to_string(i), 27 - i);
    EXPECT_TRUE(prefs.hasPendingChanges());
    // A temporary store reads the disk here. The file already exists with lck, which was set
    // before batching began, so what is missing is just the batched part.
    EXPECT_FALSE(FilePreferences(dir.path()).hasKey("AdsIndex0")) << "nothing written before the flush";
    prefs.flush();
    EXPECT_FALSE(prefs.hasPendingChanges());
    FilePreferences seen(dir.path());
    EXPECT_EQ(seen.getInt("AdsIndex0"), 27);
    EXPECT_EQ(seen.getInt("AdsIndex27"), 0);
    // Batching is still on and no flush follows, so this value can reach the disk only through the
    // end of the scope.
    prefs.setInt("Sound", 1);  // pending when the store goes
  }
  EXPECT_EQ(FilePreferences(dir.path()).getInt("Sound"), 1) << "the last changes are written when the store goes";
}

TEST(FilePreferences, AwkwardKeysAndTextsSurviveTheRoundTrip) {
  TempDir dir;
  // Covers characters that JSON must escape, UTF-8 sequences of two, three and four bytes, an
  // empty key, an empty value and a text that looks like JSON itself.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"quote\"key", "a \"quoted\" text"},
      {"back\\slash", "C:\\path\\"},
      {"lines", "first\nsecond\r\n\ttabbed"},
      {"unicode", "Prinzessin \xC3\xA4\xE2\x82\xAC \xF0\x9F\x8F\xB0"},
      {"", "empty key"},
      {"empty value", ""},
      {"AdsIndex27", "{\"not\": \"json\"}"},
  };
  {
    FilePreferences prefs(dir.path());
    for (auto& [k, v] : cases) prefs.setString(k, v);
  }
  FilePreferences again(dir.path());
  // The fallback "<absent>" tells a stored empty text from a lost key; with the default fallback
  // both would read as "".
  for (auto& [k, v] : cases) EXPECT_EQ(again.getString(k, "<absent>"), v) << "key " << k;
}

TEST(FilePreferences, AFileThatIsNotPreferencesGivesDefaultsAndAWarningNamingIt) {
  TempDir dir;
  const std::filesystem::path file = dir / "prefs.json";
  std::string good;
  {
    FilePreferences p(dir.path());
    p.setString("lck", "0,0,0,1");
    p.setInt("Sound", 1);
    // Read while the store still lives, which works because unbatched changes are written at once.
    // The truncated cases below are cut from this real output.
    good = *readWholeFile(file);
  }
  // Some cases are broken JSON, others are valid JSON whose top level is not an object. In the
  // last one 1e309 is beyond a double, whose limit is about 1.8e308, and that makes the whole file
  // count as damaged, the readable lck included.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"cut before the last brace", good.substr(0, good.rfind('}'))},
      {"not json", "lck=0,0,0,1\n"},
      {"array", "[1, 2, 3]"},
      {"null", "null"},
      {"a number", "42"},
      {"binary", std::string("\0\0\xff\xfe{", 5)},
      {"a number beyond any type", "{\"lck\": \"0,0,0,1\", \"Sound\": 1e309}"},
  };
  // The cases share one folder, so from the second on a prefs.json.damaged from the case before is
  // already there and has to be replaced.
  for (auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    writeText(file, text);
    LogCapture log;
    FilePreferences prefs(dir.path());
    EXPECT_EQ(prefs.loadResult(), FilePreferences::LoadResult::Corrupt);
    // Counted before the first write, because the later warning about prefs.json.damaged contains
    // this path too and would match as well.
    EXPECT_EQ(log.warnings(file.string()), 1);
    // The fallback differs from the "0,0,0,1" that some of these files hold, so a value leaking
    // out of a damaged file would be noticed.
    EXPECT_EQ(prefs.getString("lck", "0,1,1,1"), "0,1,1,1");
    EXPECT_EQ(prefs.getInt("Sound"), 0);
    EXPECT_TRUE(prefs.values().empty());

    // Starting up writes nothing; the damaged file is still there as it was.
    EXPECT_EQ(*readWholeFile(file), text);
    // The game goes on: the next change writes a valid file again, and the damaged one is
    // kept beside it (replacing an older one), its place in the log.
    prefs.setInt("VFX", 1);
    EXPECT_EQ(readWholeFile(dir / "prefs.json.damaged"), text);
    EXPECT_EQ(log.warnings((dir / "prefs.json.damaged").string()), 1);
    // By now prefs.json is valid. Moving it aside again would put the VFX = 1 file over the
    // damaged text that is being kept.
    prefs.setInt("VFX", 2);
    EXPECT_EQ(readWholeFile(dir / "prefs.json.damaged"), text);  // kept once, not again
    FilePreferences after(dir.path());
    EXPECT_EQ(after.loadResult(), FilePreferences::LoadResult::Loaded);
    EXPECT_EQ(after.getInt("VFX"), 2);
  }
}

TEST(FilePreferences, WhatIsNotARegularFileOrIsTooLargeIsADamagedStoreAndNeverWaitedOn) {
  // Each odd thing in the place of prefs.json is read as a damaged store at once (a FIFO
  // would hang a plain read, /dev/zero never ends) and moved aside at the first write.
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    // Part of the warning expected at load, which tells the refusal by kind from the refusal by
    // size.
    const char* reason;
  };
  // The oversized file is well-formed JSON, so its size alone condemns it: 1048576 letters plus 11
  // characters around them make 1048587 bytes.
  const Case cases[] = {
      {"a folder", [](auto& f) { std::filesystem::create_directory(f); }, "not a regular file"},
      {"a FIFO", [](auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
      {"a link to an endless device", [](auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
       "not a regular file"},
      {"a file over 1 MiB", [](auto& f) { writeText(f, "{\"lck\": \"" + std::string(1 << 20, 'x') + "\"}"); },
       "larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::filesystem::path file = dir / "prefs.json";
    c.make(file);
    LogCapture log;
    FilePreferences prefs(dir.path());
    EXPECT_EQ(prefs.loadResult(), FilePreferences::LoadResult::Corrupt);
    EXPECT_EQ(log.warnings(c.reason), 1);
    prefs.setInt("Sound", 1);
    EXPECT_TRUE(prefs.lastWriteOk());
    // symlink_status looks at the entry itself. Following links would describe /dev/zero instead
    // of the link, both here and for the entry that was moved aside.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir / "prefs.json.damaged")));
    EXPECT_EQ(FilePreferences(dir.path()).getInt("Sound"), 1);
  }
}

TEST(FilePreferences, ValuesOfOtherTypesAreSkippedWithoutLosingTheRest) {
  TempDir dir;
  // The numbers sit on both sides of the int range: 2147483647 and -2147483648 are kept, while one
  // step further, 2147483648 and -2147483649, is skipped rather than wrapped or clamped.
  writeText(dir / "prefs.json",
            R"({"Sound": 1, "lck": "0,0,1,1", "float": 1.5, "flag": true, "huge": 99999999999,
                "list": [1], "obj": {"a": 1}, "nothing": null, "u64max": 18446744073709551615,
                "i64min": -9223372036854775808, "justOver": 2147483648, "justUnder": -2147483649,
                "max": 2147483647, "min": -2147483648})");
  LogCapture log;
  FilePreferences prefs(dir.path());
  EXPECT_EQ(prefs.loadResult(), FilePreferences::LoadResult::Loaded);
  EXPECT_EQ(prefs.getInt("Sound"), 1);
  EXPECT_EQ(prefs.getString("lck"), "0,0,1,1");
  EXPECT_EQ(prefs.getInt("max"), 2147483647);
  EXPECT_EQ(prefs.getInt("min"), -2147483647 - 1);
  for (const char* k : {"float", "flag", "huge", "list", "obj", "nothing", "u64max", "i64min", "justOver", "justUnder"}) {
    EXPECT_FALSE(prefs.hasKey(k)) << k;
    // The quotes around the key make the search match the whole name, and the count of one means
    // that each skipped value is reported by itself.
    EXPECT_EQ(log.warnings(std::string("\"") + k + "\""), 1) << k;
  }
}

TEST(FilePreferences, ALeftoverTemporaryFileFromACrashIsIgnored) {
  TempDir dir;
  { FilePreferences(dir.path()).setString("lck", "0,0,1,1"); }
  writeText(atomicTempPath(dir / "prefs.json"), "{\"lck\": \"half-writ");
  FilePreferences prefs(dir.path());
  EXPECT_EQ(prefs.loadResult(), FilePreferences::LoadResult::Loaded);
  EXPECT_EQ(prefs.getString("lck"), "0,0,1,1");
  // The stale temporary file must not block the next write either, and that write has to carry lck
  // along with the new key.
  prefs.setInt("Sound", 1);
  EXPECT_EQ(FilePreferences(dir.path()).getString("lck"), "0,0,1,1");
}

TEST(FilePreferences, AWriteThatFailsKeepsTheValuesInMemoryAndWarnsOnce) {
  TempDir dir;
  writeText(dir / "blocker", "a file where the data folder should be");
  LogCapture log;
  // The data folder's path is taken by a regular file, so the folder cannot be created and saving
  // fails whatever the user's rights are.
  FilePreferences prefs(dir / "blocker");
  prefs.setInt("Sound", 1);
  // A second failed save, which must not add a second "cannot save" warning.
  prefs.setInt("VFX", 1);
  EXPECT_FALSE(prefs.lastWriteOk());
  EXPECT_EQ(prefs.getInt("Sound"), 1);
  EXPECT_EQ(prefs.getInt("VFX"), 1);
  EXPECT_EQ(log.warnings("cannot save"), 1);
}

}  // namespace
}  // namespace gh
