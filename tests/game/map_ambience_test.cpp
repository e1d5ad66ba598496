// The life of the map on the real scene file: the parrot's outings and its voice, the
// butterfly's closed path (also with a single point), the drifting clouds and the wobbles.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/node.h"
#include "engine/scenes/prefab.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/room_selection.h"
#include "game/state/game_prefs.h"
#include "game_fixture.h"

namespace gh::game {
namespace {

// Plays the loaded map scene frame by frame and checks its moving parts against the scene clock.
// Each test calls openMap first, which loads the scene, finds the map and sets the zero that
// since() counts from. The tests then step the game in loops with a time limit, keep the extremes
// or the moments of change they see, and compare these with the expected ranges afterwards. Sound
// is judged by the mixer's record of started clips.
class MapLifeTest : public test::GameFixture {
 protected:
  void openMap() {
    // A sound manager already registered is kept, so calling this again does not add a second one.
    // A new one goes into the persistent scene and is marked to outlive the scene load below.
    if (!SoundManager::gameSounds) {
      Node* sounds = instantiate(game().resources->prefab("Prefabs/Sound Manager"), *world().persistentScene());
      ASSERT_NE(sounds, nullptr);
      sounds->setSurvivesSceneLoad();
    }
    game().services().prefs().setString(kPrefRoomProgress, kProgressFirstRun);
    game().scenes().loadScene("Selection");
    game().step();  // built; the map's start runs in the next frame
    map = world().findObjectOfType<RoomSelection>();
    ASSERT_NE(map, nullptr);
    // Zero is taken after the building step but before the map's start has run, so delays begun in
    // that start show up in since() up to about a frame late.
    started = world().time().time;
  }
  double since() { return world().time().time - started; }
  // Counts over the mixer's whole record, so a test for silence compares two readings, before and
  // after.
  int voices() {
    int n = 0;
    for (auto& s : game().mixer->starts()) n += s.path == "Sounds/Parrot";
    return n;
  }
  // Adding 540 before the remainder keeps it positive for inputs down to -540: 358 gives 898,
  // remainder 178, result -2. Exactly 180 comes out as -180.
  static float angle(float degrees) {  // -180 .. 180
    float a = std::fmod(degrees + 540.0f, 360.0f) - 180.0f;
    return a;
  }

  RoomSelection* map = nullptr;
  double started = 0;
};

// Every 10 s from 3 s the parrot pops out, talks with its beak, and goes back after 5 to 7 s.
TEST_F(MapLifeTest, ParrotPopsOutTalksAndGoesBack) {
  openMap();
  // The map's start runs in this step; the parrot's resting place is read only after it.
  game().step();
  Node* parrot = map->parrot.get();
  ASSERT_NE(parrot, nullptr);
  Vec3 home = parrot->position();
  EXPECT_FLOAT_EQ(parrot->localScale().x, 0);
  EXPECT_FALSE(map->parrotFoot->activeSelf());

  while (since() < 3.3) game().step();
  EXPECT_NEAR(parrot->localScale().x, 1, 1e-4);
  EXPECT_NEAR(distance(parrot->position(), map->parrotDestPos), 0, 1e-3);
  EXPECT_TRUE(map->parrotFoot->activeSelf());
  EXPECT_TRUE(map->canParrotSpeak);

  float upper = 0, lower = 0;
  double back = -1;
  // The extremes are gathered on each frame until speaking is switched off. If that has not
  // happened by 12 s, back stays -1 and the lower bound below fails.
  while (back < 0 && since() < 12) {
    game().step();
    upper = std::max(upper, parrot->child(1)->localEuler().z);
    lower = std::min(lower, parrot->child(0)->localEuler().z);
    if (!map->canParrotSpeak) back = since();
  }
  EXPECT_NEAR(upper, 15, 1e-3) << "the upper half opens to 15 degrees";
  EXPECT_NEAR(lower, -15, 1e-3) << "the lower half to -15";
  EXPECT_GE(voices(), 1);
  // The stay is counted from 3.25 s, when the parrot is fully out, so the return must fall between
  // 8.2 and 10.3 s with the tolerance.
  EXPECT_GE(back, 3.25 + 5 - 0.05);
  EXPECT_LE(back, 3.25 + 7 + 0.05);
  EXPECT_FALSE(map->parrotFoot->activeSelf());

  game().stepSeconds(0.5f);
  EXPECT_NEAR(parrot->localScale().x, 0, 1e-4);
  EXPECT_NEAR(distance(parrot->position(), home), 0, 1e-3);
  EXPECT_NEAR(parrot->child(1)->localEuler().z, 0, 1e-3) << "the beak shut";
  int talked = voices();
  game().stepSeconds(1.5f);
  EXPECT_EQ(voices(), talked) << "the speaking stopped with the parrot inside";

  while (since() < 13.3) game().step();
  EXPECT_TRUE(map->canParrotSpeak) << "out again 10 s after the first time";
}

TEST_F(MapLifeTest, ParrotIsSilentWhileMusicIsOff) {
  for (int sound : {0, 1}) {
    SCOPED_TRACE(sound);
    restart();
    // Here 0 leaves the music on and 1 turns it off. It is set after the restart and before the
    // map opens, so it holds for the whole run.
    game().services().prefs().setInt(kPrefMusicOff, sound);
    openMap();
    float opened = 0;
    while (since() < 9) {
      game().step();
      opened = std::max(opened, map->parrot->child(1)->localEuler().z);
    }
    EXPECT_NEAR(opened, 15, 1e-3) << "the beak moves either way";
    if (sound == 0)
      EXPECT_GE(voices(), 1);
    else
      EXPECT_EQ(voices(), 0);
  }
}

// The butterfly flies from point to point in order, turned to each point's heading, and
// starts over at the first point after the last.
TEST_F(MapLifeTest, ButterflyFliesThePathInOrderAndWraps) {
  openMap();
  Node* path = map->butterflyPath.get();
  const int points = static_cast<int>(path->childCount());
  ASSERT_GE(points, 3);
  std::vector<int> visited;
  int last = map->butterflyDestPoint;
  // Two changes more than there are points prove the wrap: three points must give 1, 2, 0, 1, 2.
  while (since() < 40 && visited.size() < static_cast<size_t>(points) + 2) {
    game().step();
    if (map->butterflyDestPoint != last) {
      last = map->butterflyDestPoint;
      visited.push_back(last);
      Node* p = path->child(static_cast<size_t>(last));
      // The difference is wrapped, so headings of 359.99 and 0 count as 0.01 apart.
      EXPECT_NEAR(angle(map->butterfly->euler().z - p->euler().z), 0, 1e-2) << "heading of point " << last;
    }
  }
  ASSERT_EQ(visited.size(), static_cast<size_t>(points) + 2);
  for (int i = 0; i < points + 2; ++i) EXPECT_EQ(visited[static_cast<size_t>(i)], (i + 1) % points);
}

TEST_F(MapLifeTest, ButterflyWithOnePointKeepsReturningToIt) {
  openMap();
  Node* path = map->butterflyPath.get();
  // Counting upwards works because destroyed children stay in the list until the next step; if
  // they left at once, the index would skip every other one.
  for (size_t i = 1; i < path->childCount(); ++i) world().destroy(path->child(i));
  game().step();
  ASSERT_EQ(path->childCount(), 1u);
  Vec3 only = path->child(0)->position();
  while (since() < 15) {
    game().step();
    EXPECT_EQ(map->butterflyDestPoint, 0);
  }
  EXPECT_NEAR(distance(map->butterfly->position(), only), 0, 1e-3);
  EXPECT_GT(tween::count(map->butterfly.get()), 0u) << "and keeps being sent there";
}

// Each cloud waits hidden at its start, drifts to one of the two destinations, and starts over.
TEST_F(MapLifeTest, CloudsDriftAcrossAndStartOver) {
  openMap();
  game().step();
  Node* clouds = map->cloudsParent.get();
  struct Watch {
    // -1 means not seen yet; only the first showing and the first hiding are kept.
    double shown = -1, hidden = -1;
  };
  Watch w[2];
  for (int c = 0; c < 2; ++c) {
    EXPECT_FALSE(clouds->child(static_cast<size_t>(c))->activeSelf());
    // Children 4 and 5 mark the starting places of clouds 0 and 1.
    EXPECT_NEAR(distance(clouds->child(static_cast<size_t>(c))->position(),
                         clouds->child(4 + static_cast<size_t>(c))->position()),
                0, 1e-4);
  }
  // Long enough for the slowest case: cloud 0 may appear at 9 s and drift for 34, ending at 43.
  while (since() < 50) {
    game().step();
    for (int c = 0; c < 2; ++c) {
      Node* cloud = clouds->child(static_cast<size_t>(c));
      if (w[c].shown < 0 && cloud->activeSelf()) w[c].shown = since();
      // A cloud is also inactive before its first showing, so hiding counts only after it has been
      // shown.
      if (w[c].shown > 0 && w[c].hidden < 0 && !cloud->activeSelf()) {
        w[c].hidden = since();
        EXPECT_NEAR(distance(cloud->position(), clouds->child(4 + static_cast<size_t>(c))->position()), 0, 1e-4)
            << "back at its start";
      }
    }
  }
  EXPECT_GE(w[0].shown, 5 - 0.05);
  EXPECT_LE(w[0].shown, 9 + 0.05);
  EXPECT_GE(w[1].shown, 3 - 0.05);
  EXPECT_LE(w[1].shown, 5 + 0.05);
  EXPECT_GE(w[0].hidden - w[0].shown, 20 - 0.05);
  EXPECT_LE(w[0].hidden - w[0].shown, 34 + 0.05);
  EXPECT_GE(w[1].hidden - w[1].shown, 22 - 0.05);
  EXPECT_LE(w[1].hidden - w[1].shown, 29 + 0.05);
}

TEST_F(MapLifeTest, GardenButtonAndRoomLabelsWobble) {
  openMap();
  Node* garden = map->gardenButton.get();
  Node* label = map->castle->child(0)->child(0)->child(0);
  float gMin = 0, gMax = 0, lMin = 0, lMax = 0;
  while (since() < 6) {
    game().step();
    // Wrapped to signed angles, so a swing below zero is a small negative number even if it is
    // reported as 358.
    float g = angle(garden->localEuler().z), l = angle(label->localEuler().z);
    gMin = std::min(gMin, g), gMax = std::max(gMax, g);
    lMin = std::min(lMin, l), lMax = std::max(lMax, l);
  }
  EXPECT_NEAR(gMin, -2, 1e-3);
  EXPECT_NEAR(gMax, 2, 0.05);
  EXPECT_NEAR(lMin, -3, 0.05);
  EXPECT_NEAR(lMax, 3, 1e-3);
}

}  // namespace
}  // namespace gh::game
