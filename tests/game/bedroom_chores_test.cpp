// The bedroom's own chores, played with the finger: the waste into the bin, the frocks into
// the cupboard, and the pillow with its needle, stitches and heart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bedroom_play.h"
#include "engine/components/particle_effect.h"

namespace gh::game::test {
namespace {

class BedroomChores : public BedroomPlay {
 protected:
  void SetUp() override {
    BedroomPlay::SetUp();
    enterBedroom();
  }
  /// Straight to a chore: the dispatcher with the tool code that leads to it.
  void startWaste() {
    bed()->brushType = 0;
    bed()->WasteParent();
    stepSeconds(2.1f);
  }
  void startFrocks() {
    bed()->brushType = 4;
    bed()->WasteParent();
    step(2);
  }
  void startPillow() {
    bed()->PillowActive();
    openPillow();
  }
  Node* waste() { return bed()->wasteParent.get(); }
};

TEST_F(BedroomChores, TheBinRisesAndTheWastePulsesASecondLater) {
  bed()->brushType = 0;
  bed()->WasteParent();
  Node* g = waste();
  ASSERT_NE(g, nullptr);
  float y0 = g->child(0)->position().y;
  stepSeconds(0.5f);
  EXPECT_FALSE(g->child(2)->getComponent<WasteMovement>()->enabled());
  stepSeconds(0.6f);
  EXPECT_NEAR(g->child(0)->position().y, y0 + 4.2f, 1e-3);
  EXPECT_NEAR(g->child(1)->position().y, y0 + 4.2f, 1e-3);
  for (size_t i = 2; i < g->childCount(); ++i) {
    EXPECT_TRUE(g->child(i)->getComponent<WasteMovement>()->enabled());
    EXPECT_GT(tween::count(g->child(i)), 0u);
  }
}

TEST_F(BedroomChores, WasteLetGoAwayFromTheBinGoesBackToWhereItsFirstDragBegan) {
  startWaste();
  Node* item = waste()->child(2);
  Vec3 rest = item->position();
  size_t from = mark();
  drag(item, rest + Vec3{0, 2.5f, 0}, 0.3f);
  EXPECT_TRUE(heardSince("Sounds/Pick", from));
  EXPECT_TRUE(heardSince("Sounds/Drop Brush", from));
  stepSeconds(0.26f);
  EXPECT_NEAR(room::distance2D(item->position(), rest), 0, 1e-3);
  step(10);
  EXPECT_NE(item->localScale().x, 1.0f);  // pulsing again
  // A second drag from elsewhere records no new resting place.
  item->setPosition(rest + Vec3{1, 0, 0});
  drag(item, rest + Vec3{1, 2.5f, 0}, 0.3f);
  stepSeconds(0.3f);
  EXPECT_NEAR(room::distance2D(item->position(), rest), 0, 1e-3);
}

TEST_F(BedroomChores, WasteSnapsIntoTheBinWithinOneUnitAndTheGroupSinksAfterTheLastHasLanded) {
  startWaste();
  Node* g = waste();
  Node* bin = g->child(0);
  // Just outside the snapping distance the item only follows the finger.
  Node* item = g->child(2);
  drag(item, bin->position() + Vec3{-0.6f, 0.98f, 0}, 0.4f);  // 1.15 from the bin
  stepSeconds(0.3f);
  EXPECT_EQ(g->childCount(), 5u);
  EXPECT_TRUE(item->getComponent<WasteMovement>()->enabled());

  std::vector<NodeRef> items{g->child(2), g->child(3), g->child(4)};
  float groupY = g->position().y;
  for (size_t k = 0; k < items.size(); ++k) {
    Node* it = items[k].get();
    size_t from = mark();
    drag(it, bin->position(), 0.5f);
    EXPECT_FALSE(it->getComponent<WasteMovement>()->enabled());
    EXPECT_EQ(it->siblingIndex(), 1);  // between the bin and its front
    EXPECT_TRUE(heardSince(it->getComponent<WasteMovement>()->canUseSoftTrashSound ? "Sounds/Trash" : "Sounds/Trash Hard", from));
    EXPECT_TRUE(room::particle(bin->child(1))->isPlaying());
    if (k + 1 < items.size()) stepSeconds(0.8f);
  }
  // The last item is still on its way into the bin: nothing sinks yet.
  EXPECT_TRUE(items[2].get());
  EXPECT_NEAR(g->position().y, groupY, 1e-4);
  NodeRef groupRef(g);
  stepSeconds(0.5f);
  EXPECT_FALSE(items[2].get());
  EXPECT_LT(g->position().y, groupY);
  EXPECT_EQ(bed()->brushType, 0);
  stepSeconds(0.55f);
  EXPECT_FALSE(groupRef.get());
  EXPECT_EQ(bed()->brushType, 1);  // the cobweb duster is on its way
}

TEST_F(BedroomChores, AFrockLetGoAwayFromItsPlaceHidesThePlaceAndComesBack) {
  startFrocks();
  Node* frock = bed()->frocksParent->child(0);
  auto* h = frock->getComponent<FrocksMovement>();
  Node* place = h->frockPos.get();
  ASSERT_EQ(place, bed()->cupboard()->child(0));
  Vec3 rest = frock->position();
  press(rest);
  moveTo(rest + Vec3{0, 2.0f, 0}, 0.3f);
  EXPECT_NEAR(room::colorOf(place).a, 0.3f, 1e-4);  // a faint preview while it is held
  EXPECT_EQ(frock->siblingIndex(), 2);             // drawn on top of the others
  release();
  EXPECT_EQ(room::colorOf(place), Color(0, 0, 0, 0));
  stepSeconds(0.21f);
  EXPECT_NEAR(room::distance2D(frock->position(), rest), 0, 1e-3);
}

TEST_F(BedroomChores, HangingTheLastFrockOpensThePillow) {
  startFrocks();
  Node* pillow = bed()->pillow.get();
  EXPECT_FALSE(pillow->getComponent<Button>()->enabled());
  for (int i = 0; i < 3; ++i) {
    Node* frock = bed()->frocksParent->child(0);
    int number = std::stoi(frock->name());
    Node* place = frock->getComponent<FrocksMovement>()->frockPos.get();
    size_t from = mark();
    drag(frock, place->position(), 0.5f);
    EXPECT_TRUE(heardSince("Sounds/Hanging Frocks", from));
    EXPECT_EQ(room::colorOf(bed()->cupboard()->child(static_cast<size_t>(number))), Color::white());
    EXPECT_EQ(pillow->getComponent<Button>()->enabled(), i == 2);
    step();
  }
  EXPECT_EQ(bed()->frocksParent->childCount(), 0u);
}

TEST_F(BedroomChores, TappingThePillowAgainReplaysTheOpeningButMovesTheNeedleOnce) {
  bed()->PillowActive();
  Node* n = bed()->needle();
  // The panel (and the needle with it) grows from nothing: compare in the panel's own units.
  float startX = n->localPosition().x;
  size_t from = mark();
  tap(bed()->pillow.get());
  tap(bed()->pillow.get());  // again, before the growing panel covers the pillow
  int clicks = 0;
  for (size_t i = from; i < mixer().starts().size(); ++i) clicks += mixer().starts()[i].path == "Sounds/Click";
  EXPECT_EQ(clicks, 2);
  stepSeconds(0.6f);
  EXPECT_NEAR(bed()->pillowStitchingPanel->localScale().x, 1, 1e-4);
  EXPECT_NEAR(n->localPosition().x, startX + 300, 0.01);  // 3 world units, once
  EXPECT_TRUE(bed()->PosSaved);
  bed()->OnPillowClick();
  stepSeconds(0.6f);
  EXPECT_NEAR(n->localPosition().x, startX + 300, 0.01);
}

// A child grabs the needle while the stitching panel still grows and lets it go: the needle
// waits for the panel to open, then rests at its working place, and the first drag after that
// brings it back there.
TEST_F(BedroomChores, TheNeedleGrabbedWhileThePanelStillGrowsRestsAtItsWorkingPlace) {
  bed()->PillowActive();
  Node* n = bed()->needle();
  float startX = n->localPosition().x;
  tap(bed()->pillow.get());
  stepSeconds(0.25f);
  ASSERT_LT(bed()->pillowStitchingPanel->localScale().x, 0.9f) << "still growing";
  drag(n, n->position() + Vec3{-1, 1, 0}, 0.15f);
  stepSeconds(1.0f);
  ASSERT_TRUE(bed()->PosSaved);
  EXPECT_NEAR(n->localPosition().x, startX + 300, 0.01) << "at its working place";
  Vec3 rest = n->position();
  drag(n, rest + Vec3{0, 2.5f, 0}, 0.3f);
  stepSeconds(0.2f);
  EXPECT_NEAR(room::distance2D(n->position(), rest), 0, 1e-3) << "and back there after a drag";
}

TEST_F(BedroomChores, ANeedleLetGoWithoutAStitchReturnsAndStraightens) {
  startPillow();
  Node* n = bed()->needle();
  Vec3 rest = n->position();
  press(rest);
  moveTo(rest + Vec3{0, 2.5f, 0}, 0.3f);
  EXPECT_NEAR(n->localEuler().z, 70, 1e-3);
  EXPECT_TRUE(room::collider(n)->enabled());
  size_t from = mark();
  release();
  EXPECT_TRUE(heardSince("Sounds/Drop Brush", from));
  EXPECT_FALSE(room::collider(n)->enabled());
  stepSeconds(0.11f);
  EXPECT_NEAR(room::distance2D(n->position(), rest), 0, 1e-3);
  EXPECT_NEAR(n->localEuler().z, 0, 1e-3);
  EXPECT_EQ(bed()->stitchHolder()->childCount(), 3u);
}

TEST_F(BedroomChores, TouchingAStitchEndsTheDragAndSewsIt) {
  startPillow();
  Node* n = bed()->needle();
  Vec3 rest = n->position();
  Node* holder = bed()->stitchHolder();
  Node* strip = bed()->seamStrip();
  float stripX = strip->localScale().x;
  NodeRef stitch = holder->child(2);
  const float a = 70 * kDegToRad;
  Vec3 tip{-1.3f * std::cos(a), -1.3f * std::sin(a), 0};
  size_t from = mark();
  press(rest);
  moveTo(stitch->position() - tip, 0.5f);
  EXPECT_TRUE(heardSince("Sounds/Stitching", from));
  EXPECT_FALSE(n->getComponent<NeedleMovement>()->enabled());
  EXPECT_EQ(stitch->parent(), bed()->pillowPicture());  // sewn: out of the holder at once
  EXPECT_EQ(holder->childCount(), 2u);
  EXPECT_EQ(room::colorOf(stitch.get()), Color::white());
  EXPECT_NEAR(strip->localScale().x, stripX - 0.3f, 1e-4);
  // The drag is over: moving the finger on does not move the needle.
  Vec3 at = n->position();
  moveTo(rest + Vec3{-3, 2, 0}, 0.2f);
  EXPECT_NEAR(n->position().x, at.x - 3 * 0.2f, 0.06f);  // only the sewing stroke moves it
  release();
  stepSeconds(1.6f);
  EXPECT_NEAR(room::distance2D(n->position(), rest), 0, 1e-3);
  EXPECT_TRUE(n->getComponent<NeedleMovement>()->enabled());  // stitches left: ready again
  EXPECT_TRUE(n->activeSelf());
  EXPECT_FALSE(bed()->heart()->activeSelf());
}

TEST_F(BedroomChores, AfterTheLastStitchTheHeartAndItsOutlineAppear) {
  startPillow();
  sewStitches();
  EXPECT_EQ(bed()->stitchHolder()->childCount(), 0u);
  EXPECT_FALSE(bed()->needle()->activeSelf());
  Node* h = bed()->heart();
  EXPECT_TRUE(h->activeSelf());
  Node* outline = bed()->seamStrip();
  EXPECT_EQ(room::spriteOf(outline), room::spriteOf(h));
  EXPECT_EQ(outline->localScale(), Vec3::one());
  for (size_t i = 1; i < bed()->pillowPicture()->childCount(); ++i) EXPECT_FALSE(bed()->pillowPicture()->child(i)->activeSelf());
  // The outline: a dark silhouette that fades in to 0.3, again and again.
  float highest = 0;
  for (int f = 0; f < 4 * 60; ++f) {
    step();
    Color c = room::colorOf(outline);
    EXPECT_EQ(c.r, 0);
    EXPECT_LE(c.a, 0.3f + 1e-4f);
    highest = std::max(highest, c.a);
  }
  EXPECT_GT(highest, 0.28f);
}

TEST_F(BedroomChores, TheHeartSnapsWithinOneUnitOfThePillowElseSlidesBack) {
  startPillow();
  sewStitches();
  Node* h = bed()->heart();
  Node* target = bed()->pillowPicture();
  Vec3 rest = h->position();
  // 1.2 units away: it follows, then slides back in 0.1 s.
  drag(h, target->position() + Vec3{1.2f, 0, 0}, 0.4f);
  EXPECT_FALSE(GameState::isCleaningDone[0]);
  stepSeconds(0.11f);
  EXPECT_NEAR(room::distance2D(h->position(), rest), 0, 1e-3);
  // 0.9 units away is close enough: the next movement of the finger settles it.
  size_t from = mark();
  press(h->position());
  moveTo(target->position() + Vec3{0.9f, 0, 0}, 0.4f);
  EXPECT_FALSE(GameState::isCleaningDone[0]);
  moveTo(target->position() + Vec3{0.9f, 0.05f, 0}, 0.05f);
  release();
  EXPECT_TRUE(heardSince("Sounds/Conversation/Play Button", from));
  EXPECT_NEAR(room::distance2D(h->position(), target->position()), 0, 1e-4);
  EXPECT_NEAR(h->localScale().x, 0.8f, 1e-4);
  EXPECT_FALSE(h->getComponent<HeartMovement>()->enabled());
  EXPECT_TRUE(GameState::isCleaningDone[0]);
  EXPECT_TRUE(bed()->pillow->child(0)->activeSelf());
  EXPECT_FALSE(bed()->pillow->getComponent<Button>()->enabled());
  stepSeconds(0.31f);
  EXPECT_NEAR(bed()->pillowStitchingPanel->localScale().x, 0, 1e-4);
}

}  // namespace
}  // namespace gh::game::test
