// The tool chores on the bedroom scene, played with the finger: letting the tool go, one long
// drag over several targets, the last target of a group, the shower and the towel, and the
// effects of each tool.
#include <gtest/gtest.h>

#include "bedroom_play.h"
#include "engine/components/particle_effect.h"

namespace gh::game::test {
namespace {

class RoomBrushing : public BedroomPlay {
 protected:
  void SetUp() override {
    BedroomPlay::SetUp();
    enterBedroom();
    stepSeconds(1.1f);  // the hand has slid in
  }
  Node* group() { return bed()->dustType.get(); }
  Node* handPicture() { return bed()->handPicture(); }
};

TEST_F(RoomBrushing, AToolLetGoAwayFromEveryTargetComesBackToTheHand) {
  Node* t = tool();
  Vec3 rest = t->position();
  size_t from = mark();
  press(rest);
  moveTo({-3.5f, 1.0f, 0}, 0.3f);  // an empty stretch of wall
  EXPECT_FALSE(handPicture()->activeSelf());  // the player holds the tool now
  EXPECT_TRUE(heardSince("Sounds/Pick", from));
  release();
  EXPECT_TRUE(heardSince("Sounds/Drop Brush", from));
  EXPECT_TRUE(handPicture()->activeSelf());
  stepSeconds(0.1f);
  EXPECT_GT(room::distance2D(t->position(), rest), 0.1f);  // on its way back
  stepSeconds(0.2f);
  EXPECT_NEAR(t->position().x, rest.x, 1e-3);
  EXPECT_NEAR(t->position().y, rest.y, 1e-3);
  EXPECT_EQ(group()->childCount(), 4u);
  EXPECT_FALSE(room::collider(t)->enabled());
}

TEST_F(RoomBrushing, OneLongDragCleansTargetAfterTarget) {
  Node* g = group();
  // Hold the finger down: over the first patch, then on to the second.
  ASSERT_TRUE(touch(g->child(0), false));
  stepSeconds(0.9f);  // the patch fades while the finger stays
  EXPECT_EQ(g->childCount(), 4u);
  waitUntil([&] { return g->childCount() == 3; }, 0.3f, "the patch to be counted");
  EXPECT_FALSE(room::collider(tool())->enabled());
  EXPECT_TRUE(bed()->toolBrush()->enabled());  // the drag goes on …
  stepSeconds(0.25f);                          // … and the tool is armed again a moment later
  EXPECT_TRUE(room::collider(tool())->enabled());
  EXPECT_TRUE(bed()->toolBrush()->enabled());
  moveTo(fingerFor(g->child(0)), 0.4f);
  stepSeconds(1.5f);
  release();
  EXPECT_EQ(g->childCount(), 2u);
}

TEST_F(RoomBrushing, TheLastTargetRemovesTheGroupAndTheNextChoreWaitsForTheSlideOut) {
  Node* g = group();
  Node* h = bed()->hand();
  // Three patches go; the group stays while one is left.
  for (int i = 0; i < 3; ++i) {
    drag(tool(), fingerFor(g->child(0)), 0.4f);
    stepSeconds(1.6f);
  }
  ASSERT_EQ(g->childCount(), 1u);
  float handX = h->position().x;
  NodeRef groupRef(g);
  drag(tool(), fingerFor(g->child(0)), 0.4f);
  stepSeconds(1.3f);  // faded and back in the hand: counted
  EXPECT_FALSE(groupRef.get());
  EXPECT_LT(h->position().x, handX);  // the hand slides out …
  EXPECT_EQ(bed()->wasteParent.get(), nullptr);  // … and the waste waits for it
  stepSeconds(0.5f);
  EXPECT_NEAR(h->position().x, handX - 4, 1e-3);
  ASSERT_NE(bed()->wasteParent.get(), nullptr);
}

TEST_F(RoomBrushing, TheCountOfAGroupStillIncludesTargetsRemovedInTheSameFrame) {
  // Two targets counted in one frame: each sees the other still in the group, so neither is
  // taken for the last one; the group goes only when a later count finds one child left.
  Node* g = group();
  NodeRef a = g->child(0), b = g->child(1);
  bed()->DustCounter(a);
  bed()->DustCounter(b);
  step();
  EXPECT_EQ(g->childCount(), 2u);
  NodeRef c = g->child(0);
  bed()->DustCounter(c);
  step();
  ASSERT_EQ(g->childCount(), 1u);
  NodeRef groupRef(g);
  bed()->DustCounter(g->child(0));
  step();
  EXPECT_FALSE(groupRef.get());
}

TEST_F(RoomBrushing, TheDustBrushPuffsAtTheTouchAndSparklesWhenThePatchIsGone) {
  Node* target = group()->child(0);
  Vec3 at = target->position();
  ParticleEffect* hit = bed()->particleList[0].get();
  ParticleEffect* end = bed()->particleList[2].get();
  size_t from = mark();
  drag(tool(), fingerFor(target), 0.4f);
  EXPECT_TRUE(heardSince("Sounds/Brushes/0", from));
  EXPECT_TRUE(hit->isPlaying());
  EXPECT_NEAR(hit->node()->position().x, at.x, 1e-3);
  EXPECT_FALSE(end->isPlaying());
  // The brush scrubs through its frames while the patch fades (the touch came during the
  // drag, so the scrub is already under way).
  bool scrubbed = false;
  for (int f = 0; f < 12; ++f, step()) scrubbed |= room::spriteOf(tool()) == room::sprite(world(), "Brushes/0/1");
  EXPECT_TRUE(scrubbed);
  stepSeconds(0.85f);
  EXPECT_TRUE(end->isPlaying());
  stepSeconds(0.3f);
  EXPECT_EQ(room::spriteOf(tool()), room::sprite(world(), "Brushes/0/3"));
}

TEST_F(RoomBrushing, ShowerFoamsEachSpotOnceAndTheTowelTakesThemAway) {
  // Straight to the shower chore.
  bed()->brushType = 1;
  bed()->WasteParent();
  stepSeconds(1.1f);
  Node* dirt = group();
  ASSERT_EQ(dirt, world().findWithTag("Dirt"));
  ASSERT_EQ(dirt->childCount(), 3u);
  EXPECT_TRUE(tool()->child(0)->activeSelf());
  EXPECT_FALSE(room::image(tool())->enabled());

  Node* spot = dirt->child(0);
  size_t from = mark();
  ASSERT_TRUE(touch(spot));
  EXPECT_TRUE(heardSince("Sounds/Brushes/2", from));
  EXPECT_FALSE(room::collider(spot)->enabled());  // cannot be showered twice
  EXPECT_TRUE(room::particle(tool()->child(0)->child(2))->isPlaying());
  stepSeconds(0.45f);
  EXPECT_NEAR(room::colorOf(spot->child(0)).a, 0, 1e-3);  // the foam waits half a second
  stepSeconds(1.5f);
  EXPECT_GT(room::colorOf(spot->child(0)).a, 0.95f);
  EXPECT_EQ(bed()->showerCounter, 1);
  EXPECT_EQ(dirt->childCount(), 3u);  // showering removes nothing

  // The same spot again: no touch, nothing counted.
  drag(tool(), fingerFor(spot), 0.4f);
  stepSeconds(1.9f);
  EXPECT_EQ(bed()->showerCounter, 1);

  for (int i = 1; i < 3; ++i) {
    drag(tool(), fingerFor(dirt->child(static_cast<size_t>(i))), 0.4f);
    stepSeconds(1.9f);
  }
  EXPECT_EQ(bed()->showerCounter, 3);
  stepSeconds(0.6f);  // the hand slides out, and the towel comes in on the same spots
  EXPECT_EQ(bed()->brushType, 3);
  EXPECT_EQ(group(), dirt);
  EXPECT_TRUE(tool()->child(1)->activeSelf());
  EXPECT_FALSE(tool()->child(0)->activeSelf());
  stepSeconds(1.1f);
  cleanGroup();
  EXPECT_EQ(world().findWithTag("Dirt"), nullptr);
}

TEST_F(RoomBrushing, TheCobwebDusterHasNoPuffButStillSparkles) {
  bed()->brushType = 0;
  bed()->DestroyWasteParent();  // the waste chore's end starts the cobwebs
  EXPECT_EQ(bed()->brushType, 1);
  EXPECT_EQ(room::spriteOf(tool()), room::sprite(world(), "Brushes/1/3"));
  stepSeconds(1.1f);
  ParticleEffect* hit = bed()->particleList[0].get();
  ParticleEffect* wall = bed()->particleList[1].get();
  ParticleEffect* end = bed()->particleList[2].get();
  drag(tool(), fingerFor(group()->child(0)), 0.4f);
  EXPECT_FALSE(hit->isPlaying());
  EXPECT_FALSE(wall->isPlaying());
  stepSeconds(1.1f);
  EXPECT_TRUE(end->isPlaying());
}

}  // namespace
}  // namespace gh::game::test
