// The kitchen's own chores, played with the finger: the transition cover's flash, the fridge
// (the bin, the last spoiled item and the first fresh grocery), the plate washing (tools out
// of turn, the eleventh hit, a second plate), the piping cone and the cakes, and the back key
// in the panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <vector>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/components/particle_effect.h"
#include "engine/gfx/texture.h"
#include "engine/platform/fake_ads.h"
#include "engine/resources/resources.h"
#include "game/audio/sound_manager.h"
#include "kitchen_play.h"

namespace gh::game::test {
namespace {

class KitchenChores : public KitchenPlay {
 protected:
  void SetUp() override {
    KitchenPlay::SetUp();
    enterKitchen();
    stepSeconds(0.7f);  // past the loading cover
  }
};

// ---------------------------------------------------------------- the transition cover

TEST_F(KitchenChores, APanelSwitchFlashesTheCoverOpaqueThenFadesItOutInItsOwnColour) {
  Node* cover = kitchen()->loadingSprite.get();
  ASSERT_NE(cover, nullptr);
  room::setColor(cover, {1, 0.9f, 0.8f, 0});
  openFridge();  // the tap, then 1.1 s
  // Sampled again from the tap: the fade-out writes after the fade-in every frame, so the cover
  // shows the falling level, never the rising one.
  kitchen()->HideFridgePanel();
  struct Sample {
    float after, alpha;
  };
  float t = 0;
  for (Sample s : {Sample{0, 1}, Sample{0.25f, 0.75f}, Sample{0.5f, 0.5f}, Sample{0.9f, 0.1f}, Sample{1.1f, 0}}) {
    stepSeconds(s.after - t);
    t = s.after;
    SCOPED_TRACE(s.after);
    Color c = room::colorOf(cover);
    EXPECT_NEAR(c.a, s.alpha, 0.04f);
    EXPECT_FLOAT_EQ(c.g, 0.9f);
    EXPECT_FLOAT_EQ(c.b, 0.8f);
  }
  EXPECT_FALSE(fridgePanel()->activeInHierarchy());
}

// ---------------------------------------------------------------- the fridge

TEST_F(KitchenChores, TheBinLeavesAndTheGroceriesComeOnlyWithTheLastSpoiledItem) {
  openFridge();
  Node* bin = kitchen()->bin();
  Vec3 atMarker = fridgePanel()->child(0)->position();
  EXPECT_NEAR(room::distance2D(bin->position(), atMarker), 0, 1e-3);
  for (int i = 0; i + 1 < places(); ++i) throwAway(i);
  stepSeconds(1);
  EXPECT_EQ(kitchen()->groceryCounter, places() - 1);
  EXPECT_NEAR(room::distance2D(bin->position(), atMarker), 0, 1e-3);
  for (int i = 0; i < places(); ++i) {
    EXPECT_EQ(fresh(i)->localScale().x, 0);
    EXPECT_FALSE(fresh(i)->getComponent<GroceryMovement>()->enabled());
  }

  throwAway(places() - 1);  // its picture sinks for 0.4 s, then the bin leaves for 0.5 s
  stepSeconds(0.5f);
  EXPECT_NEAR(bin->position().y, atMarker.y - Kitchen::kBinAway, 1e-3);
  stepSeconds(0.72f);
  for (int i = 0; i < places(); ++i) {
    EXPECT_NEAR(fresh(i)->localScale().x, 1.05f, 0.05f) << i;  // grown, and pulsing
    EXPECT_TRUE(fresh(i)->getComponent<GroceryMovement>()->enabled()) << i;
  }

  // The first fresh grocery on its place: one counted off, a sparkle there, the fridge stays.
  ParticleEffect* sparkle = kitchen()->particleList[4].get();
  size_t from = mark();
  drag(fresh(0), place(0)->position(), 0.4f);
  EXPECT_TRUE(heardSince("Sounds/Grocery Drop", from));
  EXPECT_EQ(kitchen()->groceryCounter, places() - 1);
  EXPECT_NEAR(room::distance2D(fresh(0)->position(), place(0)->position()), 0, 1e-3);
  EXPECT_NEAR(room::distance2D(sparkle->node()->position(), place(0)->position()), 0, 1e-3);
  EXPECT_FALSE(fresh(0)->getComponent<GroceryMovement>()->enabled());
  stepSeconds(0.6f);
  EXPECT_TRUE(fridgePanel()->activeInHierarchy());
  EXPECT_NEAR(room::colorOf(kitchen()->loadingSprite.get()).a, 0, 1e-3);
}

TEST_F(KitchenChores, AFreshGroceryPreviewsItsOwnPlaceOnlyWhileItIsCarried) {
  openFridge();
  for (int i = 0; i < places(); ++i) throwAway(i);
  stepSeconds(1.3f);
  Node* g = fresh(1);
  Vec3 rest = g->position();
  press(rest);
  moveTo(rest + Vec3{0, 1.5f, 0}, 0.2f);
  EXPECT_TRUE(room::image(place(1))->enabled());
  EXPECT_NEAR(room::colorOf(place(1)).a, GroceryMovement::kPreviewAlpha, 1e-4);
  EXPECT_FALSE(room::image(place(0))->enabled());
  // Over another grocery's place it is not taken.
  moveTo(place(0)->position(), 0.3f);
  EXPECT_TRUE(g->getComponent<GroceryMovement>()->enabled());
  release();
  EXPECT_NEAR(room::colorOf(place(1)).a, 0, 1e-4);
  stepSeconds(0.26f);
  EXPECT_NEAR(room::distance2D(g->position(), rest), 0, 1e-3);
  EXPECT_EQ(g->siblingIndex(), 1);
  EXPECT_EQ(kitchen()->groceryCounter, places());
}

// A child lets an item go away from its target and closes the fridge at once, while the item
// still slides home. Opened again, the item finishes its way home, and the next time it is let
// go it goes back to its own place, not to where the closing caught it.
TEST_F(KitchenChores, AnItemCaughtSlidingHomeByTheClosingFridgeKeepsItsPlace) {
  openFridge();
  Node* close = fridgePanel()->child(5);
  auto letGoAndCloseAtOnce = [&](Node* item) {
    Vec3 rest = item->position();
    drag(item, rest + Vec3{2.5f, 1.5f, 0}, 0.3f);
    step(3);  // a few frames into the slide home
    ASSERT_GT(room::distance2D(item->position(), rest), 0.5f);
    tap(close);
    stepSeconds(1.2f);
    ASSERT_FALSE(fridgePanel()->activeInHierarchy());
    tap(kitchen()->fridge());
    stepSeconds(1.2f);
    ASSERT_TRUE(fridgePanel()->activeInHierarchy());
    EXPECT_NEAR(room::distance2D(item->position(), rest), 0, 1e-3) << "home after the reopening";
    drag(item, rest + Vec3{2.5f, 1.5f, 0}, 0.3f);
    stepSeconds(0.4f);
    EXPECT_NEAR(room::distance2D(item->position(), rest), 0, 1e-3) << "home after the next let-go";
  };
  {
    SCOPED_TRACE("a spoiled item");
    letGoAndCloseAtOnce(spoiled(0));
  }
  for (int i = 0; i < places(); ++i) throwAway(i);
  stepSeconds(1.3f);
  {
    SCOPED_TRACE("a fresh grocery");
    letGoAndCloseAtOnce(fresh(2));
  }
}

TEST_F(KitchenChores, TwoItemsThrownInQuickSuccessionBothSinkFromTheBinsOpening) {
  openFridge();
  Node* drop = kitchen()->binDrop();
  Vec3 rest = drop->localPosition();
  spoiled(0)->getComponent<GroceryMovement>()->DefinedAnimation();
  stepSeconds(0.2f);  // halfway down
  spoiled(1)->getComponent<GroceryMovement>()->DefinedAnimation();
  EXPECT_EQ(room::spriteOf(drop), room::spriteOf(spoiled(1)));
  stepSeconds(0.45f);
  EXPECT_NEAR(room::distance2D(drop->localPosition(), rest), 0, 1e-3);
  EXPECT_FALSE(room::image(drop)->enabled());
  EXPECT_EQ(kitchen()->groceryCounter, 2);
}

// ---------------------------------------------------------------- the plates

TEST_F(KitchenChores, OnlyTheToolWhoseStageItIsMovesAndASpotCountsOncePerStage) {
  openPlates();
  chooseFirstPlate();
  for (int t : {1, 2}) {  // shower and towel before the scrubber
    SCOPED_TRACE(t);
    Vec3 rest = tool(t)->position();
    rub(t, 0, 3);
    EXPECT_NEAR(room::distance2D(tool(t)->position(), rest), 0, 1e-4);
    EXPECT_EQ(tool(t)->getComponent<PlatesWashingTools>()->foamCounter, 0);
  }
  for (Node* spot : kitchen()->foamSpots()) EXPECT_EQ(spot->getComponent<Foam>()->toolUsing, 0);

  // The scrubber rubbed to and fro over one spot of the outer ring, away from the others,
  // foams it once.
  Node* spot = kitchen()->foamSpots()[6];
  press(tool(0)->position());
  for (int i = 0; i < 3; ++i) {
    moveTo(spot->position(), 0.1f);
    moveTo(spot->position() + Vec3{1.5f, 1, 0}, 0.1f);
  }
  release();
  EXPECT_EQ(tool(0)->getComponent<PlatesWashingTools>()->foamCounter, 1);
  EXPECT_EQ(spot->getComponent<Foam>()->toolUsing, 1);
  EXPECT_EQ(kitchen()->selectedToolForActivation, 0);
}

TEST_F(KitchenChores, TheEleventhHitEndsTheStageEvenInMidDrag) {
  openPlates();
  chooseFirstPlate();
  Vec3 rest = tool(0)->position();
  rub(0, 0, 10, false);
  Vec3 stoppedAt = tool(0)->position();
  moveTo(stoppedAt + Vec3{-2, 0, 0}, 0.1f);  // the finger goes on; the scrubber does not follow
  EXPECT_FALSE(tool(0)->getComponent<PlatesWashingTools>()->enabled());
  EXPECT_GT(room::distance2D(tool(0)->position(), stoppedAt + Vec3{-2, 0, 0}), 0.5f);
  size_t from = mark();
  release();
  EXPECT_FALSE(heardSince("Sounds/Drop Brush", from));
  stepSeconds(0.5f);
  EXPECT_NEAR(room::distance2D(tool(0)->position(), rest), 0, 1e-3);
  EXPECT_FLOAT_EQ(tool(0)->localScale().x, 1);
  EXPECT_EQ(kitchen()->selectedToolForActivation, 1);
  EXPECT_TRUE(tool(1)->getComponent<PlatesWashingTools>()->enabled());
  for (Node* spot : kitchen()->foamSpots()) EXPECT_EQ(spot->getComponent<Foam>()->toolUsing, 1);
}

TEST_F(KitchenChores, AShowerLetGoEarlyStopsSprayingAndItsLoopingSound) {
  openPlates();
  chooseFirstPlate();
  rub(0);
  stepSeconds(0.7f);
  Node* shower = tool(1);
  Vec3 rest = shower->position();
  AudioSource* fx = SoundManager::gameSounds->effectsChannel();
  ASSERT_NE(fx, nullptr);
  rub(1, 0, 2, false);
  EXPECT_TRUE(shower->child(0)->activeInHierarchy());
  EXPECT_FALSE(room::image(shower)->enabled());
  EXPECT_TRUE(fx->loop());
  Node* plate = kitchen()->plateBeingWashed();
  ASSERT_NE(plate, nullptr);
  // Each shower hit fades every stain a little.
  int hits = shower->getComponent<PlatesWashingTools>()->foamCounter;
  EXPECT_GE(hits, 3);
  EXPECT_LT(hits, PlatesWashingTools::kHitsPerStage);
  for (size_t i = 0; i < plate->childCount(); ++i)
    EXPECT_NEAR(room::colorOf(plate->child(i)).a, 1 - static_cast<float>(hits) * Kitchen::kStainFade, 1e-4);
  release();
  stepSeconds(0.12f);
  EXPECT_NEAR(room::distance2D(shower->position(), rest), 0, 1e-3);
  EXPECT_LT(shower->localScale().x, 1.1f);  // back from its held size to its pulse
  EXPECT_FALSE(shower->child(0)->activeInHierarchy());
  EXPECT_TRUE(room::image(shower)->enabled());
  EXPECT_FALSE(fx->loop());
  EXPECT_EQ(shower->getComponent<PlatesWashingTools>()->foamCounter, hits);  // the next drag goes on
}

TEST_F(KitchenChores, ASecondPlateWaitsUntilTheFirstIsOnTheStack) {
  openPlates();
  Node* plates = kitchen()->platesParent.get();
  Node* first = plates->child(0);
  Node* other = plates->child(1);
  tap(first);
  tap(other);  // while the first still flies in
  stepSeconds(1.6f);
  tap(other);  // while the first is washed
  step(30);
  EXPECT_EQ(kitchen()->plateBeingWashed(), first);
  EXPECT_EQ(plates->childCount(), 3u);
  EXPECT_FLOAT_EQ(other->localScale().x, 1);  // held still, not pulsing
  EXPECT_FALSE(room::image(other)->raycastTarget);

  for (int t = 0; t < 3; ++t) {
    rub(t);
    stepSeconds(0.7f);
  }
  stepSeconds(1.6f);
  EXPECT_EQ(kitchen()->platePlacingPoint, 1);
  EXPECT_EQ(first->parent(), kitchen()->washedPlatesPlaceParent.get());
  EXPECT_FLOAT_EQ(first->localScale().x, 1);
  for (size_t i = 0; i < plates->childCount(); ++i) EXPECT_TRUE(room::image(plates->child(i))->raycastTarget);
  step(10);
  EXPECT_NE(other->localScale().x, 1.0f);  // pulsing again
  tap(other);
  stepSeconds(1.6f);
  EXPECT_EQ(kitchen()->plateBeingWashed(), other);
}

// ---------------------------------------------------------------- the cakes

TEST_F(KitchenChores, TheConePipesOnlyOverTheCakeAndKeepsWhatItPipedWhenLetGo) {
  openCakes();
  Node* icing = cake()->child(0);
  GarnishCone* g = coneHandler();
  press(cone()->position());
  moveTo(icing->position() + Vec3{0, 1.5f, 0}, 0.3f);
  moveTo(icing->position() + Vec3{1.2f, 0.6f, 0}, 0.2f);
  EXPECT_EQ(g->distanceCovered, 0);
  EXPECT_EQ(barFill()->fillAmount, 0);
  EXPECT_NEAR(room::colorOf(icing).a, 0, 1e-4);

  moveTo(icing->position(), 0.1f);
  moveTo(icing->position() + Vec3{0.5f, 0, 0}, 0.1f);
  release();
  float piped = g->distanceCovered;
  EXPECT_GT(piped, 0);
  EXPECT_LT(piped, GarnishCone::kDoneShare * GarnishCone::kFullDistance);
  EXPECT_NEAR(barFill()->fillAmount, piped / GarnishCone::kFullDistance, 1e-4);
  EXPECT_NEAR(room::colorOf(icing).a, piped / GarnishCone::kFullDistance, 1e-4);
  stepSeconds(0.12f);
  EXPECT_NEAR(room::distance2D(cone()->position(), g->toolPos), 0, 1e-3);
  EXPECT_NEAR(cone()->localEuler().z, GarnishCone::kRestAngle, 0.01f);
  EXPECT_TRUE(g->isPositionChecked);

  size_t from = mark();
  ice();
  EXPECT_FLOAT_EQ(barFill()->fillAmount, 1);
  EXPECT_EQ(room::colorOf(icing), Color::white());
  EXPECT_FALSE(g->enabled());
  EXPECT_EQ(g->distanceCovered, 0);
  EXPECT_TRUE(heardSince("Sounds/Bell Transition", from));
}

TEST_F(KitchenChores, ASecondToppingOfATypeReplacesTheFirstAndTheListWaitsForEachFade) {
  openCakes();
  ice();
  stepSeconds(0.3f);
  tap(mainButton(1));
  stepSeconds(1.1f);
  Node* items = cakes()->itemButtons();
  Node* layer = cake()->child(1);
  tap(items->child(2));
  tap(items->child(4));  // ignored: the fade is under way
  stepSeconds(1.05f);
  EXPECT_TRUE(room::image(layer)->enabled());
  EXPECT_EQ(room::spriteOf(layer), cakes()->fruitsAndShapesSprites[2]);
  tap(items->child(4));
  stepSeconds(1.05f);
  EXPECT_EQ(room::spriteOf(layer), cakes()->fruitsAndShapesSprites[4]);
  EXPECT_EQ(room::colorOf(layer), Color::white());
  EXPECT_NEAR(room::colorOf(layer->child(0)).a, 0, 1e-4);
}

// The topping types grow one after another once the cake is iced. A quick child taps the first
// type as soon as it is there, or goes back from the list and at once picks again: the types
// still waiting their turn to grow must stay hidden beside the list.
TEST_F(KitchenChores, ATypeTappedWhileTheTypesStillGrowHidesThemAll) {
  openCakes();
  auto shownTypes = [&] {
    std::string s;
    for (int i = 1; i <= 3; ++i)
      if (mainButton(i)->localScale().x > 0.01f) s += std::to_string(i) + " ";
    return s;
  };
  auto tapFirstTypeAsSoonAsItShows = [&] {
    for (int f = 0; f < 180 && mainButton(1)->localScale().x < 0.95f; ++f) step();
    ASSERT_EQ(mainButton(3)->localScale().x, 0) << "the last type has not begun to grow";
    tap(mainButton(1));
    stepSeconds(1.2f);
  };
  press(cone()->position());
  moveTo(cake()->position(), 0.3f);
  for (int i = 0; i < 12 && coneHandler()->enabled(); ++i) moveTo(cake()->position() + Vec3{i % 2 ? 0.8f : -0.8f, 0, 0}, 0.15f);
  release();
  tapFirstTypeAsSoonAsItShows();
  EXPECT_EQ(shownTypes(), "") << "on the cake's first list";
  tap(cakes()->sidePanel->child(1));  // the list's back button
  tapFirstTypeAsSoonAsItShows();
  EXPECT_EQ(shownTypes(), "") << "after going back from the list";
  EXPECT_EQ(cakes()->selectedDecorType, 1);
}

TEST_F(KitchenChores, ATickWithNoToppingServesTheCakeAndTheThirdEndsTheChores) {
  openCakes();
  size_t from = 0;
  for (int c = 0; c < CakeDecoration::kCakes; ++c) {
    SCOPED_TRACE(c);
    if (c > 0) waitForCone();
    Node* served = cake();
    ice();
    stepSeconds(0.3f);
    from = mark();
    tap(mainButton(0));
    tap(mainButton(0));  // a second tap while the tick shrinks sends nothing more
    stepSeconds(1.1f);
    EXPECT_EQ(cakes()->placeToUseForCake, c + 1);
    EXPECT_EQ(served->parent(), cakes()->plateForCompletedCake.get());
    EXPECT_NEAR(served->localScale().x, CakeDecoration::kServedScale, 1e-3);
    EXPECT_EQ(room::colorOf(served->child(0)), Color::white());
    for (size_t k = 1; k < served->childCount(); ++k) EXPECT_FALSE(room::image(served->child(k))->enabled());
  }
  stepSeconds(2.2f);
  EXPECT_TRUE(heardSince("Sounds/Bell Transition", from));
  EXPECT_FALSE(cakes()->cakeDecorationPanel->activeInHierarchy());
  EXPECT_TRUE(GameState::isCleaningDone[Kitchen::kRoom]);
  EXPECT_FALSE(kitchen()->cakeStand->getComponent<Button>()->enabled());
}

// ---------------------------------------------------------------- the back key

TEST_F(KitchenChores, TheBackKeyInAPanelLeavesForTheMapAfterAClickAndAnAdvert) {
  for (const char* panel : {"plates", "cakes"}) {
    SCOPED_TRACE(panel);
    restartGame();
    enterKitchen();
    game().fakeAds.interstitial()->emitLoaded();
    if (std::string(panel) == "plates") openPlates();
    else openCakes();
    size_t from = mark();
    input().tapKey(Key::Back);
    step();
    EXPECT_TRUE(heardSince("Sounds/Pick", from));
    stepSeconds(0.05f);
    EXPECT_EQ(game().scenes().currentSceneName(), "Kitchen");
    stepSeconds(0.1f);
    EXPECT_EQ(game().scenes().currentSceneName(), "Selection");
    auto& calls = game().fakeAds.calls;
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& s) { return s.rfind("interstitial.show", 0) == 0; }));
    EXPECT_FALSE(GameState::isCleaningDone[Kitchen::kRoom]);
  }
}

// ---------------------------------------------------------------- the decoration sheets

// The kitchen's decoration sheets (some seventy pictures, most not in the scene) are read on a worker while the
// chores go on, so that the decoration's entry decodes none of them mid-play; without a worker
// they wait for the decoration as ever; a finished kitchen, which opens decorated, reads them
// at its start, before it needs them.
class KitchenSheets : public KitchenPlay {
 protected:
  size_t unread() { return game().resources->batchOf({}, {"Kitchen/Kitchen", "Kitchen/Cake"})->size(); }
};

TEST_F(KitchenSheets, AreReadOnAWorkerWhileTheChoresGoOn) {
  WorkQueue queue(game().services());
  enterKitchen();
  EXPECT_GT(unread(), 40u) << "read in the load";
  ASSERT_EQ(queue.jobs().size(), 1u);
  std::thread worker(queue.jobs()[0].work);  // as the worker would: away from the game's thread
  stepSeconds(0.2f);
  worker.join();
  queue.jobs()[0].done();
  EXPECT_EQ(unread(), 0u);
  TexturePtr picture = game().resources->texture("Kitchen/Kitchen/3");
  ASSERT_NE(picture, nullptr);
  auto fresh = std::make_unique<Resources>(game().resources->roots());
  fresh->setPreparedPictures(game().resources->preparedPictures());
  EXPECT_EQ(picture->pixels, fresh->texture("Kitchen/Kitchen/3")->pixels);
  EXPECT_EQ(picture->name, "Kitchen/Kitchen/3");
}

TEST_F(KitchenSheets, WithoutAWorkerWaitForTheDecorationAndAFinishedKitchenReadsThemAtOnce) {
  enterKitchen();
  EXPECT_GT(unread(), 40u);
  GameState::isCleaningDone[static_cast<size_t>(Kitchen::kRoom)] = true;
  enterKitchen();
  EXPECT_EQ(unread(), 0u);
}

}  // namespace
}  // namespace gh::game::test
