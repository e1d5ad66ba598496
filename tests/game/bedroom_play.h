// Playing the bedroom's chores as a child would, through the input system: the fixture of
// the bedroom's game tests. Each helper drags or taps at the screen points of the scene's
// nodes and lets game time pass until the chore's effect is done.
#pragma once
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "game/rooms/bedroom/frocks_movement.h"
#include "game/rooms/bedroom/heart_movement.h"
#include "game/rooms/bedroom/needle_movement.h"
#include "game/rooms/common/brush.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/common/waste_movement.h"
#include "game/state/game_state.h"
#include "rooms_fixture.h"

namespace gh::game::test {

class BedroomPlay : public RoomFixture {
 protected:
  void enterBedroom() {
    loadRoom(kRoomBedRoom);
    ASSERT_NE(bed(), nullptr);
  }

  Node* tool() { return bed()->tool(); }

  /// Where the finger must be for the tool's collider to sit on `target`.
  Vec3 fingerFor(Node* target) {
    Node* t = tool();
    auto* c = t->getComponent<BoxCollider2D>();
    Vec3 off = t->transformPoint(Vec3{c->offset.x, c->offset.y, 0}) - t->position();
    return target->position() - Vec3{off.x, off.y, 0};
  }

  /// Waits until the tool is in the hand and can be picked up.
  void waitForTool(float timeout = 3) {
    for (float t = 0; t < timeout; t += 1.0f / 60) {
      Brush* b = bed()->toolBrush();
      if (b && b->enabled()) return;
      step();
    }
    FAIL() << "the tool never became ready";
  }

  /// Picks the tool up and moves it towards `target` until the controller takes it (the
  /// touch); the finger is lifted then unless `lift` is false. Returns whether it touched.
  bool touch(Node* target, bool lift = true, float seconds = 0.4f) {
    press(tool()->position());
    Vec2 from = screenOf(tool()->position()), to = screenOf(fingerFor(target));
    int frames = static_cast<int>(seconds * 60 + 0.5f);
    bool touched = false;
    for (int i = 1; i <= frames && !touched; ++i) {
      moveFingerTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      touched = !bed()->toolBrush()->enabled();
    }
    if (lift) release();
    return touched;
  }

  /// Cleans every target of the current group with the tool, one drag per target, the finger
  /// lifted as soon as the tool touches. Returns once the group is gone.
  void cleanGroup(float settle = 1.6f) {
    NodeRef group = bed()->dustType;
    ASSERT_TRUE(group.get());
    for (int guard = 0; group.get() && guard < 12; ++guard) {
      waitForTool();
      Node* g = group.get();
      if (!g) break;
      Node* target = nullptr;
      for (size_t i = 0; i < g->childCount(); ++i) {
        Node* c = g->child(i);
        auto* col = c->getComponent<BoxCollider2D>();
        if (!c->isDestroying() && col && col->enabled()) {
          target = c;
          break;
        }
      }
      if (!target) break;
      drag(tool(), fingerFor(target), 0.4f);
      stepSeconds(settle);
    }
  }

  /// Showers every dirt spot (the spots stay, foamed).
  void showerSpots() {
    Node* g = bed()->dustType.get();
    ASSERT_NE(g, nullptr);
    std::vector<NodeRef> spots;
    for (size_t i = 0; i < g->childCount(); ++i) spots.push_back(g->child(i));
    for (auto& s : spots) {
      waitForTool();
      drag(tool(), fingerFor(s.get()), 0.4f);
      stepSeconds(1.9f);
    }
  }

  void waitUntil(const std::function<bool()>& cond, float timeout, const char* what) {
    for (float t = 0; t < timeout; t += 1.0f / 60) {
      if (cond()) return;
      step();
    }
    FAIL() << "timed out waiting for " << what;
  }

  void throwWaste() {
    Node* group = bed()->wasteParent.get();
    ASSERT_NE(group, nullptr);
    std::vector<NodeRef> items;
    for (size_t i = 2; i < group->childCount(); ++i) items.push_back(group->child(i));
    Node* bin = group->child(0);
    for (auto& item : items) {
      drag(item.get(), bin->position(), 0.5f);
      stepSeconds(0.8f);
    }
  }

  void hangFrocks() {
    Node* group = bed()->frocksParent.get();
    ASSERT_NE(group, nullptr);
    std::vector<NodeRef> frocks;
    for (size_t i = 0; i < group->childCount(); ++i) frocks.push_back(group->child(i));
    for (auto& f : frocks) {
      Node* place = f->getComponent<FrocksMovement>()->frockPos.get();
      ASSERT_NE(place, nullptr);
      drag(f.get(), place->position(), 0.5f);
      step(2);
    }
  }

  void openPillow() {
    tap(bed()->pillow.get());
    stepSeconds(0.7f);
  }

  void sewStitches() {
    for (int guard = 0; bed()->stitchHolder()->childCount() > 0 && guard < 8; ++guard) {
      Node* n = bed()->needle();
      Node* stitch = bed()->stitchHolder()->child(0);
      // The needle turns to 70 degrees when picked up; its collider sits at its tip.
      const float a = 70 * kDegToRad;
      Vec3 tip{-1.3f * std::cos(a), -1.3f * std::sin(a), 0};
      drag(n, stitch->position() - tip, 0.5f);
      stepSeconds(1.7f);
    }
  }

  void placeHeart() {
    Node* h = bed()->heart();
    ASSERT_TRUE(h->activeInHierarchy());
    drag(h, bed()->pillowPicture()->position(), 0.5f);
    step(2);
  }

  /// From the scene's start to the open stitching panel.
  void playToThePillow() {
    stepSeconds(1.1f);  // the hand slides in
    cleanGroup();       // dust
    stepSeconds(2.2f);  // hand out, bin up, waste pulses
    throwWaste();
    stepSeconds(2.0f);  // group sinks, hand in with the duster
    cleanGroup();       // cobwebs
    stepSeconds(1.8f);
    showerSpots();
    stepSeconds(1.8f);
    cleanGroup();       // towel
    stepSeconds(1.8f);
    cleanGroup();       // wall dust
    stepSeconds(0.8f);
    hangFrocks();
    stepSeconds(0.2f);
    openPillow();
  }

  /// From the scene's start to the decoration panel.
  void playAllChores() {
    playToThePillow();
    sewStitches();
    placeHeart();
    stepSeconds(0.6f);
  }

  Node* categoryButton(int c) { return bed()->categoriesPanel->child(static_cast<size_t>(c)); }
  Node* itemSlot(int s) { return bed()->lowerPanel->child(0)->child(static_cast<size_t>(s)); }

  void chooseCategory(int c) {
    tap(categoryButton(c));
    stepSeconds(0.8f);
  }
  void chooseItem(int s) {
    tap(itemSlot(s));
    stepSeconds(0.7f);
  }
};

}  // namespace gh::game::test
