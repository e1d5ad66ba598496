// The share sheet: the desktop stand-in copies the file into Shared/ under the data folder
// and keeps the subject and text for the player to see.
#include "engine/platform/share.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/atomic_file.h"
#include "platform_test_util.h"

namespace gh {
namespace {

using test::LogCapture;
using test::TempDir;

constexpr const char* kText = "Cleanliness is a state of purity, clarity and precision.\nhttps://example.com/app\n";

TEST(DesktopShareSheet, CopiesTheFileAndKeepsSubjectAndTextAsTheLastShare) {
  TempDir data;
  std::ofstream(data / "screenshot.png", std::ios::binary) << std::string("\x89PNG\0first", 10);
  DesktopShareSheet sheet(data.path());
  EXPECT_FALSE(sheet.lastShare());

  LogCapture log;
  ASSERT_TRUE(sheet.shareFile(data / "screenshot.png", "Glimmerhall", kText));
  const std::filesystem::path copy = data / "Shared" / "screenshot.png";
  EXPECT_EQ(sheet.folder(), data / "Shared");
  EXPECT_EQ(readWholeFile(copy), std::string("\x89PNG\0first", 10));
  ASSERT_TRUE(sheet.lastShare());
  EXPECT_EQ(sheet.lastShare()->file, copy);
  EXPECT_EQ(sheet.lastShare()->subject, "Glimmerhall");
  EXPECT_EQ(sheet.lastShare()->text, kText);
  EXPECT_EQ(sheet.shareCount(), 1u);
  // One log line with the subject and the text, its line breaks written as \n.
  EXPECT_EQ(log.count(LogLevel::Info, "\"Glimmerhall\" \"Cleanliness is a state of purity, clarity and precision.\\nhttps://example.com/app\\n\""), 1);

  // A second share of the same name replaces the copy and counts again.
  std::ofstream(data / "screenshot.png", std::ios::binary | std::ios::trunc) << "second";
  ASSERT_TRUE(sheet.shareFile(data / "screenshot.png", "Subject goes here", "Hello world!"));
  EXPECT_EQ(readWholeFile(copy), "second");
  EXPECT_EQ(sheet.lastShare()->subject, "Subject goes here");
  EXPECT_EQ(sheet.shareCount(), 2u);

  // Sharing the copy itself leaves it whole.
  ASSERT_TRUE(sheet.shareFile(copy, "again", ""));
  EXPECT_EQ(readWholeFile(copy), "second");
}

TEST(DesktopShareSheet, AMissingFileIsRefusedAndTheLastShareStays) {
  TempDir data;
  std::ofstream(data / "icon.png") << "icon";
  DesktopShareSheet sheet(data.path());
  ASSERT_TRUE(sheet.shareFile(data / "icon.png", "Glimmerhall", "first"));

  LogCapture log;
  EXPECT_FALSE(sheet.shareFile(data / "not-written-yet.png", "Glimmerhall", "second"));
  EXPECT_FALSE(sheet.shareFile(data.path(), "Glimmerhall", "a folder"));
  EXPECT_EQ(log.warnings("not-written-yet.png"), 1);
  EXPECT_EQ(sheet.lastShare()->text, "first");
  EXPECT_EQ(sheet.shareCount(), 1u);
  EXPECT_FALSE(std::filesystem::exists(data / "Shared" / "not-written-yet.png"));
}

TEST(FakeShareSheet, RecordsEveryShareAndFailsWhenTold) {
  FakeShareSheet sheet;
  ASSERT_TRUE(sheet.shareFile("/data/screenshot.png", "Glimmerhall", kText));
  ASSERT_EQ(sheet.shares.size(), 1u);
  EXPECT_EQ(sheet.shares[0].file, "/data/screenshot.png");
  EXPECT_EQ(sheet.lastShare()->text, kText);
  sheet.failShares = true;
  EXPECT_FALSE(sheet.shareFile("/data/b.png", "s", "t"));
  EXPECT_EQ(sheet.shares.size(), 1u);
  EXPECT_EQ(sheet.shareCount(), 1u);
}

}  // namespace
}  // namespace gh
