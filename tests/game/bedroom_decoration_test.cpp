// The bedroom's decoration panel and completion panel, on a finished bedroom (entered again,
// so the panel opens at once): categories and items, each category's reaction, the record,
// the tick, the greeting and replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "bedroom_play.h"
#include "engine/components/particle_effect.h"
#include "engine/components/text.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/platform/prefs.h"
#include "game/snapshots/screen_capture.h"

namespace gh::game::test {
namespace {

// Finger taps drive the decoration UI, and the outcome is read from GameState, from the scale,
// colour and sprite of nodes, and from the recorded sounds. Tests that check sounds call mark()
// before an action and heardSince() after it, so that earlier sounds cannot satisfy them.
// Animations advance only as game time is stepped, so the waits are part of the checks: a short
// one lands inside an animation, a longer one after its end. An item can be tapped only while its
// category is open.
class BedroomDecoration : public BedroomPlay {
 protected:
  void SetUp() override {
    BedroomPlay::SetUp();
    // The base set-up builds a new GameWorld, whose constructor resets GameState, so the flag has
    // to be set after that and before the room loads.
    GameState::isCleaningDone[0] = true;
    enterBedroom();
    stepSeconds(0.7f);  // categories in, tick up
  }
  Node* object(int c) { return bed()->ObjectsToChange[static_cast<size_t>(c)].get(); }
  int shownSlots() {
    int n = 0;
    Node* list = bed()->lowerPanel->child(0);
    for (size_t i = 0; i < list->childCount(); ++i) n += list->child(i)->activeSelf();
    return n;
  }
  /// Greeting numbers heard since a mark.
  std::set<int> greetingsSince(size_t from) {
    std::set<int> g;
    for (int k = 0; k < 2; ++k)
      if (heardSince("Sounds/Greeting/" + std::to_string(k), from)) g.insert(k);
    return g;
  }
};

TEST_F(BedroomDecoration, EachCategoryShowsItsItemsWhateverCameBefore) {
  struct Case {
    int category, items;
  };
  // From few items to many and back: every slot the category needs is shown again.
  for (Case c : {Case{2, 5}, Case{0, 8}, Case{4, 5}, Case{1, 7}, Case{3, 6}}) {
    SCOPED_TRACE(c.category);
    chooseCategory(c.category);
    EXPECT_EQ(bed()->openCategory, c.category);
    EXPECT_EQ(GameState::selectedCategory, c.category);
    EXPECT_EQ(shownSlots(), c.items);
    for (int s = 0; s < c.items; ++s) {
      // Categories 0 to 2 share one sprite list, each from its own start: slot 3 of category 2
      // shows entry itemStartUpPoint[2] + 3. Category 3 has a list of its own, and category 4
      // loads by path, slot 3 being "Bed Room/3".
      SpritePtr want = c.category < 3   ? bed()->CupboardLampPics[static_cast<size_t>(bed()->itemStartUpPoint[static_cast<size_t>(c.category)] + s)]
                       : c.category == 3 ? bed()->beds[static_cast<size_t>(s)]
                                         : room::sprite(world(), "Bed Room/" + std::to_string(s));
      EXPECT_EQ(room::spriteOf(itemSlot(s)->child(0)), want) << s;
      EXPECT_FALSE(itemSlot(s)->child(1)->activeSelf());
    }
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(categoryButton(i)->localScale().x, 0, 1e-4);
    size_t from = mark();
    tap(bed()->lowerPanel->child(1));
    EXPECT_TRUE(heardSince("Sounds/Pick", from));
    stepSeconds(0.7f);
    EXPECT_NEAR(bed()->lowerPanel->localScale().y, 0, 1e-4);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(categoryButton(i)->localScale().x, 1, 1e-4);
  }
}

TEST_F(BedroomDecoration, EachChoiceIsRecordedWithItsSoundAndEffect) {
  struct Case {
    int category, item;
    const char* sound;
  };
  for (Case c : {Case{1, 4, "Sounds/Bell Transition"}, Case{2, 3, "Sounds/Bell Transition"},
                 Case{3, 2, "Sounds/Pick"}, Case{4, 1, "Sounds/Bell Transition"}}) {
    SCOPED_TRACE(c.category);
    chooseCategory(c.category);
    size_t from = mark();
    tap(itemSlot(c.item));
    EXPECT_TRUE(heardSince(c.sound, from));
    // Read with no wait after the tap: the record and the new sprite are in place at once, and
    // only the opacity takes time, passing 0.95 within 0.6 s.
    EXPECT_EQ(GameState::decorationRecords[kRoomBedRoom][static_cast<size_t>(c.category)], c.item);
    Node* obj = object(c.category);
    EXPECT_LT(room::colorOf(obj).a, 0.1f);  // faded in from transparent
    EXPECT_EQ(room::spriteOf(obj), room::spriteOf(itemSlot(c.item)->child(0)));
    if (c.category == 1) {
      EXPECT_TRUE(room::particle(obj->child(0))->isPlaying());
    }
    if (c.category == 2) {
      Color first = room::particle(obj->child(0))->startColor;
      for (size_t i = 0; i < obj->childCount(); ++i) {
        EXPECT_TRUE(room::particle(obj->child(i))->isPlaying());
        EXPECT_EQ(room::particle(obj->child(i))->startColor, first);  // one colour drawn for all
      }
    }
    if (c.category == 4) {
      EXPECT_TRUE(obj->child(0)->activeSelf());
    }
    stepSeconds(0.6f);
    EXPECT_GT(room::colorOf(obj).a, 0.95f);
    tap(bed()->lowerPanel->child(1));
    stepSeconds(0.6f);
  }
}

TEST_F(BedroomDecoration, PickingTheItemAlreadyShownStillRunsTheChoice) {
  chooseCategory(3);
  // Item 0 is already the recorded one, so the record reads the same before and after. Only the
  // sound and the fade starting again from clear show that the tap ran the choice.
  ASSERT_EQ(GameState::decorationRecords[kRoomBedRoom][3], 0);
  size_t from = mark();
  tap(itemSlot(0));
  EXPECT_TRUE(heardSince("Sounds/Pick", from));
  EXPECT_EQ(GameState::decorationRecords[kRoomBedRoom][3], 0);
  EXPECT_LT(room::colorOf(object(3)).a, 0.1f);
}

TEST_F(BedroomDecoration, ANewCupboardFliesInAndTheHungFrocksStayInIt) {
  BedRoom* b = bed();
  for (size_t i = 0; i < b->cupboard()->childCount(); ++i) b->cupboard()->child(i)->setActive(true);  // as after hanging them
  Node* standBy = b->cupboardStandBy.get();
  Vec3 standByRest = standBy->position();
  chooseCategory(0);
  tap(itemSlot(6));
  EXPECT_EQ(GameState::decorationRecords[kRoomBedRoom][0], 6);
  // The stand-by node takes the new picture first and carries it to the cupboard. At 0.15 s the
  // cupboard still has its old sprite; by 0.35 s it has the new one, and the stand-by is back at
  // its rest place with zero scale.
  EXPECT_EQ(room::spriteOf(standBy), b->CupboardLampPics[6]);
  stepSeconds(0.15f);
  EXPECT_GT(standBy->localScale().x, 0.3f);
  EXPECT_NE(room::spriteOf(b->cupboard()), b->CupboardLampPics[6]);  // not yet: it is flying
  stepSeconds(0.2f);
  EXPECT_EQ(room::spriteOf(b->cupboard()), b->CupboardLampPics[6]);
  EXPECT_EQ(standBy->localScale(), Vec3(0, 0, 0));
  EXPECT_NEAR(room::distance2D(standBy->position(), standByRest), 0, 1e-4);
  for (size_t i = 0; i < b->cupboard()->childCount(); ++i) EXPECT_TRUE(b->cupboard()->child(i)->activeInHierarchy());
}

TEST_F(BedroomDecoration, TheTickDuringATransitionStillClosesThePanels) {
  chooseCategory(1);
  tap(itemSlot(2));
  // Three frames are 0.05 s. The assertion after them makes sure that the tick falls inside the
  // fade, without which the test would show nothing about interrupting it.
  step(3);  // the lamp is fading in
  ASSERT_LT(room::colorOf(object(1)).a, 0.5f);
  size_t from = mark();
  tap(bed()->tick.get());
  EXPECT_TRUE(heardSince("Sounds/Click", from));
  // Both are gone without a further wait, while the lamp's fade runs on. The category buttons were
  // already shrunk, so the later check is that closing does not bring them back or leave them open
  // to taps.
  EXPECT_EQ(bed()->lowerPanel->localScale(), Vec3(1, 0, 1));
  EXPECT_EQ(bed()->tick->localScale(), Vec3(0, 0, 0));
  stepSeconds(0.5f);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(categoryButton(i)->localScale().x, 0, 1e-4);
    EXPECT_FALSE(room::image(categoryButton(i))->raycastTarget);
  }
  EXPECT_GT(room::colorOf(object(1)).a, 0.9f);  // the transition finished underneath
  EXPECT_EQ(GameState::decorationRecords[kRoomBedRoom][1], 2);
}

TEST_F(BedroomDecoration, TheGreetingThenTheButtonsOneAfterAnother) {
  size_t from = mark();
  tap(bed()->tick.get());
  Node* g = bed()->greetingPanel.get();
  float turn0 = g->child(0)->localEuler().z;
  EXPECT_TRUE(room::particle(bed()->particleList[3].node().get())->isPlaying());
  // Counted from the tap, the waits end at 0.25, 0.35, 1.95, 2.4 and 3.3 s. The voice begins
  // between the first two, the first button comes in between 1.95 and 2.4 s, and the last is in by
  // 3.3 s. A changed delay in the sequence can push a step out of its window.
  stepSeconds(0.25f);
  EXPECT_TRUE(greetingsSince(from).empty());  // the voice waits for the pop-up to grow
  stepSeconds(0.1f);
  EXPECT_TRUE(heardSince("Sounds/Completion Jingle", from));
  EXPECT_EQ(greetingsSince(from).size(), 1u);
  stepSeconds(1.6f);
  Node* panel = bed()->completionPanel.get();
  EXPECT_NEAR(panel->child(0)->localScale().x, 0, 1e-4);
  stepSeconds(0.45f);
  EXPECT_NEAR(g->child(0)->localEuler().z, turn0 + 100, 1);
  EXPECT_NEAR(g->localScale().x, 0, 0.05);
  EXPECT_NEAR(panel->child(0)->localScale().x, 1, 1e-4);
  EXPECT_NEAR(panel->child(4)->localScale().x, 0, 1e-4);  // 0.8 s behind the first
  stepSeconds(0.9f);
  for (size_t i = 0; i < panel->childCount(); ++i) EXPECT_NEAR(panel->child(i)->localScale().x, 1, 1e-4);
}

TEST_F(BedroomDecoration, ReplayGoesBackToDecoratingAndTheNextTickDrawsAgain) {
  std::set<int> seen;
  // Both greetings must turn up within the eight rounds. If the draws are even and independent,
  // one voice fills all eight in 2 of 256 cases, and fewer rounds would miss one more often.
  for (int round = 0; round < 8; ++round) {
    size_t from = mark();
    tap(bed()->tick.get());
    stepSeconds(3.2f);  // every completion button is in
    auto g = greetingsSince(from);
    ASSERT_EQ(g.size(), 1u) << round;
    seen.insert(*g.begin());
    tap(bed()->completionPanel->child(0));  // replay
    EXPECT_TRUE(heardSince("Sounds/Pick", from));
    for (size_t i = 0; i < bed()->completionPanel->childCount(); ++i)
      EXPECT_EQ(bed()->completionPanel->child(i)->localScale(), Vec3(0, 0, 0));
    stepSeconds(0.7f);
    EXPECT_NEAR(bed()->tick->localScale().x, 1, 0.05);
    EXPECT_NEAR(categoryButton(4)->localScale().x, 1, 1e-4);
    EXPECT_TRUE(room::image(categoryButton(0))->raycastTarget);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
  EXPECT_TRUE(GameState::isCleaningDone[0]);
}

TEST_F(BedroomDecoration, AReplayPressedBeforeEveryButtonIsInLeavesNoneComingBack) {
  tap(bed()->tick.get());
  stepSeconds(2.35f);  // the replay button is in, the others are still on their way
  Node* panel = bed()->completionPanel.get();
  ASSERT_NEAR(panel->child(0)->localScale().x, 1, 1e-4);
  ASSERT_LT(panel->child(4)->localScale().x, 0.5f);
  tap(panel->child(0));
  // This reaches 3.35 s after the tick, and 3.2 s is enough for every button in the replay test. A
  // pop-in that replay failed to stop would therefore show as a scale above zero.
  stepSeconds(1.0f);
  for (size_t i = 0; i < panel->childCount(); ++i) EXPECT_EQ(panel->child(i)->localScale(), Vec3(0, 0, 0)) << i;
}

TEST_F(BedroomDecoration, WithEffectsOffTheGreetingIsSilent) {
  // The value 1 switches sound effects off. It is written after the room has loaded, so it must
  // still take effect when the sound is due; the pop-up itself grows as usual.
  game().prefs->setInt("VFX", 1);
  size_t from = mark();
  tap(bed()->tick.get());
  stepSeconds(0.5f);
  EXPECT_NEAR(bed()->greetingPanel->localScale().x, 1, 0.1);
  EXPECT_FALSE(heardSince("Sounds/Completion Jingle", from));
  EXPECT_TRUE(greetingsSince(from).empty());
}

// The screen as a capture sees it: whether the decoration UI would be in the picture.
class UiCapture : public ScreenCapture {
 public:
  // The UI counts as shown unless its parent is in the hidden list; finding no tagged node also
  // counts as not shown. The small green texture gives the caller a picture to save.
  TexturePtr captureScreen(const std::vector<NodeRef>& hidden, bool) override {
    Node* ui = world->findWithTag("Category");
    bool shows = ui && std::find(hidden.begin(), hidden.end(), NodeRef(ui->parent())) == hidden.end();
    uiShown.push_back(shows);
    return Texture::create(4, 4, Color32{0, 200, 0, 255});
  }
  World* world = nullptr;
  std::vector<bool> uiShown;
};

TEST_F(BedroomDecoration, TheSnapshotButtonSavesThePictureWithoutTheUiAndSaysSo) {
  UiCapture capture;
  capture.world = &world();
  game().services().capture = &capture;
  tap(bed()->tick.get());
  stepSeconds(3.2f);
  Node* ui = world().findComponentByClass("RoomSnapshotButtons")->node();
  ASSERT_NE(ui, nullptr);
  size_t from = mark();
  tap(bed()->completionPanel->child(1));  // snapshot
  EXPECT_TRUE(heardSince("Sounds/Click", from));
  stepSeconds(0.3f);
  // One entry is added per capture, so this holds only for a single capture with the UI hidden.
  ASSERT_EQ(capture.uiShown, std::vector<bool>{false});
  ASSERT_EQ(game().gallery.saved.size(), 1u);
  EXPECT_EQ(game().gallery.saved[0].album, "Glimmerhall");
  Node* toast = world().findWithTag("Toast");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->child(0)->getComponent<Text>()->text, "Image Successfully Save To Gallery");
  EXPECT_TRUE(world().findWithTag("Category") != nullptr);  // the UI layer is back
  // The words stand out from the pill behind them: the toast's picture at its middle, as its
  // tint colours it, against the words' colour, once both have faded in.
  stepSeconds(0.6f);
  const Image* pill = room::image(toast);
  ASSERT_TRUE(pill->sprite && pill->sprite->texture);
  const Texture& art = *pill->sprite->texture;
  Color middle = toColor(art.pixels[static_cast<size_t>(art.height / 2) * art.width + art.width / 2]);
  Color words = toast->child(0)->getComponent<Text>()->color;
  // The weights add up to 1, so white gives 1 and black 0. With the tint multiplied in, a white
  // pill tinted to 0.2 grey gives 0.2, and white words on it differ by 0.8, above the 0.5 asked
  // for.
  auto lightness = [](float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; };
  float behind = lightness(middle.r * pill->color.r, middle.g * pill->color.g, middle.b * pill->color.b);
  EXPECT_GT(std::fabs(behind - lightness(words.r, words.g, words.b)), 0.5f) << "the words are lost on the pill";
}

TEST_F(BedroomDecoration, ThePixelArtPopUpOpensAndCloses) {
  Node* panel = bed()->pixelArtPanel.get();
  Node* box = panel->child(0);
  EXPECT_FALSE(room::image(panel)->raycastTarget);
  // The panel's image catches taps from the moment of opening and stops at the moment of closing,
  // while the box still needs about half a second to grow or shrink.
  bed()->OpenPixelArtPanel();
  EXPECT_TRUE(room::image(panel)->raycastTarget);
  stepSeconds(0.55f);
  EXPECT_NEAR(box->localScale().x, 1, 1e-3);
  tap(box->child(1));  // close
  EXPECT_FALSE(room::image(panel)->raycastTarget);
  stepSeconds(0.55f);
  EXPECT_NEAR(box->localScale().x, 0, 1e-4);
}

}  // namespace
}  // namespace gh::game::test
