// The pointing hand that shows what to do next after a while without a finger on the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "bedroom_play.h"
#include "engine/physics/box_collider_2d.h"
#include "game/rooms/common/pointer_hint.h"

namespace gh::game::test {
namespace {

class RoomHint : public BedroomPlay {
 protected:
  PointerHint* hint() { return world().findObjectOfType<PointerHint>(true); }
  Vec3 tipOf(PointerHint* h) { return h->node()->position() + h->fingertip; }
};

TEST_F(RoomHint, AfterAWhileItLeadsFromTheToolToAPatchAndAFingerHidesIt) {
  enterBedroom();
  PointerHint* h = hint();
  ASSERT_NE(h, nullptr);
  stepSeconds(3.9f);
  EXPECT_FALSE(h->showing());
  EXPECT_EQ(room::colorOf(h->node()).a, 0);
  stepSeconds(0.2f);
  ASSERT_TRUE(h->showing());
  EXPECT_NEAR(room::distance2D(tipOf(h), tool()->position()), 0, 1e-3);
  stepSeconds(1.5f);  // faded in and glided over
  Node* patch = bed()->dustType->child(0);
  float best = 1e9f;
  for (size_t i = 0; i < bed()->dustType->childCount(); ++i)
    best = std::min(best, room::distance2D(tipOf(h), bed()->dustType->child(i)->position()));
  EXPECT_LT(best, 1e-3) << patch->name();
  EXPECT_GT(room::colorOf(h->node()).a, 0.5f);

  press(tool()->position());
  EXPECT_FALSE(h->showing());
  EXPECT_EQ(room::colorOf(h->node()).a, 0);
  release();
  EXPECT_FALSE(room::image(h->node())->raycastTarget);  // it never catches the finger
}

TEST_F(RoomHint, InTheDecorationItTapsACategory) {
  GameState::isCleaningDone[0] = true;
  enterBedroom();
  PointerHint* h = hint();
  stepSeconds(4.5f);
  ASSERT_TRUE(h->showing());
  bool onButton = false;
  for (int i = 0; i < 5; ++i) onButton |= room::distance2D(tipOf(h), categoryButton(i)->position()) < 1e-3;
  EXPECT_TRUE(onButton);
}

// A child who follows the needle's hint to the letter (picks the needle up where the hand
// starts, lets go where it ends) sews the stitch the hint showed, every time: only the
// needle's point sews, so the hint must end where the point, as the needle is held, covers
// the stitch.
TEST_F(RoomHint, FollowingTheNeedleHintSewsEveryStitch) {
  enterBedroom();
  playToThePillow();
  PointerHint* h = hint();
  Node* needle = bed()->needle();
  Node* holder = bed()->stitchHolder();
  ASSERT_EQ(holder->childCount(), 3u);
  // Where the point is in the hand: the needle's collider once picked up and tilted.
  press(needle->position());
  moveTo(needle->position() + Vec3{0, -0.3f, 0}, 0.1f);
  stepSeconds(0.2f);
  Vec2 lo, hi;
  needle->getComponent<BoxCollider2D>()->worldBounds(lo, hi);
  const Vec3 point = Vec3{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0} - needle->position();
  release();
  stepSeconds(0.5f);

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    waitUntil([&] { return h->showing(); }, 6, "the hint");
    Vec3 from = tipOf(h);
    stepSeconds(0.25f + 1.25f);  // faded in and glided over
    Vec3 to = tipOf(h);
    ASSERT_GT(room::distance2D(from, to), 0.5f);  // a glide, not a tap
    NodeRef hinted;  // the stitch under the point at the hint's end
    for (size_t i = 0; i < holder->childCount(); ++i) {
      holder->child(i)->getComponent<BoxCollider2D>()->worldBounds(lo, hi);
      Vec3 p = to + point;
      if (p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y) hinted = NodeRef(holder->child(i));
    }
    ASSERT_TRUE(hinted) << "the hint leaves the needle's point over no stitch";
    size_t before = holder->childCount();
    drag(from, to, 0.5f);
    stepSeconds(1.7f);
    EXPECT_EQ(holder->childCount(), before - 1);
    EXPECT_NE(hinted->parent(), holder) << hinted->name() << " is still to sew";
  }
  EXPECT_TRUE(bed()->heart()->activeInHierarchy());
}

}  // namespace
}  // namespace gh::game::test
