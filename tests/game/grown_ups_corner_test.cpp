// The grown-ups' corner on the real main menu, through the input system: the gear asks the
// grown-up check first; the volume steps reach the mixer at once; reduce motion keeps the
// story's hall from shaking; the check can be switched off; "start at the play button" offers
// the skip on a first launch; "start again" needs a second yes and leaves a fresh game with the
// album's pictures where they were.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/input/event_system.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween.h"
#include "frontend_fixture.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/main_menu.h"
#include "game/state/game_prefs.h"
#include "game/state/game_state.h"
#include "game/ui/grown_up_check.h"
#include "game/ui/grown_ups_corner.h"
#include "game/ui/play_time_reminder.h"

namespace gh::game {
namespace {

namespace fs = std::filesystem;

class GrownUpsCornerTest : public test::FrontendFixture {
 protected:
  void openMenu() {
    world().service<EventSystem>();
    game().scenes().loadScene("Main Menu");
    game().step(2);
    menu = world().findObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
  }
  Node* gear() {
    Node* found = nullptr;
    world().forEachNode([&](Node& n) {
      if (n.name() == "Grown Ups") found = &n;
      return !found;
    });
    return found;
  }
  GrownUpsCorner* openCorner() {
    openMenu();
    tap(gear());
    passGrownUpCheck();
    return GrownUpsCorner::showing(world());
  }
  Node* panel(GrownUpsCorner* c) { return c->node()->child(1); }
  Node* find(GrownUpsCorner* c, const std::string& name) { return panel(c)->findChild(name); }
  Preferences& prefs() { return game().services().prefs(); }
  MainMenu* menu = nullptr;
};

TEST_F(GrownUpsCornerTest, TheGearAsksTheGrownUpCheckFirst) {
  openMenu();
  tap(gear());
  EXPECT_EQ(GrownUpsCorner::showing(world()), nullptr) << "not before the check";
  passGrownUpCheck();
  GrownUpsCorner* corner = GrownUpsCorner::showing(world());
  ASSERT_NE(corner, nullptr);
  tap(find(corner, "Close"));
  game().step();
  EXPECT_EQ(GrownUpsCorner::showing(world()), nullptr);
}

TEST_F(GrownUpsCornerTest, VolumeStepsReachTheMixerAtOnce) {
  GrownUpsCorner* corner = openCorner();
  ASSERT_NE(corner, nullptr);
  AudioSource* music = SoundManager::gameSounds->musicChannel();
  const float full = music->volume();
  ASSERT_GT(full, 0);
  tap(find(corner, "Music Steps")->child(2));  // half
  EXPECT_EQ(prefs().getInt(kPrefMusicVolume, -1), 50);
  EXPECT_NEAR(music->volume(), full / 2, 1e-4);
  EXPECT_NEAR(game().mixer->volumeOf(music->channel()), full / 2, 1e-4) << "the music that plays now";
  tap(find(corner, "Sound effects Steps")->child(1));  // a quarter
  EXPECT_EQ(prefs().getInt(kPrefEffectsVolume, -1), 25);
  AudioSource* fx = SoundManager::gameSounds->effectsChannel();
  EXPECT_NEAR(game().mixer->volumeOf(fx->channel()), 0.25f, 1e-4) << "the step's own click at its volume";
  // Kept: a new launch plays at the volumes set.
  restart();
  openMenu();
  EXPECT_NEAR(SoundManager::gameSounds->musicChannel()->volume(), full / 2, 1e-4);
}

TEST_F(GrownUpsCornerTest, ReduceMotionKeepsTheHallStillWhenTheMonsterBlasts) {
  for (bool reduce : {false, true}) {
    prefs().setInt(kPrefReduceMotion, reduce ? 1 : 0);
    openMenu();
    menu->BGShakenUp();
    EXPECT_EQ(tween::count(menu->BG.get()) > 0, !reduce) << "a shake tween on the hall";
  }
  GrownUpsCorner* corner = openCorner();
  prefs().setInt(kPrefReduceMotion, 0);
  tap(find(corner, "Switches")->child(0));
  EXPECT_EQ(prefs().getInt(kPrefReduceMotion, -1), 1) << "the corner's switch sets it";
  EXPECT_TRUE(find(corner, "Switches")->child(0)->child(0)->activeSelf()) << "its tick shows";
}

TEST_F(GrownUpsCornerTest, TheCheckCanBeSwitchedOffAndTheSkipOfferedFromTheStart) {
  GrownUpsCorner* corner = openCorner();
  tap(find(corner, "Switches")->child(1));
  EXPECT_EQ(prefs().getInt(kPrefGrownUpCheck, -1), 0);
  tap(find(corner, "Switches")->child(2));
  EXPECT_EQ(prefs().getInt(kPrefStartAtPlay, -1), 1);
  tap(find(corner, "Close"));
  // The check is off: the gear opens the corner at once.
  tap(gear());
  EXPECT_EQ(GrownUpCheck::showing(world()), nullptr);
  EXPECT_NE(GrownUpsCorner::showing(world()), nullptr);
  // A fresh launch (the map never seen) offers the skip within its first second.
  restart();
  ASSERT_FALSE(GameState::canShowPlayButtonInStart);
  openMenu();
  game().stepSeconds(1.1f);
  EXPECT_NEAR(menu->skipButton->localScale().x, 1, 1e-3);
}

TEST_F(GrownUpsCornerTest, StartAgainNeedsASecondYesAndKeepsTheAlbum) {
  prefs().setInt(kPrefFirstRunDone, 1);  // a game played before: the menu keeps "lck"
  prefs().setString(kPrefRoomProgress, "0,0,0,0");
  recordFinishedPicture(prefs(), 0, 2);
  fs::create_directories(dataFolder() / "0");
  std::ofstream(dataFolder() / "0" / "2grey.png") << "x";
  std::ofstream(dataFolder() / "0" / "keep.txt") << "x";
  game().gallery.saveImage("Glimmerhall", "picture_0_2.png", std::vector<uint8_t>{1, 2, 3});
  GameState::isCleaningDone[1] = true;
  GrownUpsCorner* corner = openCorner();
  tap(find(corner, "Start Again"));
  EXPECT_EQ(roomProgress(prefs()), "0,0,0,0") << "one tap only asks";
  Node* yes = find(corner, "Confirm Start Again");
  ASSERT_TRUE(yes->activeSelf());
  tap(yes);
  EXPECT_EQ(roomProgress(prefs()), kProgressFirstRun);
  EXPECT_TRUE(finishedPictures(prefs(), 0).empty());
  EXPECT_FALSE(fs::exists(dataFolder() / "0" / "2grey.png"));
  EXPECT_TRUE(fs::exists(dataFolder() / "0" / "keep.txt")) << "only the pictures' progress goes";
  EXPECT_FALSE(GameState::isCleaningDone[1]);
  EXPECT_EQ(game().gallery.saved.size(), 1u) << "the album is left alone";
  EXPECT_FALSE(yes->activeSelf());
}

// The play-time reminder: after the minutes chosen the princess calls a break and the map
// rests under a night that takes every touch, until a grown-up passes the check.
TEST_F(GrownUpsCornerTest, ThePlayTimeReminderRestsTheMapUntilAGrownUpSaysGoOn) {
  GrownUpsCorner* corner = openCorner();
  tap(find(corner, "Reminder")->child(1));  // 15 minutes
  EXPECT_EQ(prefs().getInt(kPrefPlayReminder, -1), 15);
  tap(find(corner, "Close"));
  PlayTimeReminder* reminder = PlayTimeReminder::of(world());
  ASSERT_NE(reminder, nullptr);
  game().scenes().loadScene(kSceneSelection);
  game().step(3);
  for (int s = 0; s < 14 * 60; ++s) world().step(1.0f);  // fourteen minutes, a second a frame
  EXPECT_FALSE(reminder->resting);
  const int voiced = starts(PlayTimeReminder::kVoiceLine);
  for (int s = 0; s < 61; ++s) world().step(1.0f);
  EXPECT_TRUE(reminder->resting);
  EXPECT_EQ(starts(PlayTimeReminder::kVoiceLine), voiced + 1) << "the princess says it once";
  Scene* map = world().findScene(kSceneSelection);
  ASSERT_NE(map, nullptr);
  Node* rest = map->findRoot(PlayTimeReminder::kRestingName);
  ASSERT_NE(rest, nullptr) << "the resting castle over the map";
  // The grown-up's key asks the check; passing it ends the break.
  tap(rest->findChild("Grown-up"));
  passGrownUpCheck();
  game().step(2);
  EXPECT_FALSE(reminder->resting);
  EXPECT_EQ(map->findRoot(PlayTimeReminder::kRestingName), nullptr);
  EXPECT_LT(reminder->played, 5.0f) << "the clock starts again";
}

}  // namespace
}  // namespace gh::game
