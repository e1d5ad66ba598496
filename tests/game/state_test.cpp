// The game state and the saved preferences: first run, the room progression string, the
// shared record's initial values and how playtests read them.
#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "engine/platform/prefs.h"
#include "game/game_settings.h"
#include "game/pixelart/pixel_art_picture.h"
#include "game/rooms/common/room_table.h"
#include "game/state/game_prefs.h"
#include "game/state/game_state.h"
#include "game/state/rooms.h"
#include "game_fixture.h"

namespace gh::game {
namespace {

using test::GameFixture;

// Plays the saved half of the game state, the preferences, against the half that lives only in the
// static fields of MyGlobalValues. Preferences come from game().prefs and survive restart(), while
// the statics are back at their initial values after it. The progression tests need no game: they
// pass literal strings through splitLck and then isRoomLockedBy. The record tests reach the
// statics directly and also by text through readGlobal, so both ways must agree. Those that expect
// initial values hold only when no earlier write is left over.
class FirstRun : public GameFixture {};

TEST_F(FirstRun, FreshInstallationOpensOnlyTheBedroomAndSoundIsOn) {
  Preferences& p = *game().prefs;
  EXPECT_TRUE(applyFirstRunPreferences(p));
  EXPECT_EQ(p.getString(kPrefRoomProgress), "0,1,1,1");
  EXPECT_EQ(p.getInt(kPrefFirstRunDone), 1);
  EXPECT_EQ(musicSwitch(p), 0);
  EXPECT_EQ(effectsSwitch(p), 0);
  std::vector<std::string> lck = splitRoomProgress(p.getString(kPrefRoomProgress));
  EXPECT_FALSE(isRoomLockedBy(lck, 0));
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(isRoomLockedBy(lck, r)) << "room " << r;
}

TEST_F(FirstRun, ASecondStartKeepsTheProgression) {
  applyFirstRunPreferences(*game().prefs);
  game().prefs->setString(kPrefRoomProgress, kProgressBedRoomDone);
  GameState::isCleaningDone[0] = true;

  restart();  // a new process on the same installation

  EXPECT_FALSE(applyFirstRunPreferences(*game().prefs));
  EXPECT_EQ(game().prefs->getString(kPrefRoomProgress), "0,0,1,1");
  // The shared record is not saved: a restart forgets which rooms were finished.
  EXPECT_FALSE(GameState::isCleaningDone[0]);
}

// A prefs.json whose first-run flag is missing, or written as the string "1" by another tool,
// still holds a child's opened rooms: they are kept, never reset to the first run's value.
TEST_F(FirstRun, StoredProgressWithoutTheFlagOrWithItAsAStringIsKept) {
  struct Case {
    const char* what;
    std::function<void(Preferences&)> store;
    const char* lck;
  } cases[] = {
      {"no flag", [](Preferences& p) { p.setString(kPrefRoomProgress, "0,0,0,0"); }, "0,0,0,0"},
      {"flag as \"1\"",
       [](Preferences& p) {
         p.setString(kPrefFirstRunDone, "1");
         p.setString(kPrefRoomProgress, "0,0,1,1");
       },
       "0,0,1,1"},
      {"flag 0, progress stored",
       [](Preferences& p) {
         p.setInt(kPrefFirstRunDone, 0);
         p.setString(kPrefRoomProgress, "0,0,0,1");
       },
       "0,0,0,1"},
      {"flag as \"1\", no progress", [](Preferences& p) { p.setString(kPrefFirstRunDone, "1"); }, ""},
      {"a flag string that is no number", [](Preferences& p) { p.setString(kPrefFirstRunDone, "yes"); }, "0,1,1,1"},
      {"only a sound switch", [](Preferences& p) { p.setInt(kPrefMusicOff, 1); }, "0,1,1,1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPreferences p;
    c.store(p);
    applyFirstRunPreferences(p);
    EXPECT_EQ(p.getString(kPrefRoomProgress), c.lck);
    EXPECT_EQ(firstRunDone(p), 1);
    // And the main menu of a second start keeps it as well.
    EXPECT_FALSE(applyFirstRunPreferences(p));
    EXPECT_EQ(p.getString(kPrefRoomProgress), c.lck);
  }
}

TEST_F(FirstRun, AbsentKeysReadAsTheirDefaults) {
  const Preferences& p = *game().prefs;
  EXPECT_EQ(rated(p), 0);
  EXPECT_EQ(controlPanelShown(p), 0);
  EXPECT_EQ(longPressPainting(p), 1);
  EXPECT_EQ(promoOrderStored(p), 0);
  for (int i : {0, 5, 27}) EXPECT_EQ(promoOrderEntry(p, i), i);
  EXPECT_EQ(promoOrderKey(12), "AdsIndex12");
}

TEST(Progression, EachRoomWritesItsFixedValue) {
  struct Case {
    int room;
    const char* written;  // nullptr: nothing written
  };
  for (Case c : {Case{0, "0,0,1,1"}, Case{1, "0,0,0,1"}, Case{2, "0,0,0,0"}, Case{3, nullptr}, Case{4, nullptr}}) {
    const char* v = kRooms[static_cast<size_t>(c.room)].progressOnDecoration;
    if (!c.written) EXPECT_EQ(v, nullptr) << "room " << c.room;
    else EXPECT_STREQ(v, c.written) << "room " << c.room;
  }
}

TEST(Progression, ARoomsValueIsMergedSoThatNoRoomOnceOpenedIsLockedAgain) {
  struct Case {
    const char* stored;
    const char* room;
    const char* written;
  };
  const Case cases[] = {
      // The usual road: each room opens the next.
      {"0,1,1,1", "0,0,1,1", "0,0,1,1"},
      {"0,0,1,1", "0,0,0,1", "0,0,0,1"},
      {"0,0,0,1", "0,0,0,0", "0,0,0,0"},
      // Replaying an earlier room after a restart locks nothing again.
      {"0,0,0,0", "0,0,1,1", "0,0,0,0"},
      {"0,0,0,0", "0,0,0,1", "0,0,0,0"},
      {"0,0,0,1", "0,0,1,1", "0,0,0,1"},
      // Nothing stored yet, or a string of another length: what it has is kept, the format is
      // the room's.
      {"", "0,0,1,1", "0,0,1,1"},
      {"0,0", "0,0,0,1", "0,0,0,1"},
      {"0,1,1,0,0", "0,0,1,1", "0,0,1,0"},
      // An entry that is neither "0" nor "1" opens nothing.
      {"0,x,0,?", "0,0,1,1", "0,0,0,1"},
  };
  for (const Case& c : cases) EXPECT_EQ(mergeRoomProgress(c.stored, c.room), c.written) << c.stored << " + " << c.room;
}

TEST(Progression, LocksAreReadEntryByEntryAndNeverPastTheEnd) {
  struct Case {
    const char* lck;
    int room;
    bool locked;
  };
  const Case cases[] = {
      {"0,1,1,1", 0, false}, {"0,1,1,1", 1, true},  {"0,0,1,1", 1, false}, {"0,0,1,1", 2, true},
      {"0,0,0,1", 3, true},  {"0,0,0,0", 3, false},
      // The castle exterior has no entry and is open from the start.
      {"0,1,1,1", 4, false}, {"0,0,0,0", 4, false},
      // A short or empty string locks nothing it does not name.
      {"0,1", 2, false},     {"", 1, false},       {"0,1", 1, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isRoomLockedBy(splitRoomProgress(c.lck), c.room), c.locked) << "\"" << c.lck << "\" room " << c.room;
  EXPECT_EQ(splitRoomProgress("0,1,1,1"), (std::vector<std::string>{"0", "1", "1", "1"}));
}

// A prefs.json as an installed game writes it: every room opened, music off, the promotion
// order moved on by two taps, the painting panel shown once; the effects switch, the rating
// and brush-button painting set as the player would. Whatever the code calls these keys, an
// update must read the same file the same way.
constexpr const char* kPrefsFromAnInstalledGame = R"({
 "AdsIndex0": 2, "AdsIndex1": 3, "AdsIndex10": 10, "AdsIndex11": 11, "AdsIndex12": 12,
 "AdsIndex13": 13, "AdsIndex14": 14, "AdsIndex15": 15, "AdsIndex16": 16, "AdsIndex17": 17,
 "AdsIndex18": 18, "AdsIndex19": 19, "AdsIndex2": 4, "AdsIndex20": 20, "AdsIndex21": 21,
 "AdsIndex22": 22, "AdsIndex23": 23, "AdsIndex24": 24, "AdsIndex25": 25, "AdsIndex26": 26,
 "AdsIndex27": 27, "AdsIndex3": 5, "AdsIndex4": 6, "AdsIndex5": 0, "AdsIndex6": 1,
 "AdsIndex7": 7, "AdsIndex8": 8, "AdsIndex9": 9,
 "BrushControl": 0,
 "InitialControlDemo": 1,
 "LatestAds1": 1,
 "Rated": 1,
 "Sound": 1,
 "VFX": 1,
 "isStringsInstanstiated": 1,
 "lck": "0,0,0,0"
})";

TEST(SavedPreferences, AFileWrittenByAnInstalledGameReadsBackEveryValue) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("gh_old_prefs_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / FilePreferences::kFileName) << kPrefsFromAnInstalledGame;
  {
    FilePreferences p(dir);
    ASSERT_EQ(p.loadResult(), FilePreferences::LoadResult::Loaded);
    EXPECT_EQ(firstRunDone(p), 1);
    EXPECT_EQ(roomProgress(p), "0,0,0,0");
    EXPECT_EQ(musicSwitch(p), 1);
    EXPECT_EQ(effectsSwitch(p), 1);
    EXPECT_EQ(rated(p), 1);
    EXPECT_EQ(controlPanelShown(p), 1);
    EXPECT_EQ(longPressPainting(p), 0);
    EXPECT_EQ(promoOrderStored(p), 1);
    const int order[28] = {2, 3, 4, 5, 6, 0, 1, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
    for (int i = 0; i < 28; ++i) EXPECT_EQ(promoOrderEntry(p, i), order[i]) << "position " << i;
    // The player's opened rooms survive the update: no first-run reset, nothing locked.
    EXPECT_FALSE(applyFirstRunPreferences(p));
    EXPECT_EQ(roomProgress(p), "0,0,0,0");
    for (int r = 0; r < kRoomCount; ++r) EXPECT_FALSE(isRoomLockedBy(splitRoomProgress(roomProgress(p)), r)) << r;
  }
  fs::remove_all(dir);
}

TEST(SavedPreferences, PixelArtProgressKeepsItsFileName) {
  // An installed game saved the castle's third picture as "<data>/4/2grey.png".
  PixelArtPicture::pictureSet = "4";
  PixelArtPicture::pictureIndex = 2;
  EXPECT_EQ(PixelArtPicture::progressFile(), "4/2grey.png");
}

class GlobalRecord : public GameFixture {};

TEST_F(GlobalRecord, PlaytestsReadFieldsByName) {
  struct Case {
    const char* expr;
    const char* value;
  };
  // Values no field starts with, so each read shows the field it names.
  GameState::selectedRoom = 3;
  GameState::rateCount = 7;
  GameState::isComingFromMainMenu = false;
  GameState::isSoundManagerLoaded = true;
  GameState::isCleaningDone[1] = true;
  GameState::decorationRecords[kRoomBedRoom][4] = 9;
  GameState::decorationRecords[kRoomLivingRoom][7] = 8;
  GameState::decorationRecords[kRoomKitchen] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  GameState::decorationRecords[kRoomWashroom][6] = 6;
  GameState::decorationRecords[kRoomCastle][0] = 5;
  GameState::castleDoorSprite = 12;
  GameState::canOpenRatePanel = true;
  GameState::canShowPlayButtonInStart = true;
  const Case cases[] = {
      {"selectedRoom", "3"},          {"rateCount", "7"},
      {"isComingFromMainMenu", "false"}, {"isSoundManagerLoaded", "true"},
      {"isCleaningDone[0]", "false"}, {"isCleaningDone[1]", "true"},
      {"bedRoomAssets[4]", "9"},      {"livingRoomAssets[7]", "8"},
      {"kitchenAssets", "1,2,3,4,5,6,7,8,9,10,11"}, {"washroomAssets[6]", "6"},
      {"castleAssets[0]", "5"},       {"castleDoorSprite", "12"},
      {"canOpenRatePanel", "true"},   {"canShowPlayButtonInStart", "true"},
      {"dust", "none"},               {"greetingSprites", ""},
  };
  for (const Case& c : cases) {
    std::string v;
    ASSERT_TRUE(readGlobal(c.expr, v)) << c.expr;
    EXPECT_EQ(v, c.value) << c.expr;
  }
  for (const char* bad : {"nothing", "bedRoomAssets[5]", "isCleaningDone[-1]", "selectedRoom[0]", "kitchenAssets[x]",
                          "greetingSprites[0]"}) {
    std::string v;
    EXPECT_FALSE(readGlobal(bad, v)) << bad;
  }
}

TEST_F(GlobalRecord, WritesAreSeenAndResetPutsEverythingBack) {
  GameState::selectedRoom = 3;
  GameState::isCleaningDone[2] = true;
  GameState::decorationRecords[kRoomKitchen][10] = 7;
  GameState::dust = game().root("Dust 1");
  std::string v;
  ASSERT_TRUE(readGlobal("isCleaningDone[2]", v));
  EXPECT_EQ(v, "true");
  ASSERT_TRUE(readGlobal("kitchenAssets[10]", v));
  EXPECT_EQ(v, "7");
  ASSERT_TRUE(readGlobal("dust", v));
  EXPECT_EQ(v, "Dust 1");

  GameState::resetToInitialValues();
  EXPECT_EQ(GameState::selectedRoom, 0);
  EXPECT_FALSE(GameState::isCleaningDone[2]);
  EXPECT_EQ(GameState::decorationRecords[kRoomKitchen][10], 0);
  EXPECT_FALSE(GameState::dust);
}

TEST_F(GlobalRecord, EachRoomIsInTheBuildListWhereTheMapLoadsItWithItsRecord) {
  for (const RoomInfo& r : kRooms) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.buildIndex, buildIndexOfRoom(r.number));
    EXPECT_EQ(game().scenes().sceneNameAt(r.buildIndex), r.scene);
    EXPECT_NE(findClass(r.controller), nullptr);
    EXPECT_EQ(static_cast<int>(GameState::decorationRecord(r.number).size()), r.recordEntries());
    std::string v;
    EXPECT_TRUE(readGlobal(std::string(r.recordName) + "[" + std::to_string(r.recordEntries() - 1) + "]", v));
    EXPECT_FALSE(readGlobal(std::string(r.recordName) + "[" + std::to_string(r.recordEntries()) + "]", v));
  }
  EXPECT_TRUE(GameState::decorationRecord(kRoomCount).empty());
}

TEST_F(GlobalRecord, TheAddressesComeFromTheSettingsAndThePackage) {
  const GameSettings& s = gameSettings();
  EXPECT_EQ(GameState::rateUs, s.storeWebRoot + "/store/apps/details?id=" + s.packageId);
  EXPECT_EQ(GameState::likeUs, s.likeUs);
  EXPECT_EQ(makeRateUsAddress("https://store.example.com/", "a.b"), "https://store.example.com/store/apps/details?id=a.b");
  // Whatever the game changes, a new process starts with the settings' addresses again.
  GameState::rateUs = "changed";
  GameState::resetToInitialValues();
  EXPECT_EQ(GameState::rateUs, s.storeWebRoot + "/store/apps/details?id=" + s.packageId);
}

TEST(Settings, TheGameSettingsFileHasEverythingTheGameReads) {
  GameSettings s;
  ASSERT_TRUE(loadGameSettings(test::sourceRoot() / "assets" / kGameSettingsFileName, s));
  EXPECT_FALSE(s.packageId.empty());
  EXPECT_FALSE(s.productName.empty());
  EXPECT_EQ(s.storeWebRoot.rfind("https://", 0), 0u);
  EXPECT_FALSE(s.storeAppScheme.empty());
  EXPECT_FALSE(s.likeUs.empty());
  EXPECT_FALSE(s.bannerID1.empty());
  EXPECT_FALSE(s.interstitialID.empty());
  // Enough apps for the six promotion slots, each a package name, none twice.
  EXPECT_GE(s.promotedApps.size(), 6u);
  std::set<std::string> apps(s.promotedApps.begin(), s.promotedApps.end());
  EXPECT_EQ(apps.size(), s.promotedApps.size()) << "an app is listed twice";
  for (const std::string& app : s.promotedApps) EXPECT_NE(app.find('.'), std::string::npos) << app;
}

TEST(Settings, AMissingFileGivesEmptySettings) {
  test::LogLines log;
  GameSettings s;
  // Filled in beforehand to show that a failed load clears the settings and does not merely leave
  // them alone.
  s.packageId = "left over";
  EXPECT_FALSE(loadGameSettings("/nonexistent/game_settings.json", s));
  EXPECT_TRUE(s.packageId.empty());
  EXPECT_EQ(log.containing("game settings"), 1);
}

}  // namespace
}  // namespace gh::game
