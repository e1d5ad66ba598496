// The decoration transitions the rooms share (cross-fade, stand-by flight, fade-in), on a
// small scene of a room controller, one decorated object and an item list.
#include <gtest/gtest.h>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/common/room_reflect.h"
#include "game_fixture.h"

namespace gh::game::test {
namespace {

// The kitchen's shared part, as its controller will have it.
class KitchenShape : public RoomController {
  // The using lines below redeclare crossFade and flyStandBy as public, so a test can start a
  // transition directly, without playing through a panel.
  GH_CLASS(KitchenShape, RoomController)
 public:
  KitchenShape() : RoomController(roomTable(2)) {}
  static void describe(Reflect<KitchenShape>& r) { describeRoomController(r, roomTable(2)); }
  using RoomController::crossFade;
  using RoomController::flyStandBy;
};

// Each call makes a new sprite, so comparing pointers later tells whether the chosen picture
// itself arrived. The shade is narrowed to eight bits: keep it within 0 to 255.
SpritePtr picture(int shade) {
  auto tex = Texture::create(2, 2, Color32{static_cast<uint8_t>(shade), 0, 0, 255});
  return Sprite::fromTexture(tex);
}

class RoomTransitions : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    cam = game().root("Main Camera");
    room = cam->addComponent<KitchenShape>();
    object = game().root("Object");
    object->addComponent<Image>()->sprite = picture(10);
    overlay = object->createChild("Overlay");
    // Starts fully transparent. It is a child of the object because crossFade receives only the
    // object and has to reach the overlay from there.
    overlay->addComponent<Image>()->color = {1, 1, 1, 0};
    standBy = game().root("Stand-by");
    standBy->addComponent<Image>();
    standBy->setLocalScale({0, 0, 0});
    // Away from the object at (3, 1), so that coming back to y = -4 after a flight proves a real
    // return.
    standBy->setPosition({0, -4, 0});
    object->setPosition({3, 1, 0});
    list = game().root("Items");
    for (int i = 0; i < 3; ++i) {
      Node* s = list->createChild("Slot");
      s->addComponent<Image>();
      s->addComponent<Button>();
    }
    game().step();
  }
  // True only when every slot can be pressed; an empty list would count as working too, hence the
  // three slots made in SetUp.
  bool listWorks() {
    for (size_t i = 0; i < list->childCount(); ++i)
      if (!list->child(i)->getComponent<Button>()->interactable) return false;
    return true;
  }
  // Puts the list in the locked state a transition has to release. Without this call, a list that
  // was never locked could pass the final listWorks().
  void lockList() {
    for (size_t i = 0; i < list->childCount(); ++i) list->child(i)->getComponent<Button>()->interactable = false;
  }
  Node* cam = nullptr;
  KitchenShape* room = nullptr;
  Node *object = nullptr, *overlay = nullptr, *standBy = nullptr, *list = nullptr;
};

TEST_F(RoomTransitions, CrossFadeHandsTheOverlaysPictureToTheObjectAfterOneSecond) {
  SpritePtr chosen = picture(200);
  lockList();
  room->crossFade(object, chosen, list);
  game().stepSeconds(0.5f);
  // The overlay is nearly opaque when the object is only half faded, so the picture underneath
  // does not show through a gap between the two.
  EXPECT_GT(room::colorOf(overlay).a, 0.9f);
  EXPECT_NEAR(room::colorOf(object).a, 0.5f, 0.05f);
  EXPECT_FALSE(listWorks());
  // 1.05 s in all, just past the end of the fade.
  game().stepSeconds(0.55f);
  EXPECT_EQ(room::spriteOf(object), chosen);
  // The object is opaque again and the overlay clear, which is also the state the next cross-fade
  // starts from.
  EXPECT_EQ(room::colorOf(object), Color::white());
  EXPECT_EQ(room::colorOf(overlay).a, 0);
  EXPECT_TRUE(listWorks());
}

TEST_F(RoomTransitions, TheStandByFlightEndsByNameAndTheListWorksAgainFirst) {
  SpritePtr chosen = picture(99);
  lockList();
  room->flyStandBy(object, standBy, chosen, room->standByPos, list);
  EXPECT_NEAR(room->standByPos.y, -4, 1e-5);
  game().stepSeconds(0.15f);
  EXPECT_NEAR(standBy->localScale().x, 0.5f, 0.06f);
  game().stepSeconds(0.17f);  // the flight's completion "StandByOriginalPos" has run
  EXPECT_EQ(room::spriteOf(object), chosen);
  EXPECT_EQ(room::colorOf(object), Color::white());
  EXPECT_EQ(standBy->localScale(), Vec3(0, 0, 0));
  EXPECT_NEAR(standBy->position().y, -4, 1e-4);
  EXPECT_TRUE(listWorks());  // the faster fade of the object let the list go already
}

// A picture that has faded in is fully opaque: the fade's last step lands short of 1, and the
// floor lines would show through a new bed.
TEST_F(RoomTransitions, TheFadeInEndsFullyOpaque) {
  room::setColor(object, {1, 1, 1, 0});
  room->startRoutine(room->ChangeEffectOfSprite(NodeRef(object)));
  game().stepSeconds(0.25f);
  EXPECT_NEAR(room::colorOf(object).a, 0.5f, 0.05f);
  game().stepSeconds(0.5f);
  EXPECT_EQ(room::colorOf(object).a, 1.0f);
}

}  // namespace
}  // namespace gh::game::test
