// The pointing hand in the living room's wall panel: a child who follows it to the letter
// (picks up where the hand starts, lets go where it ends) puts every brick and the pipe into
// its slot, then paints the wall with the tool it points at; opens the vase's board and glues
// every piece.
#include <gtest/gtest.h>

#include "game/rooms/common/pointer_hint.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/livingroom/paint_controller.h"
#include "living_room_play.h"

namespace gh::game::test {
namespace {

namespace nodes = gh::game::room;

class LivingRoomHint : public LivingRoomPlay {
 protected:
  PointerHint* hint() { return world().findObjectOfType<PointerHint>(true); }
  Vec3 tipOf(PointerHint* h) { return h->node()->position() + h->fingertip; }
  /// Waits for the hint, follows it once; false when it never showed.
  bool followHint() {
    PointerHint* h = hint();
    for (int i = 0; i < 8 * 60 && !h->showing(); ++i) step();
    if (!h->showing()) return false;
    Vec3 from = tipOf(h);
    stepSeconds(0.25f + 1.25f);  // faded in and glided over
    drag(from, tipOf(h), 0.5f);
    return true;
  }
  /// Follows the hint once per loose piece; each time one piece must have gone in.
  void followEachPieceIn(Node* loose) {
    for (size_t left = loose->childCount(); left > 0; --left) {
      SCOPED_TRACE(left);
      ASSERT_TRUE(followHint());
      step();
      EXPECT_EQ(loose->childCount(), left - 1);
    }
  }
};

TEST_F(LivingRoomHint, FollowingItMendsTheWallAndPaintsIt) {
  stepSeconds(1.2f);
  room()->brushType = kToolWall;
  room()->WasteParent();
  tap(room()->wallBreakDown.get());
  stepSeconds(0.6f);
  Node* loose = room()->wall->child(4)->child(0);
  followEachPieceIn(loose);
  stepSeconds(0.7f);
  ASSERT_TRUE(followHint());
  EXPECT_GT(PaintController::Instance->counter, 0) << "the hint led the trowel over the wall";
}

TEST_F(LivingRoomHint, FollowingItOpensTheVaseAndGluesEveryPiece) {
  stepSeconds(1.2f);
  room()->ActivateFlowerVase();
  ASSERT_TRUE(followHint());  // a tap on the vase
  stepSeconds(1.1f);
  ASSERT_NEAR(room()->repairBoard()->localScale().x, 1, 0.05f);
  Node* loose = room()->repairBoard()->child(0);
  followEachPieceIn(loose);
  stepSeconds(1.1f);
  EXPECT_TRUE(GameState::isCleaningDone[1]);
}

}  // namespace
}  // namespace gh::game::test
