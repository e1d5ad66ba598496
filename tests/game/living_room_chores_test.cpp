// The living room's own chores played with the finger on the real scene: the stains under the
// cloth, the vase glued piece by piece on its board, and the way into the decoration phase;
// and the scene's contract (every vase piece and brick names a slot, the wall panel's roles).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/components/mesh_renderer.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/box_collider_2d.h"
#include "game/rooms/common/brush.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/livingroom/living_room.h"
#include "game/rooms/livingroom/plaster_tool_movement.h"
#include "game/rooms/livingroom/vase_parts_movement.h"
#include "game/rooms/washroom/pipe_parts_movement.h"
#include "game/state/game_state.h"
#include "living_room_play.h"

namespace gh::game::test {
namespace {

namespace nodes = gh::game::room;

class LivingRoomChores : public LivingRoomPlay {
 protected:
  Node* tool() { return room()->tool(); }
  Vec3 fingerFor(Node* target) {
    auto* c = tool()->getComponent<BoxCollider2D>();
    Vec3 off = tool()->transformPoint(Vec3{c->offset.x, c->offset.y, 0}) - tool()->position();
    return target->position() - Vec3{off.x, off.y, 0};
  }
  void waitForTool() {
    for (int i = 0; i < 240 && !room()->toolBrush()->enabled(); ++i) step();
    ASSERT_TRUE(room()->toolBrush()->enabled());
  }
  /// The wall is finished: the vase pulses and can be tapped.
  void vaseReady() {
    room()->ActivateFlowerVase();
    stepSeconds(1.1f);
  }
  void openBoard() {
    tap(room()->flowerVase.get());
    stepSeconds(1.1f);
    ASSERT_NE(room()->repairBoard(), nullptr);
  }
  Node* loose() { return room()->repairBoard()->child(0); }
  VasePartsMovement* handler(Node* piece) { return piece->getComponent<VasePartsMovement>(); }
};

TEST_F(LivingRoomChores, AStainWipedWithTheFingerDownLetsTheClothFindTheNextOne) {
  stepSeconds(1.2f);
  waitForTool();
  Node* stains = room()->dustType.get();
  ASSERT_EQ(stains->childCount(), 3u);
  NodeRef first = stains->child(0), second = stains->child(2);
  size_t from = mark();
  press(tool()->position());
  Vec2 a = screenOf(tool()->position()), b = screenOf(fingerFor(first.get()));
  for (int i = 1; i <= 30 && room()->toolBrush()->enabled(); ++i) moveFingerTo(a + (b - a) * (i / 30.0f));
  EXPECT_TRUE(heardSince("Sounds/Wiper", from));
  EXPECT_FALSE(room()->toolBrush()->enabled()) << "the cloth is busy with the stain";
  // The stain fades within a third of a second and shrinks for a second.
  stepSeconds(0.4f);
  EXPECT_LE(nodes::colorOf(first.get()).a, 0.06f);
  EXPECT_NEAR(first->localScale().x, 0.6f, 0.05f);
  stepSeconds(0.7f);
  // The finger is still down: the cloth stays with it and is armed again a moment later.
  Vec3 finger = tool()->position();
  stepSeconds(0.3f);
  EXPECT_FALSE(first.get()) << "the wiped stain is gone";
  EXPECT_NEAR(tool()->position().x, finger.x, 0.05f);
  EXPECT_TRUE(nodes::collider(tool())->enabled());
  moveTo(fingerFor(second.get()), 0.4f);
  EXPECT_FALSE(room()->toolBrush()->enabled()) << "the next stain was found without letting go";
  release();
}

TEST_F(LivingRoomChores, AVasePieceLetGoAwayGoesBackAndOnlyTheHeldOneMoves) {
  vaseReady();
  EXPECT_TRUE(room()->flowerVase->child(2)->activeSelf()) << "the hint shows a second after the pulse starts";
  openBoard();
  EXPECT_FALSE(room()->flowerVase->child(2)) << "pressing the vase removes its hint";
  Node* piece = loose()->child(1);
  const std::string name = piece->name();
  Vec3 rest = piece->position();
  size_t from = mark();
  press(rest);
  moveTo(rest + Vec3{-2, -1.5f, 0}, 0.3f);
  EXPECT_TRUE(heardSince("Sounds/Pick", from));
  EXPECT_NE(piece->parent(), loose()) << "lifted above the other pieces";
  EXPECT_NEAR(piece->localScale().x, 1.2f, 1e-4f);
  for (size_t i = 0; i < loose()->childCount(); ++i) EXPECT_FALSE(handler(loose()->child(i))->enabled());
  release();
  EXPECT_TRUE(heardSince("Sounds/Drop Brush", from));
  stepSeconds(0.25f);
  ASSERT_EQ(piece->parent(), loose());
  EXPECT_EQ(loose()->child(1), piece) << "back at its old place among the pieces";
  EXPECT_NEAR(piece->position().x, rest.x, 1e-3f);
  EXPECT_NEAR(piece->localScale().x, 1, 1e-4f);
  for (size_t i = 0; i < loose()->childCount(); ++i) EXPECT_TRUE(handler(loose()->child(i))->enabled());
  EXPECT_EQ(loose()->childCount(), 4u);
  EXPECT_EQ(piece->name(), name);
}

// Pressed before its pointer's second is up, the vase has been used: the pointer never comes.
TEST_F(LivingRoomChores, TheVasePressedBeforeItsPointerShowsNeverShowsIt) {
  room()->ActivateFlowerVase();
  stepSeconds(0.4f);
  Node* vase = room()->flowerVase.get();
  NodeRef pointer(vase->child(2));
  const size_t children = vase->childCount();
  tap(vase);
  stepSeconds(2);
  EXPECT_FALSE(pointer.get()) << "pressing the vase removes its pointer";
  EXPECT_EQ(vase->childCount(), children - 1);
  for (size_t i = 0; i < vase->childCount(); ++i) EXPECT_TRUE(vase->child(i)->activeSelf()) << vase->child(i)->path();
}

// A child grabs a piece as soon as the board shows, while it still springs up to its size, and
// lets it go away from its slot: once the board stands, the piece is back at its own place on
// the board, not where the growing board held it when the finger caught it.
TEST_F(LivingRoomChores, APieceGrabbedWhileTheBoardStillGrowsGoesBackToItsPlaceOnTheBoard) {
  vaseReady();
  tap(room()->flowerVase.get());
  Node* board = room()->repairBoard();
  for (int f = 0; f < 60 && board->localScale().x < 0.5f; ++f) step();
  ASSERT_LT(board->localScale().x, 0.9f) << "still growing";
  Node* piece = loose()->child(1);
  Vec3 restOnBoard = piece->localPosition();
  drag(piece, piece->position() + Vec3{-2, -1.5f, 0}, 0.15f);
  stepSeconds(1.5f);
  ASSERT_NEAR(board->localScale().x, 1, 1e-3f);
  ASSERT_EQ(piece->parent(), loose());
  EXPECT_NEAR(room::distance2D(piece->localPosition(), restOnBoard), 0, 0.01f)
      << "the piece rests where it lay on the board";
}

TEST_F(LivingRoomChores, TheLastPieceMendsTheVaseAndTheDecorationOpensASecondLater) {
  vaseReady();
  openBoard();
  Node* slots = room()->repairBoard()->child(1);
  size_t from = mark();
  while (loose()->childCount() > 0) {
    Node* piece = loose()->child(0);
    Node* slot = handler(piece)->target.get();
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(nodes::image(slot)->enabled());
    drag(piece, slot->position(), 0.3f);
    EXPECT_TRUE(nodes::image(slot)->enabled()) << "the slot shows the glued piece";
    step();
  }
  EXPECT_TRUE(heardSince("Sounds/Vessel Rebonding", from));
  EXPECT_TRUE(heardSince("Sounds/Bell Transition", from));
  for (size_t i = 0; i < slots->childCount(); ++i) EXPECT_TRUE(nodes::image(slots->child(i))->enabled());
  EXPECT_EQ(nodes::spriteOf(room()->flowerVase.get())->path, "Sitting Room/Sitting Room/36");
  EXPECT_FALSE(room()->flowerVase->getComponent<Button>()->enabled());
  stepSeconds(0.8f);
  EXPECT_NEAR(room()->repairBoard()->localScale().x, 0, 1e-4f) << "the board has shrunk";
  EXPECT_FALSE(GameState::isCleaningDone[1]);
  stepSeconds(0.3f);
  EXPECT_TRUE(GameState::isCleaningDone[1]);
  EXPECT_EQ(game().prefs->getString("lck"), "0,0,0,1");
  EXPECT_FALSE(room()->paintController->activeSelf()) << "nothing left to paint";
  EXPECT_TRUE(room()->node()->compareTag("GameCam"));
}

// A child lets a piece go over a wrong slot and grabs it again while it still slides back:
// the slide (and its putting back among the loose pieces) ends at the grab, so the piece stays
// in the finger, and the last piece brought to its slot still mends the vase.
TEST_F(LivingRoomChores, APieceCaughtAgainOnItsWayBackStaysInTheFingerAndTheLastStillMendsTheVase) {
  vaseReady();
  openBoard();
  while (loose()->childCount() > 1) {
    Node* piece = loose()->child(0);
    drag(piece, handler(piece)->target->position(), 0.3f);
    step();
  }
  Node* last = loose()->child(0);
  NodeRef lastRef(last);
  Node* slot = handler(last)->target.get();
  // The slot farthest from its own: let go there, it cannot snap on the way.
  Node* slots = room()->repairBoard()->child(1);
  Node* wrong = nullptr;
  for (size_t i = 0; i < slots->childCount(); ++i)
    if (!wrong || room::distance2D(slots->child(i)->position(), slot->position()) > room::distance2D(wrong->position(), slot->position()))
      wrong = slots->child(i);
  for (int frames : {1, 4, 9}) {
    SCOPED_TRACE(frames);
    drag(last, wrong->position(), 0.3f);  // let go there: it slides back for 0.2 s
    step(frames);
    Vec3 caught = last->position();
    press(caught);
    moveTo(caught + Vec3{0.5f, -0.5f, 0}, 0.3f);  // held, on past the slide's end

    EXPECT_NE(last->parent(), loose()) << "not put back among the loose pieces while held";
    EXPECT_NEAR(room::distance2D(last->position(), caught + Vec3{0.5f, -0.5f, 0}), 0, 1e-3f) << "it stays in the finger";
    release();
    stepSeconds(0.3f);
    ASSERT_EQ(last->parent(), loose()) << "let go again, it goes back among them";
  }
  size_t from = mark();
  drag(last, wrong->position(), 0.3f);
  step(4);
  press(last->position());
  moveTo(slot->position(), 0.4f);
  release();
  EXPECT_FALSE(lastRef.get());
  EXPECT_TRUE(heardSince("Sounds/Bell Transition", from));
  EXPECT_FALSE(heardSince("Sounds/Vessel Rebonding", from));
  EXPECT_EQ(nodes::spriteOf(room()->flowerVase.get())->path, "Sitting Room/Sitting Room/36");
  stepSeconds(1.2f);
  EXPECT_TRUE(GameState::isCleaningDone[1]) << "the decoration opens";
}

TEST_F(LivingRoomChores, TheSceneNamesASlotForEveryPieceAndGivesTheWallItsRoles) {
  // Vase pieces: each name is a slot of the board.
  Node* board = world().findWithTag("Flower Vase")->child(0);
  for (size_t i = 0; i < board->child(0)->childCount(); ++i) {
    Node* piece = board->child(0)->child(i);
    ASSERT_NE(handler(piece), nullptr) << piece->name();
    EXPECT_NE(handler(piece)->target.get(), nullptr) << "vase piece " << piece->name();
  }
  EXPECT_EQ(board->child(0)->childCount(), board->child(1)->childCount());
  // The wall panel: bricks and pipe with their slots, the lower bar, the tool places, the
  // holder with the trowel, the roller (tag "Paint Roller") and the hand hint last, and the frame
  // laid over the painted quad's edge.
  Node* wall = room()->wall.get();
  ASSERT_EQ(wall->childCount(), 8u);
  EXPECT_EQ(wall->child(7)->name(), "Frame");
  wall->setActive(true);  // the pieces take their slots when the panel opens
  Node* parts = wall->child(4)->child(0);
  for (size_t i = 0; i < parts->childCount(); ++i) {
    auto* h = parts->child(i)->getComponent<PipePartsMovement>();
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h->target.get(), nullptr) << "wall piece " << parts->child(i)->name();
  }
  EXPECT_NE(nodes::image(wall->child(4)), nullptr) << "the lower bar fades as a picture";
  Node* holder = room()->toolHolder();
  ASSERT_EQ(holder->childCount(), 3u);
  EXPECT_NE(holder->child(0)->getComponent<PlasterToolMovement>(), nullptr);
  EXPECT_TRUE(holder->child(1)->compareTag("Paint Roller"));
  EXPECT_NE(holder->child(0)->child(0), nullptr) << "the trowel's tip";
  EXPECT_NE(holder->child(1)->child(0), nullptr) << "the roller's tip";
  EXPECT_GE(room()->restMarkers()->childCount(), 2u);
  // The roller's frames and the sheet the decoration and the mended vase read.
  for (int i = 0; i <= room()->paintRollerSpritesCount; ++i)
    EXPECT_NE(nodes::sprite(world(), "Sitting Room/Paint Roller/" + std::to_string(i)), nullptr) << i;
  EXPECT_GE(nodes::sprites(world(), "Sitting Room/Sitting Room").size(),
            static_cast<size_t>(LivingRoom::kItemsPerCategory * 7));
  for (int b = 0; b <= room()->total_BG; ++b)
    EXPECT_NE(nodes::sprite(world(), "Sitting Room/" + std::to_string(b)), nullptr) << "background " << b;
}

TEST_F(LivingRoomChores, AFinishedRoomComesBackWithItsRecordedPictures) {
  GameState::isCleaningDone[1] = true;
  GameState::decorationRecords[kRoomLivingRoom] = {4, 5, 1, 2, 3, 0, 4, 2};
  loadRoom(kRoomLivingRoom);
  stepSeconds(1.6f);
  Node* objects = room()->objectsParent.get();
  ASSERT_EQ(objects->childCount(), 8u);
  EXPECT_EQ(nodes::spriteOf(objects->child(0))->path, "Sitting Room/4");
  for (int c = 1; c < 8; ++c)
    EXPECT_EQ(nodes::spriteOf(objects->child(static_cast<size_t>(c)))->path,
              "Sitting Room/Sitting Room/" + std::to_string(6 * (c - 1) + GameState::decorationRecords[kRoomLivingRoom][static_cast<size_t>(c)]))
        << "category " << c;
  Node* props = objects->parent();
  for (size_t i = 1; i <= 5; ++i) EXPECT_FALSE(props->child(i)->activeSelf()) << "prop " << i;
  EXPECT_NEAR(room()->tick->localScale().x, 1, 0.05f);
  EXPECT_EQ(game().prefs->getString("lck"), "0,0,0,1");
}

}  // namespace
}  // namespace gh::game::test
