// The room selection map on the real scene file: locks from "lck", choosing a locked or an
// open room, the resume panel, the rate panel's rule, the music rule and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/input/event_system.h"
#include "engine/input/input_state.h"
#include "frontend_fixture.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/room_selection.h"
#include "game/state/game_prefs.h"

namespace gh::game {
namespace {

class MapTest : public test::FrontendFixture {
 protected:
  /// Loads the map (its start runs in the second frame) with that progression string.
  void openMap(const std::string& progressValue = kProgressFirstRun) {
    game().services().prefs().setString(kPrefRoomProgress, progressValue);
    world().service<EventSystem>();
    // The sound manager the main menu would have made.
    if (!SoundManager::gameSounds) {
      Node* sounds = instantiate(game().resources->prefab("Prefabs/Sound Manager"), *world().persistentScene());
      ASSERT_NE(sounds, nullptr);
      sounds->setSurvivesSceneLoad();
    }
    game().scenes().loadScene("Selection");
    game().step(2);
    map = world().findObjectOfType<RoomSelection>();
    ASSERT_NE(map, nullptr);
  }
  Node* room(size_t i) { return map->castle->child(i); }
  Node* lock(size_t i) { return room(i)->child(0)->child(1); }
  bool sceneFileExists(const char* name) { return !game().scenes().fileOf(name).empty(); }

  RoomSelection* map = nullptr;
};

TEST_F(MapTest, SceneFileLoadsWithoutProblems) {
  openMap();
  for (auto& p : game().scenes().lastProblems()) ADD_FAILURE() << p;
  EXPECT_EQ(map->castle->childCount(), 6u) << "five rooms and the garden button";
}

// Each value the game writes opens one more room; rooms 0 and 4 carry no lock at all.
TEST_F(MapTest, LocksFollowTheProgressionString) {
  struct Case {
    const char* lck;
    bool locked1, locked2, locked3;
  };
  const Case cases[] = {
      {kProgressFirstRun, true, true, true},
      {kProgressBedRoomDone, false, true, true},
      {kProgressLivingRoomDone, false, false, true},
      {kProgressKitchenDone, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lck);
    restart();
    openMap(c.lck);
    EXPECT_EQ(lock(1)->activeSelf(), c.locked1);
    EXPECT_EQ(lock(2)->activeSelf(), c.locked2);
    EXPECT_EQ(lock(3)->activeSelf(), c.locked3);
    EXPECT_EQ(room(0)->child(0)->childCount(), 1u);
    EXPECT_EQ(room(4)->child(0)->childCount(), 1u);
  }
}

// A locked room: the click, the toast between its half-second fades for 3 s, nothing loaded.
TEST_F(MapTest, LockedRoomShowsTheToastAndLoadsNothing) {
  openMap();
  Text* label = map->txt.get();
  Image* pill = label->node()->parent()->getComponent<Image>();
  Color sceneColour = label->color;
  tap(room(3));
  EXPECT_EQ(starts("Sounds/Click"), 1);
  EXPECT_EQ(GameState::selectedRoom, 3);
  EXPECT_TRUE(label->enabled());
  EXPECT_EQ(label->text, RoomSelection::kLockedToast);
  // The tap's release frame started the toast; it fades in over 0.5 s from there.
  double t0 = world().time().time - test::GameWorld::kFrameSeconds;
  auto at = [&](double t) {
    while (world().time().time < t0 + t) game().step();
  };
  at(0.25);
  EXPECT_NEAR(label->color.a, 0.5f, 0.05f);
  EXPECT_EQ(label->color.r, 0) << "the toast is black";
  at(0.55);
  EXPECT_FLOAT_EQ(label->color.a, 1);
  EXPECT_NEAR(pill->color.a, RoomSelection::kToastPillAlpha, 1e-4);
  at(3.45);
  EXPECT_FLOAT_EQ(label->color.a, 1) << "shown for 3 s";
  at(3.75);
  EXPECT_NEAR(label->color.a, 0.5f, 0.05f);
  at(4.1);
  EXPECT_FALSE(label->enabled());
  EXPECT_EQ(label->color, sceneColour) << "its own colour back";
  EXPECT_FLOAT_EQ(pill->color.a, 0);
  EXPECT_EQ(game().scenes().currentSceneName(), "Selection");
  EXPECT_EQ(GameState::rateCount, 0);
  EXPECT_FLOAT_EQ(map->loading->color.a, 0);
}

// For a child who cannot read the toast: its sound, the lock shaking and coming to rest
// upright, and a moment later a voice saying to finish the open room first. A second tap
// while it shakes starts the shake again from upright.
TEST_F(MapTest, ALockedRoomShakesItsLockAndSaysWhatToDo) {
  openMap();
  Node* lk = lock(2);
  tap(room(2));
  EXPECT_EQ(starts(RoomSelection::kLockedSound), 1);
  EXPECT_EQ(starts(RoomSelection::kLockedVoice), 0);
  game().stepSeconds(0.05f);
  EXPECT_GT(std::abs(lk->localEuler().z), 5) << "the lock swings";
  game().stepSeconds(0.3f);
  EXPECT_EQ(starts(RoomSelection::kLockedVoice), 1);
  tap(room(2));
  game().stepSeconds(0.05f);
  EXPECT_GT(std::abs(lk->localEuler().z), 5);
  game().stepSeconds(0.75f);
  EXPECT_NEAR(lk->localEuler().z, 0, 1e-3) << "upright again";
  EXPECT_EQ(starts(RoomSelection::kLockedSound), 2);
  EXPECT_EQ(starts(RoomSelection::kLockedVoice), 2);
}

// Two taps on locked rooms in a row: the second toast is shown whole, with its text, for its
// full time from the second tap; one label, never an empty pill.
TEST_F(MapTest, ASecondToastRestartsTheTimingAndIsShownWhole) {
  openMap();
  Text* label = map->txt.get();
  Image* pill = label->node()->parent()->getComponent<Image>();
  Color sceneColour = label->color;
  tap(room(3));
  game().stepSeconds(2.0f);
  tap(room(2));
  const double second = world().time().time;
  // From the second tap: 0.5 s in, 3 s shown, 0.5 s out.
  while (world().time().time < second + 3.9) {
    game().step();
    double t = world().time().time - second;
    if (pill->color.a > 0) {
      ASSERT_TRUE(label->enabled()) << "an empty pill at " << t << " s";
      ASSERT_EQ(label->text, RoomSelection::kLockedToast);
    }
    if (t > 0.55 && t < 3.45) ASSERT_FLOAT_EQ(label->color.a, 1) << "cut short at " << t << " s";
  }
  game().stepSeconds(0.3f);
  EXPECT_FALSE(label->enabled());
  EXPECT_FLOAT_EQ(pill->color.a, 0);
  EXPECT_EQ(label->color, sceneColour) << "its own colour back, not a toast's";
}

// A panel closed while its backdrop still fades in leaves the map fully visible.
TEST_F(MapTest, APanelClosedQuicklyLeavesTheMapUndimmed) {
  struct Case {
    const char* panel;
    const char* button;
  };
  for (const Case& c : {Case{"rate", "No"}, Case{"resume", "Close"}}) {
    SCOPED_TRACE(c.panel);
    restart();
    const bool rate = std::string(c.panel) == "rate";
    if (rate) {
      GameState::rateCount = 1;
      GameState::canOpenRatePanel = true;
    } else {
      GameState::isCleaningDone[0] = true;
    }
    openMap();
    if (!rate) tap(room(0));
    Node* panel = rate ? map->ratePanel.get() : map->resumePanel.get();
    game().stepSeconds(0.35f);
    tap(panel->child(0)->findChild(c.button));
    game().stepSeconds(1.0f);
    Image* backdrop = panel->getComponent<Image>();
    EXPECT_FLOAT_EQ(backdrop->color.a, 0);
    EXPECT_FALSE(backdrop->raycastTarget);
    EXPECT_NEAR(panel->child(0)->localScale().x, 0, 1e-3);
  }
}

// A room whose scene file is not there (not built yet, or lost): the cover fades in, then
// back out, the locked room's sound answers, and the map takes taps again.
TEST_F(MapTest, ARoomWithoutItsSceneBringsTheMapBack) {
  // The game's build list with the castle's scene missing.
  namespace fs = std::filesystem;
  const fs::path folder = testResources() / "scenes";
  fs::create_directories(folder);
  const fs::path real = test::sourceRoot() / "assets" / "scenes";
  for (const char* f : {"Selection.json", "Bed Room.json"}) fs::create_symlink(real / f, folder / f);
  std::ofstream(folder / "build.json")
      << R"({"scenes": ["Main Menu", "Selection", "Bed Room", "Living Room", "Kitchen", "Washroom", "Castle", "Pixelart"]})";
  game().scenes().setBuildList(folder / "build.json");
  openMap();
  Image* cover = map->loading.get();
  tap(room(4));
  game().stepSeconds(0.5f);
  EXPECT_GT(cover->color.a, 0.9f) << "the cover came in";
  game().stepSeconds(0.9f);
  EXPECT_FLOAT_EQ(cover->color.a, 0);
  EXPECT_FALSE(cover->raycastTarget) << "taps reach the map again";
  EXPECT_EQ(starts(RoomSelection::kLockedSound), 1);
  EXPECT_EQ(game().scenes().currentSceneName(), "Selection");
  EXPECT_EQ(GameState::rateCount, 0) << "no room was entered";
  // The garden button leads to the same scene; then an open room still loads.
  tap(map->castle->child(5));
  game().stepSeconds(1.4f);
  EXPECT_EQ(starts(RoomSelection::kLockedSound), 2);
  tap(room(0));
  game().stepSeconds(1.0f);
  EXPECT_EQ(game().scenes().currentSceneName(), "Bed Room");
}

// An open room: the cover fades in over about half a second, the room counts for the rate
// panel, and 0.3 s later the room's scene replaces the map.
TEST_F(MapTest, OpenRoomFadesTheCoverAndLoadsItsBuildIndex) {
  openMap();
  Image* cover = map->loading.get();
  tap(room(0));
  EXPECT_EQ(GameState::selectedRoom, 0);
  EXPECT_TRUE(cover->raycastTarget);
  game().stepSeconds(0.25f);
  EXPECT_NEAR(cover->color.a, 0.5f, 0.1f);
  EXPECT_EQ(GameState::rateCount, 0);
  game().stepSeconds(0.3f);
  EXPECT_EQ(GameState::rateCount, 1);
  EXPECT_FALSE(GameState::isComingFromMainMenu);
  EXPECT_EQ(game().scenes().currentSceneName(), "Selection") << "the cover holds 0.3 s";
  game().stepSeconds(0.35f);
  if (sceneFileExists("Bed Room")) EXPECT_EQ(game().scenes().currentSceneIndex(), 2);
}

// A room finished since start-up asks first, even when the progression string locks it;
// resuming keeps it finished, declining clears only that room before loading it.
TEST_F(MapTest, FinishedRoomOffersTheResumePanel) {
  for (bool resume : {true, false}) {
    SCOPED_TRACE(resume ? "resume" : "don't resume");
    restart();
    GameState::isCleaningDone[1] = true;
    GameState::isCleaningDone[0] = true;
    openMap(kProgressFirstRun);
    Node* dialog = map->resumePanel->child(0);
    Image* backdrop = map->resumePanel->getComponent<Image>();
    tap(room(1));
    game().stepSeconds(1.0f);
    EXPECT_NEAR(dialog->localScale().x, 1, 1e-3);
    EXPECT_TRUE(backdrop->raycastTarget);
    EXPECT_LT(backdrop->color.a, 0.7f);
    EXPECT_GT(backdrop->color.a, 0.68f) << "stops at the last value below 0.7";
    EXPECT_FALSE(map->txt->enabled()) << "no toast for a finished room";
    EXPECT_EQ(GameState::rateCount, 0) << "nothing loads until the player answers";

    tap(dialog->findChild(resume ? "Resume" : "Restart"));
    EXPECT_EQ(GameState::isCleaningDone[1], resume);
    EXPECT_TRUE(GameState::isCleaningDone[0]) << "the other rooms keep theirs";
    game().stepSeconds(0.9f);
    EXPECT_EQ(GameState::rateCount, 1);
    if (sceneFileExists("Living Room")) EXPECT_EQ(game().scenes().currentSceneIndex(), 3);
  }
}

TEST_F(MapTest, ClosingTheResumePanelLeavesTheMapAsItWas) {
  GameState::isCleaningDone[0] = true;
  openMap();
  tap(room(0));
  game().stepSeconds(1.0f);
  tap(map->resumePanel->child(0)->findChild("Close"));
  game().stepSeconds(0.5f);
  Image* backdrop = map->resumePanel->getComponent<Image>();
  EXPECT_FALSE(backdrop->raycastTarget);
  EXPECT_FLOAT_EQ(backdrop->color.a, 0);
  EXPECT_NEAR(map->resumePanel->child(0)->localScale().x, 0, 1e-4);
  EXPECT_TRUE(GameState::isCleaningDone[0]);
  EXPECT_EQ(GameState::rateCount, 0);
}

// The rate panel opens when "Rated" is 0, rateCount is 1 or 2 and a room was just left.
TEST_F(MapTest, RatePanelOpensOnlyAfterTheFirstTwoRooms) {
  struct Case {
    int rated, rateCount;
    bool fromRoom, opens;
  };
  const Case cases[] = {
      {0, 1, true, true},  {0, 2, true, true},   {0, 0, true, false},
      {0, 3, true, false}, {0, 1, false, false}, {1, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Rated " << c.rated << " rateCount " << c.rateCount << " from a room "
                                    << c.fromRoom);
    restart();
    game().services().prefs().setInt(kPrefRated, c.rated);
    GameState::rateCount = c.rateCount;
    GameState::canOpenRatePanel = c.fromRoom;
    openMap();
    game().stepSeconds(1.0f);
    Node* panel = map->ratePanel->child(0);
    EXPECT_NEAR(panel->localScale().x, c.opens ? 1 : 0, 1e-3);
    if (!c.opens) continue;
    game().stepSeconds(2.5f);
    Node* stars = panel->child(0);
    for (size_t k = 0; k < stars->childCount(); ++k) EXPECT_NEAR(stars->child(k)->localScale().x, 1, 1e-3);
  }
}

TEST_F(MapTest, RatingSendsThePlayerToTheStoreOnce) {
  GameState::rateCount = 1;
  GameState::canOpenRatePanel = true;
  openMap();
  game().stepSeconds(1.0f);
  tap(map->ratePanel->child(0)->findChild("Yes"));
  EXPECT_EQ(starts("Sounds/Click"), 1);
  // Nothing happens before a grown-up has answered: the panel stays, nothing is stored.
  EXPECT_EQ(rated(game().services().prefs()), 0);
  EXPECT_TRUE(game().app->openedURLs.empty());
  EXPECT_NEAR(map->ratePanel->child(0)->localScale().x, 1, 1e-3);
  passGrownUpCheck();
  EXPECT_EQ(rated(game().services().prefs()), 1);
  ASSERT_EQ(game().app->openedURLs.size(), 1u);
  EXPECT_NE(game().app->openedURLs[0].find("details?id="), std::string::npos);
  game().stepSeconds(0.5f);
  EXPECT_NEAR(map->ratePanel->child(0)->localScale().x, 0, 1e-4);
  EXPECT_FALSE(map->ratePanel->getComponent<Image>()->raycastTarget);
}

// The map keeps the menu's music on the first visit after start-up and plays its own after.
TEST_F(MapTest, MusicRule) {
  struct Case {
    bool fromMenu, mapSeen, plays;
  };
  for (const Case& c : {Case{true, false, false}, Case{false, false, true}, Case{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << "from the menu " << c.fromMenu << ", map seen " << c.mapSeen);
    restart();
    GameState::isComingFromMainMenu = c.fromMenu;
    GameState::canShowPlayButtonInStart = c.mapSeen;
    openMap();
    EXPECT_EQ(starts("Sounds/Conversation/BackToLoop"), c.plays ? 1 : 0);
    EXPECT_TRUE(GameState::isComingFromMainMenu || !c.plays);
    EXPECT_TRUE(GameState::canShowPlayButtonInStart);
    EXPECT_EQ(GameState::greetingSprites.size(), map->greetingSprites.size());
  }
}

TEST_F(MapTest, BackKeyShowsAnAdvertAndGoesToTheMenu) {
  world().service<EventSystem>();
  game().scenes().loadScene("Main Menu");  // the menu creates the advert object
  game().step(3);
  ASSERT_NE(game().fakeAds.interstitial(), nullptr);
  game().fakeAds.interstitial()->emitLoaded();
  openMap();
  world().service<InputState>().tapKey(Key::Back);
  game().step(2);
  EXPECT_TRUE(game().fakeAds.interstitial()->showing());
  EXPECT_EQ(game().scenes().currentSceneName(), "Main Menu");
}

}  // namespace
}  // namespace gh::game
