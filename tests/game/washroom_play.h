// Playing the washroom's chores as a child would, through the input system: the fixture of the
// washroom's game tests. The real scene file is loaded by its build index; each helper drags
// or taps at the screen points of the scene's nodes and lets game time pass until the chore's
// effect is done.
#pragma once
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/core/world.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/washroom/pipe_parts_movement.h"
#include "game/rooms/washroom/washroom.h"
#include "game/rooms/washroom/washroom_moveables.h"
#include "game/rooms/washroom/water_pipe.h"
#include "game/state/game_state.h"
#include "rooms_fixture.h"

namespace gh::game::test {

class WashroomPlay : public RoomFixture {
 protected:

  void enterWashroom() {
    GameState::selectedRoom = Washroom::kRoom;
    loadRoom(kRoomWashroom);
    ASSERT_NE(wash(), nullptr);
  }

  Washroom* wash() { return world().findObjectOfType<Washroom>(true); }
  Node* pipe() { return wash()->waterPipe.get(); }
  Node* pipeTarget() { return pipe()->getComponent<WaterPipe>()->target.get(); }
  Node* floating() { return wash()->cleaningObjects->child(1); }
  Node* bin() { return wash()->trash->child(0); }
  Node* binMarker() { return wash()->trash->child(1); }
  Node* machine() { return wash()->objectsParent->child(3); }
  Node* door() { return machine()->child(1); }
  Node* shelf() { return wash()->objectsParent->child(7); }
  Node* panel() { return wash()->pipeRepairPanel.get(); }
  Node* loosePieces() { return panel()->child(3)->child(0); }
  Node* leak() { return wash()->waterLeakagePoint.get(); }

  void waitUntil(const std::function<bool()>& cond, float timeout, const char* what) {
    for (float t = 0; t < timeout; t += 1.0f / 60) {
      if (cond()) return;
      step();
    }
    FAIL() << "timed out waiting for " << what;
  }

  /// Picks the pipe up and carries it towards its place until it snaps; returns in the frame
  /// it snapped, the finger lifted.
  void snapPipe() {
    auto* h = pipe()->getComponent<WaterPipe>();
    press(pipe()->position());
    Vec2 from = screenOf(pipe()->position()), to = screenOf(pipeTarget()->position());
    for (int i = 1; i <= 30 && h->enabled(); ++i) moveFingerTo(from + (to - from) * (static_cast<float>(i) / 30));
    ASSERT_FALSE(h->enabled()) << "the pipe never snapped";
    release();
  }

  /// The pipe into the water; returns once the floating things can be taken.
  void drain() {
    stepSeconds(1.1f);  // the pipe has sprung in
    snapPipe();
    waitUntil([&] { return floating()->child(0)->getComponent<WashroomMoveables>()->enabled(); }, 4, "the tidying");
  }

  WashroomMoveables* moveable(Node* n) { return n->getComponent<WashroomMoveables>(); }
  /// The first floating thing of that kind still to place.
  Node* firstOf(WashroomMoveables::Kind kind) {
    for (size_t i = 0; i < floating()->childCount(); ++i) {
      Node* n = floating()->child(i);
      if (!n->isDestroying() && moveable(n)->enabled() && moveable(n)->kind() == kind) return n;
    }
    return nullptr;
  }

  /// Puts one thing in its place: waste is carried to where the bin comes up.
  void place(Node* thing) {
    auto* m = moveable(thing);
    Vec3 to = m->kind() == WashroomMoveables::Kind::Waste ? binMarker()->position() : m->target->position();
    drag(thing, to, 0.6f);
    stepSeconds(0.6f);
  }

  void tidyAll() {
    for (int guard = 0; wash()->cleaningObjects.get() && guard < 12; ++guard) {
      Node* things = floating();
      Node* next = nullptr;
      for (size_t i = 0; i < things->childCount() && !next; ++i)
        if (!things->child(i)->isDestroying() && moveable(things->child(i))->enabled()) next = things->child(i);
      if (!next) break;
      place(next);
    }
  }

  /// Taps the leak and waits until the flash is gone.
  void openPanel() {
    tap(leak());
    stepSeconds(1.05f);
  }

  void mendAll() {
    for (int guard = 0; loosePieces()->childCount() > 0 && guard < 6; ++guard) {
      Node* p = loosePieces()->child(0);
      drag(p, p->getComponent<PipePartsMovement>()->target->position(), 0.5f);
      stepSeconds(0.3f);
    }
  }
};

}  // namespace gh::game::test
