// The washroom's decoration phase on the real scene: the entry after the last tool chore, each
// category's reaction, the washing machine's door, replay, and a finished washroom entered
// again.
#include <gtest/gtest.h>

#include <string>

#include "engine/components/particle_effect.h"
#include "engine/platform/prefs.h"
#include "game/state/game_services.h"
#include "washroom_play.h"

namespace gh::game::test {
namespace {

// Plays the washroom's decoration phase through taps on the loaded scene, then checks what the
// nodes show and what GameState records. The first fixture jumps past the chores to the
// decorating, and its tests choose a category, pick an item, let the transition run and go back to
// the categories. The second fixture leaves the entry to each test, because saved state has to be
// in place before the room loads. Progress passes between the tests and the room through the
// static GameState and the "lck" preference.
class WashroomDecoration : public WashroomPlay {
 protected:
  void SetUp() override {
    WashroomPlay::SetUp();
    services().prefs().setString("lck", "0,0,0,0");
    enterWashroom();
    // Straight to the end of the wall dusting: the dispatcher with its tool code.
    wash()->brushType = kToolWall;
    // NextToClean goes by brushType, so the tool code has to be set before this call.
    wash()->NextToClean();
    stepSeconds(1.0f);
  }
  GameServices& services() { return game::services(world()); }
  // Children 0 to 6 of objectsParent stand in category order, so one index serves both the button
  // and the object it changes.
  Node* object(int c) { return wash()->objectsParent->child(static_cast<size_t>(c)); }
  Node* categoryButton(int c) { return wash()->categoriesPanel->child(static_cast<size_t>(c)); }
  Node* itemSlot(int s) { return wash()->lowerPanel->child(0)->child(static_cast<size_t>(s)); }
  void chooseCategory(int c) {
    tap(categoryButton(c));
    stepSeconds(0.7f);
  }
  // Steps a single frame, so that a test can look at the transition as it starts; a test that
  // needs the end waits about 1.1 seconds itself.
  void chooseItem(int s) {
    tap(itemSlot(s));
    step();
  }
  void backToCategories() {
    tap(wash()->lowerPanel->child(1));
    stepSeconds(0.9f);  // the seven buttons grow one after another
  }
};

TEST_F(WashroomDecoration, TheEntryMarksTheRoomDoneWritesNoProgressionAndSendsTheHandAway) {
  EXPECT_TRUE(GameState::isCleaningDone[3]);
  EXPECT_EQ(services().prefs().getString("lck"), "0,0,0,0");
  EXPECT_TRUE(wash()->node()->compareTag("GameCam"));
  EXPECT_NEAR(wash()->tick->localScale().x, 1, 0.02f);
  EXPECT_LT(world().findWithTag("Hand")->position().x, -10.5f);  // off the screen's left edge
  EXPECT_EQ(wash()->changeablesSprites.size(), 24u);
}

TEST_F(WashroomDecoration, EachCategoryChangesItsObjectWithItsSoundAndEffect) {
  struct Case {
    int category, item;
    const char* picture;
    const char* sound;
    int effectChild;  // of the object (-1: of its overlay, -2 - k: overlay child k), or none (-100)
  };
  // From category 1 on, the picture number is 4 * (category - 1) + item: category 3 with item 2
  // gives 4 * 2 + 2 = 10. Category 1 comes twice because its items 1 and 3 play different effects.
  for (Case c : {Case{0, 2, "Washroom/2", "Sounds/Bell Transition", -2},
                 Case{1, 1, "Washroom/Washroom/1", "Sounds/Bell Transition", -2},
                 Case{1, 3, "Washroom/Washroom/3", "Sounds/Bell Transition", -3},
                 Case{2, 0, "Washroom/Washroom/4", "Sounds/Pick", 1},
                 Case{3, 2, "Washroom/Washroom/10", "Sounds/Pick", 2},
                 Case{4, 1, "Washroom/Washroom/13", "Sounds/Pick", -100},
                 Case{5, 3, "Washroom/Washroom/19", "Sounds/Pick", 1},
                 Case{6, 0, "Washroom/Washroom/20", "Sounds/Pick", 1}}) {
    SCOPED_TRACE(c.category * 10 + c.item);
    chooseCategory(c.category);
    Node* obj = object(c.category);
    // An effectChild of -3 gives -2 + 3 = 1, the overlay's second child.
    Node* fx = c.effectChild >= 0 ? obj->child(static_cast<size_t>(c.effectChild))
               : c.effectChild > -100 ? obj->child(0)->child(static_cast<size_t>(-2 - c.effectChild))
                                      : nullptr;
    ParticleEffect* p = fx ? room::particle(fx) : nullptr;
    if (fx) ASSERT_NE(p, nullptr);
    // Marked before the tap, so that a sound from an earlier round of the loop cannot satisfy the
    // check.
    size_t from = mark();
    chooseItem(c.item);
    // The record is already written in the frame of the pick, while the picture is checked only
    // after the transition.
    EXPECT_EQ(GameState::decorationRecords[kRoomWashroom][static_cast<size_t>(c.category)], c.item);
    EXPECT_TRUE(heardSince(c.sound, from));
    if (p) {
      EXPECT_TRUE(fx->activeInHierarchy());
      EXPECT_TRUE(p->isPlaying());
    }
    // The list takes no second pick until the transition ends.
    EXPECT_FALSE(itemSlot(0)->getComponent<Button>()->interactable);
    stepSeconds(1.1f);
    EXPECT_TRUE(itemSlot(0)->getComponent<Button>()->interactable);
    EXPECT_EQ(room::spriteOf(obj), room::sprite(world(), c.picture));
    EXPECT_EQ(room::colorOf(obj).a, 1);
    backToCategories();
  }
}

TEST_F(WashroomDecoration, TheMachinesDoorAndClothesFadeAwayOnceTheFirstTimeTheMachineChanges) {
  Node* places = object(3)->child(0);
  room::setImageEnabled(places->child(0), true);  // a cloth put in during the tidying
  room::setColor(places->child(0), Color::white());
  chooseCategory(3);
  chooseItem(0);
  stepSeconds(0.5f);
  // Half a second into a fade of about one second, the alpha is near 0.5; the flag below must
  // still be false, as it turns true only once the fade is over.
  EXPECT_NEAR(room::colorOf(object(3)->child(1)).a, 0.5f, 0.05f);
  EXPECT_NEAR(room::colorOf(places->child(0)).a, 0.5f, 0.05f);
  EXPECT_FALSE(wash()->isHideWashingMachineDoor);
  stepSeconds(0.6f);
  EXPECT_TRUE(wash()->isHideWashingMachineDoor);
  EXPECT_LE(room::colorOf(object(3)->child(1)).a, 0.02f);
  // Shown again by hand, the door stays when the machine changes once more.
  room::setColor(object(3)->child(1), Color::white());
  // The item list is still open from the first pick, so no category has to be chosen again.
  chooseItem(1);
  stepSeconds(1.1f);
  EXPECT_EQ(room::colorOf(object(3)->child(1)).a, 1);
}

TEST_F(WashroomDecoration, AfterAReplayTheCategoryButtonsTakeTapsAgain) {
  tap(wash()->tick.get());
  stepSeconds(3.0f);
  // Finishing the room turns off the buttons' raycastTarget; unless the replay restores it, the
  // tap on category 2 below would not open the list.
  EXPECT_FALSE(room::image(categoryButton(2))->raycastTarget);
  tap(wash()->completionPanel->child(0));  // replay
  stepSeconds(0.8f);
  chooseCategory(2);
  EXPECT_EQ(wash()->openCategory, 2);
  EXPECT_NEAR(wash()->lowerPanel->localScale().y, 1, 1e-3);
}

// Has no SetUp of its own, so each test can fill GameState and the preferences before it calls
// enterWashroom.
class WashroomResume : public WashroomPlay {
 protected:
  GameServices& services() { return game::services(world()); }
};

TEST_F(WashroomResume, AFinishedWashroomComesBackDecoratedWithoutItsFlood) {
  services().prefs().setString("lck", "0,0,1,1");  // the bedroom was played again since
  GameState::isCleaningDone[3] = true;
  // One item per category, in order. Category 4 holds item 3, so its object must show picture 4 *
  // 3 + 3 = 15.
  GameState::decorationRecords[kRoomWashroom] = {3, 2, 1, 0, 3, 2, 1};
  enterWashroom();
  Node* parent = wash()->objectsParent.get();
  EXPECT_FALSE(wash()->cleaningObjects->activeSelf());
  EXPECT_FALSE(leak()->activeSelf());
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(parent->parent()->child(static_cast<size_t>(i))->activeSelf()) << i;
  EXPECT_EQ(room::spriteOf(parent->child(0)), room::sprite(world(), "Washroom/3"));
  const char* pictures[] = {"Washroom/Washroom/2", "Washroom/Washroom/5", "Washroom/Washroom/8", "Washroom/Washroom/15",
                            "Washroom/Washroom/18", "Washroom/Washroom/21"};
  for (int c = 1; c <= 6; ++c)
    EXPECT_EQ(room::spriteOf(parent->child(static_cast<size_t>(c))), room::sprite(world(), pictures[c - 1])) << c;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(room::image(shelf()->child(i))->enabled());
    EXPECT_EQ(room::colorOf(shelf()->child(i)).a, 1);
  }
  // On this entry the door is inactive from the start, with no fade to wait for.
  EXPECT_FALSE(door()->activeSelf());
  EXPECT_EQ(services().prefs().getString("lck"), "0,0,1,1");  // the washroom writes none
  EXPECT_TRUE(wash()->node()->compareTag("GameCam"));
  stepSeconds(0.6f);
  EXPECT_NEAR(wash()->tick->localScale().x, 1, 0.02f);
  EXPECT_NEAR(room::colorOf(wash()->loading.get()).a, 0, 0.1f);
}

TEST_F(WashroomResume, LeavingMidWayStartsTheWashroomFloodedAgain) {
  enterWashroom();
  stepSeconds(1.1f);
  snapPipe();
  stepSeconds(1);
  wash()->BackToMap();
  stepSeconds(0.2f);
  EXPECT_EQ(game().scenes().currentSceneName(), "Selection");
  // The room is loaded anew, so wash() has to be looked up again; a pointer kept from before
  // BackToMap would belong to the old scene.
  enterWashroom();
  EXPECT_TRUE(wash()->cleaningObjects->activeSelf());
  EXPECT_NEAR(wash()->water->localScale().y, 1, 0.03f);
  EXPECT_EQ(wash()->waterObjCounter, 0);
  EXPECT_FALSE(GameState::isCleaningDone[3]);
}

}  // namespace
}  // namespace gh::game::test
