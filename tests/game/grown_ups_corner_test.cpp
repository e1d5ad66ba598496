// The grown-ups' corner on the real main menu and map, through the input system: the rooms
// kept across a restart (and a damaged record of them), a reset of all progress and what it
// leaves, and the play-time reminder on the headless clock.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/screen.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/event_system.h"
#include "engine/platform/prefs.h"
#include "frontend_fixture.h"
#include "game/frontend/main_menu.h"
#include "game/grownups/grown_ups_corner.h"
#include "game/grownups/kept_rooms.h"
#include "game/grownups/play_time_reminder.h"
#include "game/state/game_prefs.h"
#include "game/state/game_state.h"

namespace gh::game {
namespace {

class GrownUpsCornerTest : public test::FrontendFixture {
 protected:
  void openMenu() {
    world().service<EventSystem>();
    game().scenes().loadScene("Main Menu");
    game().step(2);
  }
  Preferences& prefs() { return game().services().prefs(); }
  Node* rootNamed(const std::string& name) {
    for (Scene* s : world().scenes())
      if (Node* n = s->findRoot(name); n && !n->isDestroying()) return n;
    return nullptr;
  }
  Node* corner(const std::string& path) {
    Node* root = rootNamed(GrownUpsCorner::kRootName);
    return root ? root->findChild(path) : nullptr;
  }
  void openCorner() {
    tap(rootNamed(GrownUpsCorner::kGearRootName)->findChild("Gear"));
    passGrownUpCheck();
    game().step(2);
    ASSERT_NE(rootNamed(GrownUpsCorner::kRootName), nullptr);
  }
  void touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  }
};

// What is stored is read back whole or not at all: a record of the wrong length, a flag that
// is not 0 or 1, a missing room, a stray character or a negative number leave every room as
// it was.
TEST_F(GrownUpsCornerTest, KeptRoomsAreReadBackWholeOrNotAtAll) {
  GameState::isCleaningDone[2] = true;
  GameState::decorationRecords[2][5] = 1;
  GameState::castleDoorSprite = 26;
  const std::string kept = keptRoomsText();
  GameState::resetToInitialValues();
  const std::string fresh = keptRoomsText();
  ASSERT_NE(kept, fresh);

  for (const char* damaged : {"", "#0", "garbage", "1:0,0,0,0,2;0:0,0,0,0,1,0,0,0;0:0,0,3,0,1,4,3,4,0,2,0;0:0,0,3,3,2,0,3#0",
                              "2:0,0,0,0,2;0:0,0,0,0,1,0,0,0;0:0,0,3,0,1,4,3,4,0,2,0;0:0,0,3,3,2,0,3;0:0,1,6,2,2#0",
                              "1:0,0,0,0;0:0,0,0,0,1,0,0,0;0:0,0,3,0,1,4,3,4,0,2,0;0:0,0,3,3,2,0,3;0:0,1,6,2,2#0",
                              "1:0,0,0,0,2;0:0,0,0,0,1,0,0,0;0:0,0,3,0,1,4,3,4,0,2,0;0:0,0,3,3,2,0,3;0:0,1,6,2,x#0",
                              "1:0,0,0,0,2;0:0,0,0,0,1,0,0,0;0:0,0,3,0,1,4,3,4,0,2,0;0:0,0,3,3,2,0,3;0:0,1,6,2,-2#0",
                              "1:0,0,0,0,2;0:0,0,0,0,1,0,0,0;0:0,0,3,0,1,4,3,4,0,2,0;0:0,0,3,3,2,0,3;0:0,1,6,2,2#",
                              "1:0,0,0,0,2;0:0,0,0,0,1,0,0,0;0:0,0,3,0,1,4,3,4,0,2,0;0:0,0,3,3,2,0,3;0:0,1,6,2,2#0#0"}) {
    EXPECT_FALSE(restoreKeptRooms(damaged)) << damaged;
    EXPECT_EQ(keptRoomsText(), fresh) << "half restored from: " << damaged;
  }
  ASSERT_TRUE(restoreKeptRooms(kept));
  EXPECT_TRUE(GameState::isCleaningDone[2]);
  EXPECT_EQ(GameState::decorationRecords[2][5], 1);
  EXPECT_EQ(GameState::castleDoorSprite, 26);
}

// With "keep the decorated rooms" on, a finished room and its decoration come back after a
// restart, and the map offers to resume it; off (the default) a restart begins afresh, as
// before; a damaged record is a fresh start with a warning, never a crash.
TEST_F(GrownUpsCornerTest, DecoratedRoomsComeBackAfterARestartOnlyWhenKept) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "not kept");
    restart();
    prefs().deleteKey(kPrefKeptRooms);
    openMenu();
    if (keep) {
      openCorner();
      tap(corner("Panel/Settings/KeepDecoratedRooms/Switch"));
      EXPECT_EQ(prefs().getInt(kPrefKeepDecoratedRooms), 1);
      tap(corner("Panel/Close"));
    } else {
      prefs().setInt(kPrefKeepDecoratedRooms, 0);
    }
    GameState::isCleaningDone[1] = true;
    GameState::decorationRecords[1][3] = 2;
    game().step(2);
    restart();
    openMenu();
    EXPECT_EQ(GameState::isCleaningDone[1], keep);
    EXPECT_EQ(GameState::decorationRecords[1][3], keep ? 2 : 0);
  }
  // Switching it off forgets what was kept.
  openCorner();
  tap(corner("Panel/Settings/KeepDecoratedRooms/Switch"));
  EXPECT_FALSE(prefs().hasKey(kPrefKeptRooms));

  prefs().setInt(kPrefKeepDecoratedRooms, 1);
  prefs().setString(kPrefKeptRooms, "1:9;9");
  test::LogLines logs;
  restart();
  openMenu();
  EXPECT_FALSE(GameState::isCleaningDone[0]);
  EXPECT_EQ(logs.containing("the kept rooms do not read as a whole"), 1);
}

// Reset all progress, asked twice: the rooms' progression, finished rooms, decoration, the
// colour-by-number progress and the framed pictures go; the album, the shared folder, other
// files and every setting stay.
TEST_F(GrownUpsCornerTest, ResetLeavesAFreshGameTheAlbumAndTheSettings) {
  openMenu();
  prefs().setString(kPrefRoomProgress, kProgressKitchenDone);
  prefs().setInt(kPrefControlPanelShown, 1);
  prefs().setString(std::string(kPrefFinishedPicturesPrefix) + "2", "0,1");
  prefs().setInt(kPrefMusicVolume, 40);
  prefs().setInt(kPrefMusicOff, 1);
  prefs().setInt(kPrefRated, 1);
  prefs().setInt(kPrefPlayTimeReminder, 30);
  GameState::isCleaningDone[3] = true;
  GameState::decorationRecords[3][0] = 2;
  GameState::castleDoorSprite = 23;
  const auto data = dataFolder();
  touch(data / "2" / "1grey.png");
  touch(data / "4" / "0grey.png");
  touch(data / "4" / "notes.txt");
  touch(data / "Pictures" / "Glimmerhall" / "img_1.png");
  touch(data / "Shared" / "share.png");

  openCorner();
  tap(corner("Panel/Settings/Reset"));
  EXPECT_EQ(roomProgress(prefs()), kProgressKitchenDone) << "nothing is reset before the second answer";
  ASSERT_TRUE(corner("Panel/Confirm Reset")->activeInHierarchy());
  tap(corner("Panel/Confirm Reset/Dialog/Yes"));

  EXPECT_EQ(roomProgress(prefs()), kProgressFirstRun);
  EXPECT_FALSE(prefs().hasKey(kPrefControlPanelShown));
  EXPECT_TRUE(finishedPictures(prefs(), 2).empty());
  EXPECT_FALSE(GameState::isCleaningDone[3]);
  EXPECT_EQ(GameState::decorationRecords, GameState::initialDecorationRecords());
  EXPECT_EQ(GameState::castleDoorSprite, 0);
  EXPECT_FALSE(std::filesystem::exists(data / "2" / "1grey.png"));
  EXPECT_FALSE(std::filesystem::exists(data / "4" / "0grey.png"));
  EXPECT_TRUE(std::filesystem::exists(data / "4" / "notes.txt"));
  EXPECT_TRUE(std::filesystem::exists(data / "Pictures" / "Glimmerhall" / "img_1.png"));
  EXPECT_TRUE(std::filesystem::exists(data / "Shared" / "share.png"));
  EXPECT_EQ(prefs().getInt(kPrefMusicVolume), 40);
  EXPECT_EQ(prefs().getInt(kPrefMusicOff), 1);
  EXPECT_EQ(prefs().getInt(kPrefRated), 1);
  EXPECT_EQ(prefs().getInt(kPrefPlayTimeReminder), 30);

  // A second start is a first run no more: the rooms stay at the first-run value.
  restart();
  openMenu();
  EXPECT_EQ(roomProgress(prefs()), kProgressFirstRun);
}

// The reminder counts game time in every scene; it is due at the minute set, not before;
// setting it again starts the count anew; switching it off ends a rest.
TEST_F(GrownUpsCornerTest, TheReminderIsDueAtTheSetTimeAndCountsFromWhenItWasSet) {
  openMenu();
  PlayTimeReminder* reminder = findPlayTimeReminder(world());
  ASSERT_NE(reminder, nullptr);
  game().stepSeconds(60 * 50);
  EXPECT_FALSE(reminder->resting) << "off by default";

  openCorner();
  tap(corner("Panel/Settings/Reminder/Choice 30"));
  EXPECT_EQ(prefs().getInt(kPrefPlayTimeReminder), 30);
  tap(corner("Panel/Close"));
  game().stepSeconds(60 * 20);
  game().scenes().loadScene("Selection");
  game().stepSeconds(60 * 10 - 5);
  EXPECT_FALSE(reminder->resting);
  EXPECT_EQ(starts(PlayTimeReminder::kBreakVoice), 0);
  game().stepSeconds(6);
  EXPECT_TRUE(reminder->resting);
  EXPECT_EQ(starts(PlayTimeReminder::kBreakVoice), 1);
  EXPECT_NE(rootNamed(PlayTimeReminder::kRestRootName), nullptr);
  game().stepSeconds(60 * 40);
  EXPECT_EQ(starts(PlayTimeReminder::kBreakVoice), 1) << "said once per rest";

  prefs().setInt(kPrefPlayTimeReminder, 0);
  game().step(2);
  EXPECT_FALSE(reminder->resting);
  EXPECT_EQ(rootNamed(PlayTimeReminder::kRestRootName), nullptr);
}

// On every screen shape from 4:3 to 21:9, the gear and the whole panel (every control in it)
// are inside the screen, and the gear stays in its corner when the window changes shape.
TEST_F(GrownUpsCornerTest, TheGearAndThePanelFitEveryScreenShape) {
  openMenu();
  openCorner();
  Node* gear = rootNamed(GrownUpsCorner::kGearRootName)->findChild("Gear");
  for (auto [w, h] : {std::pair{1440, 1080}, std::pair{1920, 1080}, std::pair{2520, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    world().service<Screen>().setSize(w, h);
    game().step(1);
    const float halfWidth = 5.4f * static_cast<float>(w) / static_cast<float>(h);
    auto inside = [&](Node* n, const char* what) {
      auto* img = n->getComponent<Image>();
      ASSERT_NE(img, nullptr) << what;
      const Vec3 p = n->position() - mainCamera(world())->position();
      const float hw = img->width / 2 * n->lossyScale().x, hh = img->height / 2 * n->lossyScale().y;
      EXPECT_LE(std::abs(p.x) + hw, halfWidth + 1e-3f) << what << " " << n->path();
      EXPECT_LE(std::abs(p.y) + hh, 5.4f + 1e-3f) << what << " " << n->path();
    };
    inside(corner("Panel"), "the panel");
    inside(gear, "the gear");
    // The gear keeps to the top-left corner: within a little more than its own size of it.
    const Vec3 g = gear->position() - mainCamera(world())->position();
    EXPECT_LT(g.x + halfWidth, 1.5f);
    EXPECT_LT(5.4f - g.y, 1.5f);
  }
}

}  // namespace
}  // namespace gh::game
