// The preferences store: values by key and type, the file round trip, and what happens to
// files that are not valid preferences.
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "engine/platform/atomic_file.h"
#include "platform_test_util.h"

namespace gh {
namespace {

using test::LogCapture;
using test::TempDir;

void writeText(const std::filesystem::path& p, std::string_view text) {
  std::ofstream(p, std::ios::binary) << text;
}

// ---------------------------------------------------------------- the same rules for both stores

struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<Preferences>(const std::filesystem::path&)> make;
};

class PreferencesRules : public testing::TestWithParam<StoreKind> {
 protected:
  TempDir dir;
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

  EXPECT_EQ(prefs->getInt("Sound", 7), 1);
  EXPECT_EQ(prefs->getString("Sound", "fallback"), "fallback");  // an integer is not read as text
  EXPECT_EQ(prefs->getString("lck"), "0,0,1,1");
  EXPECT_EQ(prefs->getInt("lck", 9), 9);
  EXPECT_EQ(prefs->getInt("digits", -1), -1);  // a string of digits is not parsed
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
  prefs->deleteKey("never-set");
  EXPECT_FALSE(prefs->hasKey("a"));
  EXPECT_EQ(prefs->getInt("a", -1), -1);
  EXPECT_EQ(prefs->getInt("b"), 2);
  prefs->deleteAll();
  EXPECT_FALSE(prefs->hasKey("b"));
}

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
    prefs.setInt("Neg", -2147483647 - 1);
    prefs.setInt("Big", 2147483647);
    prefs.setInt("gone", 5);
    prefs.deleteKey("gone");
  }
  EXPECT_TRUE(std::filesystem::exists(data / "prefs.json"));
  EXPECT_FALSE(std::filesystem::exists(atomicTempPath(data / "prefs.json")));

  FilePreferences again(data);
  EXPECT_EQ(again.getString("lck"), "0,1,1,1");
  EXPECT_EQ(again.getInt("isStringsInstanstiated"), 1);
  EXPECT_EQ(again.getInt("Neg"), -2147483647 - 1);
  EXPECT_EQ(again.getInt("Big"), 2147483647);
  EXPECT_FALSE(again.hasKey("gone"));
  EXPECT_EQ(again.values().size(), 4u);
}

TEST(FilePreferences, AwkwardKeysAndTextsSurviveTheRoundTrip) {
  TempDir dir;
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
    good = *readWholeFile(file);
  }
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"cut before the last brace", good.substr(0, good.rfind('}'))},
      {"not json", "lck=0,0,0,1\n"},
      {"array", "[1, 2, 3]"},
      {"null", "null"},
      {"a number", "42"},
      {"binary", std::string("\0\0\xff\xfe{", 5)},
  };
  for (auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    writeText(file, text);
    LogCapture log;
    FilePreferences prefs(dir.path());
    EXPECT_EQ(prefs.loadResult(), FilePreferences::LoadResult::Corrupt);
    EXPECT_EQ(log.warnings(file.string()), 1);
    EXPECT_EQ(prefs.getString("lck", "0,1,1,1"), "0,1,1,1");
    EXPECT_EQ(prefs.getInt("Sound"), 0);
    EXPECT_TRUE(prefs.values().empty());

    // The game goes on: the next change writes a valid file again.
    prefs.setInt("VFX", 1);
    FilePreferences after(dir.path());
    EXPECT_EQ(after.loadResult(), FilePreferences::LoadResult::Loaded);
    EXPECT_EQ(after.getInt("VFX"), 1);
  }
}

TEST(FilePreferences, ValuesOfOtherTypesAreSkippedWithoutLosingTheRest) {
  TempDir dir;
  writeText(dir / "prefs.json",
            R"({"Sound": 1, "lck": "0,0,1,1", "float": 1.5, "flag": true, "huge": 99999999999,
                "list": [1], "obj": {"a": 1}, "nothing": null})");
  LogCapture log;
  FilePreferences prefs(dir.path());
  EXPECT_EQ(prefs.loadResult(), FilePreferences::LoadResult::Loaded);
  EXPECT_EQ(prefs.getInt("Sound"), 1);
  EXPECT_EQ(prefs.getString("lck"), "0,0,1,1");
  for (const char* k : {"float", "flag", "huge", "list", "obj", "nothing"}) {
    EXPECT_FALSE(prefs.hasKey(k)) << k;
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
  prefs.setInt("Sound", 1);
  EXPECT_EQ(FilePreferences(dir.path()).getString("lck"), "0,0,1,1");
}

TEST(FilePreferences, AWriteThatFailsKeepsTheValuesInMemoryAndWarnsOnce) {
  TempDir dir;
  writeText(dir / "blocker", "a file where the data folder should be");
  LogCapture log;
  FilePreferences prefs(dir / "blocker");
  prefs.setInt("Sound", 1);
  prefs.setInt("VFX", 1);
  EXPECT_FALSE(prefs.lastWriteOk());
  EXPECT_EQ(prefs.getInt("Sound"), 1);
  EXPECT_EQ(prefs.getInt("VFX"), 1);
  EXPECT_EQ(log.warnings("cannot save"), 1);
}

}  // namespace
}  // namespace gh
