// The castle exterior's edges that its playtest does not show: the sheet offsets of every
// category against the scene's counters, and a door set chosen while the last one still fades.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/sprite.h"
#include "game/rooms/castle/castle.h"
#include "game/rooms/common/room_nodes.h"
#include "game/state/game_state.h"
#include "rooms_fixture.h"

namespace gh::game::test {
namespace {

class CastleTest : public RoomFixture {
 protected:

  void SetUp() override {
    RoomFixture::SetUp();
    GameState::selectedRoom = 4;
    loadRoom(kRoomCastle);
    ASSERT_NE(castle(), nullptr);
    stepSeconds(0.7f);  // the categories pop in
  }
  Castle* castle() { return world().findObjectOfType<Castle>(true); }
  Node* slot(int s) { return castle()->lowerPanel->child(0)->child(static_cast<size_t>(s)); }
  Node* front() { return castle()->objectsParent->child(1); }
  void chooseCategory(int c) {
    tap(castle()->categoriesPanel->child(static_cast<size_t>(c)));
    stepSeconds(0.7f);
  }
  std::string pictureName(Node* n) {
    SpritePtr s = room::spriteOf(n);
    return s ? std::string(s->name()) : "(none)";
  }
};

TEST_F(CastleTest, EachCategoryShowsItsOwnRunOfTheSheet) {
  // Counters 4, 4, 7, 4, 4: categories 0 to 3 start at 0, 4, 8 and 15; the door sets at 19,
  // three pictures each, and their buttons show the middle one (the door).
  struct Case {
    int category, items, first, step;
  };
  for (Case c : {Case{2, 7, 8, 1}, Case{0, 4, 0, 1}, Case{4, 4, 20, 3}, Case{1, 4, 4, 1}, Case{3, 4, 15, 1}}) {
    SCOPED_TRACE(c.category);
    chooseCategory(c.category);
    for (int s = 0; s < 8; ++s) {
      EXPECT_EQ(slot(s)->activeSelf(), s < c.items) << s;
      if (s < c.items) EXPECT_EQ(pictureName(slot(s)->child(0)), std::to_string(c.first + c.step * s)) << s;
    }
    tap(castle()->lowerPanel->child(1));  // back to the categories
    stepSeconds(0.6f);
  }
}

TEST_F(CastleTest, ADoorSetChosenDuringTheLastFadeStartsItsOwnFadeFromClear) {
  chooseCategory(4);
  tap(slot(3));
  stepSeconds(0.2f);  // set 3 is half faded in
  tap(slot(0));
  ASSERT_EQ(GameState::castleDoorSprite, 20);
  Node* pieces[] = {front()->child(0)->child(0), front()->child(1), front()->child(2)};
  step();
  float last[3];
  for (int p = 0; p < 3; ++p) {
    last[p] = room::colorOf(pieces[p]).a;
    EXPECT_LT(last[p], 0.1f) << "piece " << p << " goes on from the last set's fade";
  }
  for (int frame = 0; frame < 45; ++frame) {
    step();
    for (int p = 0; p < 3; ++p) {
      float a = room::colorOf(pieces[p]).a;
      EXPECT_GE(a, last[p]) << "piece " << p << " at frame " << frame;  // only ever more opaque
      last[p] = a;
    }
  }
  EXPECT_EQ(pictureName(pieces[0]), "19");
  EXPECT_EQ(pictureName(pieces[1]), "20");
  EXPECT_EQ(pictureName(pieces[2]), "21");
  for (float a : last) EXPECT_GT(a, 0.95f);
}

}  // namespace
}  // namespace gh::game::test
