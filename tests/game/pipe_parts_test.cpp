// The loose pieces of a repair panel, dragged with the finger: a small panel of three pieces on
// a tray and three slots, the same layout the washroom's pipe repair and the living room's wall
// use (pieces in one holder on the tray, slots under child 1 of the node tagged "TargetParent").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/washroom/pipe_parts_movement.h"
#include "rooms_fixture.h"

namespace gh::game::test {
namespace {

class RepairListener : public Behaviour {
  GH_CLASS(RepairListener, Behaviour)
 public:
  static void describe(Reflect<RepairListener>& r) {
    r.method("PipeRepairCompleted", &RepairListener::PipeRepairCompleted);
  }
  int completed = 0;
  void PipeRepairCompleted() { ++completed; }
};
GH_REGISTER(RepairListener)

class PipeParts : public RoomFixture {
 protected:
  void SetUp() override {
    RoomFixture::SetUp();
    Node* cam = game().root("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    camera = cam->addComponent<Camera>();
    listener = cam->addComponent<RepairListener>();
  }

  /// The panel: slots 0, 1, 2 along y 2; the tray at y -3 with the pieces named by `names`
  /// in sibling order at x -3, 0, 3. Built inactive and then shown, as the panel opens.
  void buildPanel(std::vector<std::string> names = {"2", "0", "1"}, const char* tag = "Untagged") {
    panel = game().root("Panel");
    panel->setLocalScale(Vec3::one() * 0.01f);
    panel->addComponent<Canvas>();
    panel->setActive(false);
    Node* board = panel->createChild("Board");
    board->setTag("TargetParent");
    board->createChild("Picture");
    Node* slots = board->createChild("Slots");
    for (int i = 0; i < 3; ++i) {
      Node* s = slots->createChild("Slot " + std::to_string(i));
      s->setLocalPosition({-300.0f + 300.0f * static_cast<float>(i), 200, 0});
      auto* im = s->addComponent<Image>();
      im->setEnabled(false);
    }
    tray = panel->createChild("Tray");
    tray->setLocalPosition({0, -300, 0});
    pieces = tray->createChild("Pieces");
    for (size_t i = 0; i < names.size(); ++i) {
      Node* p = pieces->createChild(names[i]);
      p->setTag(tag);
      p->setLocalPosition({-300.0f + 300.0f * static_cast<float>(i), 0, 0});
      auto* im = p->addComponent<Image>();
      im->width = 200;
      im->height = 100;
      p->addComponent<PipePartsMovement>()->pipePieceSize = 1.2f;
    }
    panel->setActive(true);
    step();
  }

  Node* slot(int n) { return panel->child(0)->child(1)->child(static_cast<size_t>(n)); }
  Node* piece(const std::string& name) {
    for (size_t i = 0; i < pieces->childCount(); ++i)
      if (pieces->child(i)->name() == name) return pieces->child(i);
    return nullptr;
  }
  PipePartsMovement* handler(Node* n) { return n->getComponent<PipePartsMovement>(); }
  bool slotShown(int n) { return room::image(slot(n))->enabled(); }
  int enabledPieces() {
    int k = 0;
    for (size_t i = 0; i < pieces->childCount(); ++i) k += handler(pieces->child(i))->enabled();
    return k;
  }

  int heardCount(std::string_view path, size_t since) {
    int k = 0;
    const auto& starts = mixer().starts();
    for (size_t i = since; i < starts.size(); ++i) k += starts[i].path == path;
    return k;
  }

  RepairListener* listener = nullptr;
  Node* panel = nullptr;
  Node* tray = nullptr;
  Node* pieces = nullptr;
};

TEST_F(PipeParts, EachPieceMendsItsOwnSlotAndOnlyTheLastReportsTheRepair) {
  size_t from = mark();
  buildPanel();
  EXPECT_EQ(heardCount("Sounds/Pick", from), 3);  // each piece, as the panel opens
  for (const char* name : {"1", "2", "0"}) {
    Node* p = piece(name);
    ASSERT_NE(p, nullptr);
    int n = std::stoi(name);
    EXPECT_EQ(handler(p)->target.get(), slot(n));
    size_t before = mark();
    NodeRef held(p);
    press(p->position());
    moveTo(slot(n)->position() + Vec3{0, -1.8f, 0}, 0.3f);
    EXPECT_EQ(p->parent(), tray);  // lifted out of the loose pieces
    EXPECT_NEAR(p->localScale().x, 1.2f, 1e-4);
    moveTo(slot(n)->position() + Vec3{0.5f, -0.7f, 0}, 0.1f);  // within 1
    release();
    EXPECT_FALSE(held.get());
    EXPECT_TRUE(slotShown(n));
    EXPECT_TRUE(heardSince("Sounds/Pipe Rebonding", before));
    EXPECT_EQ(listener->completed, std::string(name) == "0" ? 1 : 0) << "after piece " << name;
    step();
  }
  EXPECT_EQ(pieces->childCount(), 0u);
  step(3);
  EXPECT_EQ(listener->completed, 1);
}

TEST_F(PipeParts, APieceLetGoElsewhereGoesBackToItsPlaceAndNoOtherPieceMovesMeanwhile) {
  buildPanel();
  Node* p = pieces->child(0);
  Node* other = pieces->child(1);
  Vec3 home = p->position(), otherHome = other->position();
  size_t from = mark();
  drag(p, Vec3{-2, 0.5f, 0}, 0.3f);  // nowhere near slot 2
  EXPECT_TRUE(heardSince("Sounds/Drop Brush", from));
  EXPECT_NEAR(p->localScale().x, 1, 1e-4);
  EXPECT_EQ(enabledPieces(), 0);  // the two left in the holder are off while it returns
  // Another piece cannot be taken while the first slides back.
  drag(other, otherHome + Vec3{0, 2, 0}, 0.1f);
  EXPECT_NEAR(room::distance2D(other->position(), otherHome), 0, 1e-4);
  size_t back = mark();
  stepSeconds(0.2f);
  EXPECT_EQ(p->parent(), pieces);
  EXPECT_EQ(p->siblingIndex(), 0);
  EXPECT_NEAR(room::distance2D(p->position(), home), 0, 1e-4);
  EXPECT_EQ(enabledPieces(), 3);
  EXPECT_EQ(heardCount("Sounds/Pick", back), 2);  // the two re-enabled pieces
  EXPECT_FALSE(slotShown(2));
}

TEST_F(PipeParts, APieceGoesBackOntoTheTrayWhereverTheTrayHasMoved) {
  buildPanel();
  Node* p = pieces->child(1);
  tray->setLocalPosition({0, -150, 0});  // the tray slid up after the panel opened
  Vec3 home = p->position();
  drag(p, Vec3{4, 0, 0}, 0.3f);
  stepSeconds(0.25f);
  EXPECT_NEAR(room::distance2D(p->position(), home), 0, 1e-4);
  EXPECT_EQ(p->siblingIndex(), 1);
}

TEST_F(PipeParts, APanelClosedWhileAPieceReturnsOpensAgainWithEveryPieceInPlace) {
  buildPanel();
  Node* p = pieces->child(2);
  drag(p, Vec3{-4, 1, 0}, 0.3f);
  step(3);  // mid-return
  panel->setActive(false);
  stepSeconds(0.5f);
  panel->setActive(true);
  step();
  EXPECT_EQ(p->parent(), pieces);
  EXPECT_EQ(p->siblingIndex(), 2);
  EXPECT_EQ(enabledPieces(), 3);
  // and it can still be mended
  drag(p, slot(1)->position(), 0.4f);
  EXPECT_TRUE(slotShown(1));
}

TEST_F(PipeParts, ABrickPlaysThePickSoundAndAPieceWithoutASlotIsReported) {
  {
    LogLines log;
    buildPanel({"0", "7", "wall"}, "Brick");
    EXPECT_EQ(log.containing("Panel/Tray/Pieces/7: no slot for it"), 1);
    EXPECT_EQ(log.containing("Panel/Tray/Pieces/wall: no slot for it"), 1);
  }
  Node* p = piece("0");
  size_t from = mark();
  drag(p, slot(0)->position(), 0.4f);
  EXPECT_TRUE(slotShown(0));
  EXPECT_TRUE(heardSince("Sounds/Pick", from));
  EXPECT_FALSE(heardSince("Sounds/Pipe Rebonding", from));
  EXPECT_EQ(listener->completed, 0);  // two bricks are still loose
}

}  // namespace
}  // namespace gh::game::test
