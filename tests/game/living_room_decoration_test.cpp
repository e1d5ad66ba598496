// The living room's decoration catalogue, chosen with the finger: each category's object, its
// transition (cross-fade, or the stand-by flight for categories 2 and 5), its sound, its
// sparkles, and the item list locked until the transition ends.
#include <gtest/gtest.h>

#include <string>

#include "engine/components/button.h"
#include "engine/components/particle_effect.h"
#include "engine/gfx/sprite.h"
#include "game/rooms/common/room_nodes.h"
#include "living_room_play.h"

namespace gh::game::test {
namespace {

namespace nodes = gh::game::room;

class LivingRoomDecoration : public LivingRoomPlay {
 protected:
  void SetUp() override {
    LivingRoomPlay::SetUp();
    room()->VaseCompleted();  // the last chore: the decoration opens a second later
    stepSeconds(1.7f);
  }
  Node* item(int s) { return room()->lowerPanel->child(0)->child(static_cast<size_t>(s)); }
  bool listLocked() {
    Node* list = room()->lowerPanel->child(0);
    for (size_t i = 0; i < list->childCount(); ++i)
      if (list->child(i)->getComponent<Button>()->interactable) return false;
    return true;
  }
};

TEST_F(LivingRoomDecoration, EachCategoryChangesItsObjectWithItsTransitionAndSound) {
  struct Case {
    int category;
    const char* sound;
    bool standBy;
  };
  const Case cases[] = {
      {0, "Sounds/Bell Transition", false}, {1, "Sounds/Pick", false}, {2, "Sounds/Pick", true},
      {3, "Sounds/Pick", false},            {4, "Sounds/Pick", false}, {5, "Sounds/Pick", true},
      {6, "Sounds/Bell Transition", false}, {7, "Sounds/Bell Transition", false},
  };
  Node* objects = room()->objectsParent.get();
  Node* buttons = room()->categoriesPanel.get();
  ASSERT_EQ(buttons->childCount(), 8u);
  for (const Case& c : cases) {
    SCOPED_TRACE("category " + std::to_string(c.category));
    const std::string want = c.category == 0 ? "Sitting Room/1" : "Sitting Room/Sitting Room/" + std::to_string(6 * (c.category - 1) + 1);
    tap(buttons->child(static_cast<size_t>(c.category)));
    stepSeconds(0.5f);
    ASSERT_EQ(room()->openCategory, c.category);
    EXPECT_EQ(nodes::spriteOf(item(1)->child(0))->path, want) << "the slot shows the item";
    Node* obj = objects->child(static_cast<size_t>(c.category));
    Node* second = obj->child(0);
    size_t from = mark();
    tap(item(1));
    EXPECT_TRUE(heardSince(c.sound, from));
    EXPECT_EQ(GameState::decorationRecords[kRoomLivingRoom][static_cast<size_t>(c.category)], 1);
    EXPECT_TRUE(listLocked()) << "no second pick during the transition";
    ParticleEffect* sparkle = nodes::particle(obj->child(1)->child(0));
    EXPECT_TRUE(obj->child(1)->child(0)->activeSelf());
    EXPECT_TRUE(sparkle->isPlaying());
    if (c.standBy) {
      Vec3 rest = second->position();
      stepSeconds(0.15f);
      EXPECT_GT(second->localScale().x, 0.3f) << "the stand-by grows on its way";
      EXPECT_NE(second->position().x, rest.x);
      stepSeconds(0.25f);
      EXPECT_EQ(second->localScale().x, 0) << "back at rest, hidden";
      EXPECT_NEAR(second->position().x, rest.x, 1e-3f);
    } else {
      stepSeconds(0.3f);
      EXPECT_GT(nodes::colorOf(second).a, 0.4f) << "the new picture fades in over the old";
      stepSeconds(0.8f);
      EXPECT_EQ(nodes::colorOf(second).a, 0) << "the overlay rests clear again";
    }
    EXPECT_EQ(nodes::spriteOf(obj)->path, want);
    EXPECT_EQ(nodes::colorOf(obj).a, 1);
    EXPECT_FALSE(listLocked());
    tap(room()->lowerPanel->child(1));  // back to the categories; they grow back one by one
    stepSeconds(1.0f);
  }
}

// A quick child taps the first category as soon as it has grown back, while the later buttons
// are still waiting their turn to grow: none of them may come back over the item list.
TEST_F(LivingRoomDecoration, ACategoryTappedWhileTheRowStillGrowsHidesTheWholeRow) {
  Node* buttons = room()->categoriesPanel.get();
  auto shown = [&] {
    std::string s;
    for (size_t i = 0; i < buttons->childCount(); ++i)
      if (buttons->child(i)->localScale().x > 0.01f) s += std::to_string(i) + " ";
    return s;
  };
  tap(buttons->child(3));
  stepSeconds(0.5f);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    tap(room()->lowerPanel->child(1));  // back to the categories
    stepSeconds(0.25f);
    ASSERT_GT(buttons->child(0)->localScale().x, 0.5f);
    ASSERT_EQ(buttons->child(buttons->childCount() - 1)->localScale().x, 0);
    tap(buttons->child(0));
    stepSeconds(1.5f);
    EXPECT_EQ(shown(), "") << "category buttons came back over the item list";
    EXPECT_NEAR(room()->lowerPanel->localScale().y, 1, 1e-3f);
  }
}

}  // namespace
}  // namespace gh::game::test
