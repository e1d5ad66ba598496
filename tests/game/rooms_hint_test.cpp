// The pointing hand that shows what to do next after a while without a finger on the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/rooms/common/pointer_hint.h"
#include "bedroom_play.h"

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
  MyGlobalValues::isCleaningDone[0] = true;
  enterBedroom();
  PointerHint* h = hint();
  stepSeconds(4.5f);
  ASSERT_TRUE(h->showing());
  bool onButton = false;
  for (int i = 0; i < 5; ++i) onButton |= room::distance2D(tipOf(h), categoryButton(i)->position()) < 1e-3;
  EXPECT_TRUE(onButton);
}

}  // namespace
}  // namespace gh::game::test
