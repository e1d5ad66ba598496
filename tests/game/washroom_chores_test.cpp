// The washroom's own chores on the real scene, played with the finger: the suction pipe and
// the draining, the nine floating things and their places, and the pipe repair panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/input/event_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/rooms/common/brush.h"
#include "washroom_play.h"

namespace gh::game::test {
namespace {

using Kind = WashroomMoveables::Kind;

class WashroomFlood : public WashroomPlay {
 protected:
  void SetUp() override {
    WashroomPlay::SetUp();
    enterWashroom();
  }
};

TEST_F(WashroomFlood, ThePipeComesInToBeTakenAndTheLeakKeepsDripping) {
  Node* p = pipe();
  float x0 = p->position().x;
  Node* drop = wash()->drop.get();
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop, leak()->child(0));
  Vec3 top = wash()->dropOriginalPos;
  stepSeconds(0.5f);
  EXPECT_FALSE(p->getComponent<WaterPipe>()->enabled());  // still springing in
  stepSeconds(0.55f);
  EXPECT_NEAR(p->position().x, x0 + 6, 1e-3);
  EXPECT_TRUE(p->getComponent<WaterPipe>()->enabled());
  step(20);
  EXPECT_NE(p->localScale().x, 1.0f);  // pulsing
  // The drop grows at the leak and falls one unit, over and over.
  float lowest = top.y;
  int restarts = 0;
  bool wasLow = false;
  for (int i = 0; i < 60; ++i) {
    step();
    lowest = std::min(lowest, drop->position().y);
    bool atTop = std::abs(drop->position().y - top.y) < 1e-3;
    if (atTop && wasLow) ++restarts;
    wasLow = !atTop;
  }
  EXPECT_NEAR(lowest, top.y - 1, 0.1f);  // sampled a frame before it springs back
  EXPECT_GE(restarts, 2);
}

TEST_F(WashroomFlood, ThePipeSnapsWithinFourOfItsPlaceAndOtherwiseGoesBack) {
  stepSeconds(1.1f);
  Node* p = pipe();
  Vec3 rest = p->position();
  Vec3 place = pipeTarget()->position();
  Vec3 away = (rest - place) * (1.0f / room::distance2D(rest, place));
  // Let go 4.3 from its place: it slides back in 0.25 s and pulses again.
  size_t from = mark();
  drag(p, place + away * 4.3f, 0.4f);
  EXPECT_TRUE(heardSince("Sounds/Pick", from));
  EXPECT_TRUE(heardSince("Sounds/Drop Brush", from));
  EXPECT_FALSE(heardSince("Sounds/Water Sucking Pipe Start", from));
  stepSeconds(0.25f);
  EXPECT_NEAR(room::distance2D(p->position(), rest), 0, 1e-3);
  step(20);
  EXPECT_NE(p->localScale().x, 1.0f);
  // Brought to 3.8 it snaps onto its place and dips in.
  from = mark();
  press(p->position());
  moveTo(place + away * 3.8f, 0.4f);
  EXPECT_NEAR(room::distance2D(p->position(), place), 0, 1e-3);
  EXPECT_TRUE(heardSince("Sounds/Water Sucking Pipe Start", from));
  EXPECT_FALSE(p->getComponent<WaterPipe>()->enabled());
  release();
  EXPECT_FALSE(heardSince("Sounds/Drop Brush", from));
  stepSeconds(0.5f);
  EXPECT_NEAR(p->localEuler().z, -25, 0.01f);
}

TEST_F(WashroomFlood, TheWaterFallsWhileThePipeSucksAndTheThingsWaitUntilItIsDone) {
  stepSeconds(1.1f);
  Node* things = floating();
  Node* first = things->child(0);
  float holderY = things->position().y;
  snapPipe();
  size_t from = mark();
  step(30);  // the dip ends: the drain begins
  float bob = first->position().y - things->position().y;
  AudioSource* effects = SoundManager::gameSounds->effectsChannel();
  EXPECT_TRUE(effects->loop());
  EXPECT_TRUE(heardSince("Sounds/Water Sucking", from));
  std::vector<SpritePtr> mouth;
  for (int f = 0; f < 60; ++f) {  // the first second of the drain
    SpritePtr s = room::spriteOf(pipe()->child(0));
    if (mouth.empty() || mouth.back() != s) mouth.push_back(s);
    step();
  }
  EXPECT_NEAR(wash()->water->localScale().y, 0.5f, 0.01f);
  EXPECT_NEAR(things->position().y, holderY - 0.1f, 0.005f);
  EXPECT_NEAR(first->position().y - things->position().y, bob, 1e-4);  // its bob holds
  ASSERT_EQ(wash()->pipeSprites.size(), 4u);
  ASSERT_GE(mouth.size(), 8u);  // the mouth turns, a frame every 0.1 s
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(mouth[i], wash()->pipeSprites[i % 4]) << i;
  stepSeconds(0.85f);  // 1.85 s into the drain
  float pipeX = pipe()->position().x;
  EXPECT_FALSE(effects->loop());
  EXPECT_EQ(room::spriteOf(pipe()->child(0)), wash()->pipeSprites[0]);
  EXPECT_FALSE(moveable(first)->enabled());
  stepSeconds(0.06f);
  for (size_t i = 0; i < things->childCount(); ++i) EXPECT_TRUE(moveable(things->child(i))->enabled()) << i;
  stepSeconds(0.1f);
  EXPECT_NEAR(wash()->water->localScale().y, 0, 1e-4);
  EXPECT_NEAR(things->position().y, holderY - 0.2f, 1e-3);
  stepSeconds(0.5f);
  EXPECT_NEAR(pipe()->position().x, pipeX - 15, 1e-3);  // out of view
}

// The sucking sound loops only while the pipe sucks: a child who leaves the room mid-drain
// (home, back key) must not take a looping effects channel to the map, where every tap's sound
// would then repeat for ever.
TEST_F(WashroomFlood, LeavingWhileThePipeSucksLeavesTheEffectsNotLooping) {
  AudioSource* effects = SoundManager::gameSounds->effectsChannel();
  for (int framesIntoDrain : {30, 90}) {
    SCOPED_TRACE(framesIntoDrain);
    enterWashroom();
    stepSeconds(1.1f);
    snapPipe();
    step(framesIntoDrain);
    ASSERT_TRUE(effects->loop());
    loadBuildIndex(1);  // the map
    EXPECT_FALSE(effects->loop());
  }
}

TEST_F(WashroomFlood, AFloatingThingWithoutAKnownTagIsReported) {
  floating()->child(1)->setTag("Untagged");
  LogLines log;
  drain();
  EXPECT_EQ(log.containing("Floating/Detergent 1: tagged \"Untagged\""), 1);
}

class WashroomTidying : public WashroomPlay {
 protected:
  void SetUp() override {
    WashroomPlay::SetUp();
    enterWashroom();
    drain();
  }
  Node* placeOf(Kind k, int i) { return k == Kind::Cloth ? machine()->child(0)->child(static_cast<size_t>(i)) : shelf()->child(static_cast<size_t>(i)); }
};

TEST_F(WashroomTidying, AThingLetGoOnAnotherKindsPlaceGoesBack) {
  struct Case {
    Kind kind;
    Node* wrong;
    const char* name;
  };
  for (Case c : {Case{Kind::Cloth, shelf()->child(0), "cloth on the shelf"},
                 Case{Kind::Detergent, machine()->child(0)->child(0), "detergent in the machine"},
                 Case{Kind::Waste, shelf()->child(2), "waste on the shelf"},
                 Case{Kind::Detergent, binMarker(), "detergent into the bin"}}) {
    SCOPED_TRACE(c.name);
    Node* thing = firstOf(c.kind);
    ASSERT_NE(thing, nullptr);
    Vec3 rest = moveable(thing)->objectRef;
    drag(thing, c.wrong->position(), 0.5f);
    stepSeconds(0.3f);
    // (It was enabled while the things were still settling on the floor: a hundredth off.)
    EXPECT_NEAR(room::distance2D(thing->position(), rest), 0, 0.02f);
    EXPECT_EQ(wash()->waterObjCounter, 0);
    EXPECT_TRUE(moveable(thing)->enabled());
    // The door is shut again and no place hint stays.
    EXPECT_NEAR(door()->localEuler().y, 0, 0.01f);
    EXPECT_FALSE(moveable(thing)->isMachineDoorOpen);
    EXPECT_FALSE(moveable(thing)->isDetergentSelected);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(room::image(placeOf(Kind::Cloth, i))->enabled());
      EXPECT_FALSE(room::image(placeOf(Kind::Detergent, i))->enabled());
    }
  }
}

TEST_F(WashroomTidying, AClothOpensTheDoorAndShowsItsPlaceWhileItIsHeld) {
  Node* cloth = firstOf(Kind::Cloth);
  Node* place = moveable(cloth)->target.get();
  EXPECT_EQ(place, machine()->child(0)->child(0));
  size_t from = mark();
  press(cloth->position());
  moveTo(cloth->position() + Vec3{0, 1.5f, 0}, 0.2f);
  EXPECT_TRUE(heardSince("Sounds/Door Close", from));
  EXPECT_NEAR(door()->localEuler().y, -80, 0.01f);
  EXPECT_TRUE(room::image(place)->enabled());
  EXPECT_EQ(place->siblingIndex(), 2);  // drawn above the other places
  moveTo(place->position(), 0.3f);
  release();
  EXPECT_EQ(room::colorOf(place).a, 1);
  EXPECT_EQ(room::colorOf(cloth).a, 0);
  stepSeconds(0.12f);
  EXPECT_NEAR(door()->localEuler().y, 0, 0.01f);  // shut on the cloth
  EXPECT_EQ(wash()->waterObjCounter, 1);
}

TEST_F(WashroomTidying, AClothOrADetergentSendsTheBinFourFurtherDownEveryTime) {
  float y0 = bin()->position().y;
  for (Kind k : {Kind::Cloth, Kind::Detergent, Kind::Cloth}) {
    Node* thing = firstOf(k);
    drag(thing, thing->position() + Vec3{0, 1.5f, 0}, 0.2f);
    stepSeconds(0.35f);
  }
  EXPECT_NEAR(bin()->position().y, y0 - 12, 1e-3);
  // Waste brings it up to its marker from wherever it went.
  Node* waste = firstOf(Kind::Waste);
  press(waste->position());
  moveTo(waste->position() + Vec3{0, 1, 0}, 0.1f);
  stepSeconds(0.5f);
  EXPECT_NEAR(room::distance2D(bin()->position(), binMarker()->position()), 0, 1e-3);
  moveTo(binMarker()->position(), 0.3f);
  release();
  EXPECT_EQ(waste->parent(), bin());
  EXPECT_EQ(waste->siblingIndex(), 1);  // between the drop point and the bin's front
  stepSeconds(0.45f);
  EXPECT_EQ(wash()->waterObjCounter, 1);
}

TEST_F(WashroomTidying, TheNinthThingOfAnyKindEndsTheTidyingAtOnce) {
  NodeRef flood = wash()->cleaningObjects;
  auto* leakButton = leak()->getComponent<Button>();
  EXPECT_FALSE(leakButton->interactable);
  // Everything but one detergent.
  Node* keep = firstOf(Kind::Detergent);
  for (int guard = 0; wash()->waterObjCounter < 8 && guard < 12; ++guard) {
    Node* next = nullptr;
    for (size_t i = 0; i < floating()->childCount() && !next; ++i) {
      Node* n = floating()->child(i);
      if (n != keep && !n->isDestroying() && moveable(n)->enabled()) next = n;
    }
    ASSERT_NE(next, nullptr);
    place(next);
  }
  ASSERT_EQ(wash()->waterObjCounter, 8);
  EXPECT_FALSE(leakButton->interactable);
  float binY = bin()->position().y;
  drag(keep, moveable(keep)->target->position(), 0.5f);
  EXPECT_EQ(wash()->waterObjCounter, 9);
  EXPECT_TRUE(leakButton->interactable);
  step();
  EXPECT_FALSE(flood.get());
  stepSeconds(0.35f);
  EXPECT_NEAR(bin()->position().y, binY - 8, 1e-3);  // the detergent's pick-up and the end each send it down
  EXPECT_NE(leak()->localScale().x, 1.0f);           // the leak pulses
}

// The bin's canvas sorts above the flood's, so anything floating where the bin comes up for a
// waste would be hidden behind it, and a press there would find the bin's sinking waste. Every
// floating thing lies clear of the raised bin, with room for its pulse and its bob, and a press
// on each finds that thing: before each pick-up and while a waste sinks, whatever order the
// kinds are tidied in.
TEST_F(WashroomTidying, NothingFloatsUnderTheRaisedBinWhateverOrderTheKindsAreTidiedIn) {
  struct Rect {
    Vec3 min, max;
    bool overlaps(const Rect& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
  };
  auto rectOf = [](Node* n, float grow, float bob) {
    auto* img = room::image(n);
    Vec3 a = n->transformPoint({-img->width / 2 * grow, -img->height / 2 * grow, 0});
    Vec3 b = n->transformPoint({img->width / 2 * grow, img->height / 2 * grow, 0});
    return Rect{{std::min(a.x, b.x), std::min(a.y, b.y) - bob, 0}, {std::max(a.x, b.x), std::max(a.y, b.y) + bob, 0}};
  };
  auto& events = world().service<EventSystem>();
  auto checkClear = [&](const char* when) {
    Node* flood = wash()->cleaningObjects.get();
    if (!flood || flood->isDestroying()) return;
    // Where the bin stands once up, a little above for its spring.
    Rect up = rectOf(bin(), 1, 0);
    Vec3 rise = binMarker()->position() - bin()->position();
    up = {up.min + rise, up.max + rise + Vec3{0, 0.3f, 0}};
    for (size_t i = 0; i < floating()->childCount(); ++i) {
      Node* thing = floating()->child(i);
      if (thing->isDestroying() || !moveable(thing)->enabled()) continue;
      EXPECT_FALSE(rectOf(thing, 1.1f, 0.1f).overlaps(up)) << thing->name() << " lies under the raised bin " << when;
      EXPECT_EQ(events.raycast(screenOf(thing)), thing) << "a press on " << thing->name() << " finds something else " << when;
    }
  };
  std::vector<Kind> order{Kind::Waste, Kind::Cloth, Kind::Detergent};
  bool first = true;
  do {
    SCOPED_TRACE("kinds in order " + std::to_string(static_cast<int>(order[0])) + std::to_string(static_cast<int>(order[1])) +
                 std::to_string(static_cast<int>(order[2])));
    if (!first) {
      enterWashroom();
      drain();
    }
    first = false;
    auto next = [&](Kind k) -> Node* {
      Node* flood = wash()->cleaningObjects.get();
      return flood && !flood->isDestroying() ? firstOf(k) : nullptr;  // gone with the ninth thing
    };
    for (Kind k : order)
      while (Node* thing = next(k)) {
        checkClear("before a pick-up");
        if (k == Kind::Waste) {
          drag(thing, binMarker()->position(), 0.6f);
          step(6);  // in the bin, still sinking
          checkClear("while a waste sinks");
          stepSeconds(0.6f);
        } else {
          place(thing);
        }
      }
    EXPECT_EQ(wash()->waterObjCounter, 9);
  } while (std::next_permutation(order.begin(), order.end()));
}

class WashroomRepair : public WashroomPlay {
 protected:
  void SetUp() override {
    WashroomPlay::SetUp();
    enterWashroom();
    drain();
    tidyAll();
    ASSERT_FALSE(wash()->cleaningObjects.get());
  }
  Node* cover() { return wash()->loadingImage.get(); }
};

TEST_F(WashroomRepair, ThePanelOpensAndClosesAsOftenAsTappedEachTimeBehindAOneSecondFlash) {
  Node* marker = panel()->child(2);
  Node* tray = panel()->child(3);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    size_t from = mark();
    tap(leak());
    EXPECT_TRUE(heardSince("Sounds/Click", from));
    ASSERT_NE(cover(), nullptr);
    EXPECT_EQ(cover()->localScale().x, 1);
    EXPECT_TRUE(panel()->activeInHierarchy());
    stepSeconds(0.5f);
    EXPECT_NEAR(room::colorOf(cover()).a, 0.5f, 0.05f);
    EXPECT_NEAR(room::distance2D(tray->position(), marker->position()), 0, 1e-3);
    stepSeconds(0.52f);
    EXPECT_EQ(cover()->localScale().x, 0);
    EXPECT_EQ(room::colorOf(cover()).a, 1);  // its colour back for the next flash
    tap(panel()->child(1));
    EXPECT_FALSE(panel()->activeInHierarchy());
    EXPECT_EQ(cover()->localScale().x, 1);
    stepSeconds(1.02f);
    EXPECT_EQ(cover()->localScale().x, 0);
    EXPECT_EQ(loosePieces()->childCount(), 3u);
  }
}

TEST_F(WashroomRepair, TheLastPieceStopsTheDripClosesThePanelASecondLaterAndBringsTheDuster) {
  openPanel();
  NodeRef leakRef = wash()->waterLeakagePoint;
  Node* hand = world().findWithTag("Hand");
  float handX = hand->position().x;
  mendAll();  // the last piece went 0.3 s ago
  EXPECT_FALSE(leakRef.get());
  EXPECT_FALSE(wash()->drop.get());
  EXPECT_TRUE(panel()->activeInHierarchy());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(room::image(world().findWithTag("TargetParent")->child(1)->child(static_cast<size_t>(i)))->enabled());
  // Its back button no longer works: the panel closes by itself.
  tap(panel()->child(1));
  EXPECT_TRUE(panel()->activeInHierarchy());
  stepSeconds(0.7f);
  EXPECT_FALSE(panel()->activeInHierarchy());
  EXPECT_EQ(wash()->dustType.get(), world().findWithTag("SpiderWebParent"));
  EXPECT_EQ(wash()->brushType, kToolCobweb);
  EXPECT_NEAR(hand->position().x, handX + 5, 1e-3);
  EXPECT_TRUE(wash()->toolBrush()->enabled());
  stepSeconds(1.1f);
  EXPECT_TRUE(panel()->activeInHierarchy() == false);  // the flash did not open it again
}

// A child who follows each hint to the letter (picks up where the hand starts, lets go where
// it ends) drains the room, tidies it and mends the pipe.
TEST_F(WashroomFlood, FollowingEachHintDrainsTidiesAndMendsTheRoom) {
  stepSeconds(1.1f);
  auto follow = [&](const char* what) {
    Vec3 from, to;
    ASSERT_TRUE(wash()->hintPath(from, to)) << what;
    if (room::distance2D(from, to) < 1e-3) {
      press(from);
      release();
    } else {
      drag(from, to, 1.2f);
    }
  };
  follow("the pipe");
  stepSeconds(2.6f);
  ASSERT_TRUE(moveable(floating()->child(0))->enabled());
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    follow("a floating thing");
    stepSeconds(0.7f);
    EXPECT_EQ(wash()->waterObjCounter, i + 1);
  }
  step();
  follow("the leak");
  stepSeconds(1.05f);
  ASSERT_TRUE(panel()->activeInHierarchy());
  for (int i = 0; i < 3; ++i) {
    follow("a pipe piece");
    stepSeconds(0.3f);
  }
  EXPECT_FALSE(wash()->waterLeakagePoint.get());
  stepSeconds(2.1f);
  Vec3 from, to;
  ASSERT_TRUE(wash()->hintPath(from, to));
  EXPECT_NEAR(room::distance2D(from, wash()->tool()->position()), 0, 1e-3);  // the duster, to a cobweb
}

// The tool chores after the repair, played with the finger.
class WashroomTools : public WashroomRepair {
 protected:
  void SetUp() override {
    WashroomRepair::SetUp();
    openPanel();
    mendAll();  // the pipe mended: the hand brings the cobweb duster
    stepSeconds(2.2f);  // the panel has closed, the hand has come in
  }
  Node* tool() { return wash()->tool(); }
  Brush* brush() { return wash()->toolBrush(); }
  Vec3 fingerFor(Node* target) {
    auto* c = room::collider(tool());
    Vec3 off = tool()->transformPoint(Vec3{c->offset.x, c->offset.y, 0}) - tool()->position();
    return target->position() - Vec3{off.x, off.y, 0};
  }
  void waitForTool() { waitUntil([&] { return brush()->enabled(); }, 3, "the tool to be armed"); }
  /// Carries the held tool towards `target` until the controller takes it.
  void carryTo(Node* target) {
    Vec2 from = screenOf(tool()->position()), to = screenOf(fingerFor(target));
    for (int i = 1; i <= 24 && brush()->enabled(); ++i) moveFingerTo(from + (to - from) * (static_cast<float>(i) / 24));
    ASSERT_FALSE(brush()->enabled()) << "the tool never touched " << target->path();
  }
};

// The finger stays down from the last showered spot until the towel has come in: the towel
// still goes home to its own rest, not to where the shower rested.
TEST_F(WashroomTools, AFingerHeldFromTheLastShowerSpotIntoTheTowelChoreSendsTheTowelToItsOwnRest) {
  NodeRef webs = wash()->dustType;  // the cobwebs first, one drag each
  ASSERT_EQ(wash()->brushType, kToolCobweb);
  for (size_t left = webs->childCount(); left > 0; --left) {
    press(tool()->position());
    carryTo(webs->child(0));
    release();
    stepSeconds(1.6f);
  }
  waitUntil([&] { return wash()->brushType == kToolShower && brush()->enabled(); }, 3, "the shower");
  Vec3 showerRest = tool()->position();
  Node* dirt = wash()->dustType.get();
  ASSERT_EQ(dirt->childCount(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    waitForTool();
    press(tool()->position());
    carryTo(dirt->child(i));
    release();
    stepSeconds(1.9f);
  }
  waitForTool();
  press(tool()->position());
  carryTo(dirt->child(2));  // and the finger stays down
  waitUntil([&] { return wash()->brushType == kToolTowel && brush()->enabled(); }, 4, "the towel");
  Vec3 towelRest = tool()->position();
  ASSERT_GT(room::distance2D(towelRest, showerRest), 0.3f) << "the two tools rest apart";
  carryTo(dirt->child(0));
  stepSeconds(1.3f);  // wiped; the tool waits at the finger
  release();
  stepSeconds(0.3f);
  EXPECT_NEAR(tool()->position().x, towelRest.x, 1e-3);
  EXPECT_NEAR(tool()->position().y, towelRest.y, 1e-3);
  // Wiped with the finger lifted, the next spot sends it home to the same rest.
  waitForTool();
  press(tool()->position());
  carryTo(dirt->child(1));
  release();
  stepSeconds(1.4f);
  EXPECT_NEAR(room::distance2D(tool()->position(), towelRest), 0, 1e-3);
}

}  // namespace
}  // namespace gh::game::test
