// The whole bedroom, played through the input system from the scene's start to the
// completion panel, and entered again afterwards.
#include <gtest/gtest.h>

#include <cmath>

#include "bedroom_play.h"
#include "engine/platform/prefs.h"
#include "game/state/game_prefs.h"

namespace gh::game::test {
namespace {

// Plays the room once from its load to the completion buttons: playAllChores() does the chores by
// drag and tap, and the decoration steps follow in the same world. The stages depend on each
// other, since the last chore leads to the decoration panel and the tick leads from there to the
// greeting and the buttons.
class BedroomStory : public BedroomPlay {};

TEST_F(BedroomStory, EveryChoreThenDecorationThenCompletion) {
  enterBedroom();
  size_t start = mark();
  // This sound starts while the room loads, before the mark, so it is looked for from the
  // beginning.
  EXPECT_TRUE(heardSince("Sounds/Bed Room", 0));
  playAllChores();

  EXPECT_TRUE(GameState::isCleaningDone[0]);
  // Progress is checked both in the running state and in the saved preferences.
  EXPECT_EQ(game().prefs->getString(kPrefRoomProgress), "0,0,1,1");
  EXPECT_EQ(bed()->node()->tag(), "GameCam");
  EXPECT_NEAR(bed()->tick->localScale().x, 1, 0.05);
  EXPECT_NEAR(categoryButton(0)->localScale().x, 1, 0.01);
  for (const char* s : {"Sounds/Pick", "Sounds/Drop Brush", "Sounds/Brushes/0", "Sounds/Brushes/1", "Sounds/Brushes/2",
                        "Sounds/Brushes/3", "Sounds/Brushes/4", "Sounds/Trash", "Sounds/Trash Hard", "Sounds/Hanging Frocks",
                        "Sounds/Click", "Sounds/Stitching", "Sounds/Conversation/Play Button"})
    EXPECT_TRUE(heardSince(s, start)) << s;

  // Lamp: item 3; bed: item 5.
  chooseCategory(1);
  EXPECT_EQ(GameState::selectedCategory, 1);
  chooseItem(3);
  EXPECT_EQ(GameState::decorationRecords[kRoomBedRoom][1], 3);
  tap(bed()->lowerPanel->child(1));  // back to the categories
  stepSeconds(0.6f);
  chooseCategory(3);
  chooseItem(5);
  EXPECT_EQ(GameState::decorationRecords[kRoomBedRoom][3], 5);
  EXPECT_EQ(room::spriteOf(bed()->ObjectsToChange[3].get()), bed()->beds[5]);

  size_t beforeTick = mark();
  tap(bed()->tick.get());
  stepSeconds(0.5f);
  EXPECT_TRUE(heardSince("Sounds/Completion Jingle", beforeTick));
  EXPECT_TRUE(heardSince("Sounds/Greeting/0", beforeTick) || heardSince("Sounds/Greeting/1", beforeTick));
  EXPECT_NEAR(bed()->greetingPanel->localScale().x, 1, 0.1);
  // With the 0.5 s before it this makes 3.1 s from the tick, when the buttons have popped in and
  // the greeting has shrunk away.
  stepSeconds(2.6f);
  Node* panel = bed()->completionPanel.get();
  for (size_t i = 0; i < panel->childCount(); ++i) EXPECT_NEAR(panel->child(i)->localScale().x, 1, 0.01) << i;
  EXPECT_NEAR(bed()->greetingPanel->localScale().x, 0, 0.01);
}

}  // namespace
}  // namespace gh::game::test
