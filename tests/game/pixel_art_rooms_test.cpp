// The way into the colour-by-number picture from every room, and the pictures themselves:
// the easel waits until a category is open in that room, the pop-up adds "Pixelart" over the
// room with that room's picture of that category, the picture's camera leads, and a touch on
// the picture never reaches the room beneath.
#include <gtest/gtest.h>

#include <set>

#include "engine/components/image.h"
#include "engine/scenes/scene_manager.h"
#include "game/pixelart/pixel_rules.h"
#include "game/rooms/common/category_pages.h"
#include "game/rooms/common/room_controller.h"
#include "pixel_art_fixture.h"

namespace gh::game::test {
namespace {

class PixelArtRooms : public PixelArtFixture {};

Node* categoryButton(World& w, int c) {
  Node* panel = w.findWithTag("Category");
  return panel ? panel->child(static_cast<size_t>(c)) : nullptr;
}

bool shown(Node* button) {
  auto* img = button ? button->getComponent<Image>() : nullptr;
  return img && img->enabled();
}

TEST_F(PixelArtRooms, EveryRoomsEaselOpensThatRoomsPictureOfTheOpenCategory) {
  for (const RoomInfo& room : kRooms) {
    SCOPED_TRACE(room.name);
    restartGame();
    GameState::selectedRoom = room.number;
    GameState::isCleaningDone[static_cast<size_t>(room.number)] = true;
    // Another room's category is still selected: the easel must not offer it.
    GameState::selectedCategory = 10;
    loadRoom(room.number);
    stepSeconds(1.5f);
    Node* lower = world().findWithTag("LowerPanel");
    ASSERT_NE(lower, nullptr);
    Node* easel = lower->findChild("Easel");
    ASSERT_NE(easel, nullptr) << "the item panel has no easel";
    EXPECT_FALSE(shown(easel));
    auto* roomController = world().findObjectOfType<RoomController>(true);
    ASSERT_NE(roomController, nullptr);
    Node* completionEasel = nullptr;
    if (Node* panel = roomController->completionPanel.get())
      for (size_t i = 0; i < panel->childCount(); ++i)
        if (auto* b = panel->child(i)->getComponent<Button>())
          if (!b->bindings().empty() && b->bindings()[0].method == "OpenPixelArtPanel") completionEasel = panel->child(i);
    ASSERT_NE(completionEasel, nullptr) << "the completion panel has no pixel-art button";
    EXPECT_FALSE(shown(completionEasel));

    const int category = room.recordEntries() - 1;
    Node* cat = categoryButton(world(), category);
    ASSERT_NE(cat, nullptr);
    // A row of many categories shows a page at a time: its arrow leads on to this one.
    if (auto* pages = cat->parent()->getComponent<CategoryPages>(); pages && !cat->activeSelf()) {
      Node* next = pages->next.get();
      ASSERT_NE(next, nullptr);
      for (int f = 0; f < 600 && next->localScale().x < 1; ++f) step();
      for (int p = 1; p < pages->pages() && !cat->activeSelf(); ++p) {
        tap(next);
        step(2);
      }
      ASSERT_TRUE(cat->activeSelf());
    }
    // The categories come in one after another (the living room's after its stand-by steps).
    for (int f = 0; f < 600 && cat->localScale().x < 1; ++f) step();
    ASSERT_EQ(cat->localScale().x, 1);
    tap(cat);
    stepSeconds(0.8f);
    ASSERT_EQ(GameState::selectedCategory, category);
    EXPECT_TRUE(shown(easel));
    EXPECT_TRUE(shown(completionEasel));

    tap(easel);
    stepSeconds(0.7f);
    EXPECT_EQ(roomController->tick->localScale().x, 1) << "the easel's tap reached the tick";
    Node* paint = buttonFor("PixelArt");
    ASSERT_NE(paint, nullptr);
    tap(paint);
    step(5);
    ASSERT_TRUE(game().scenes().isLoaded(kScenePixelart));
    // Pressed again (the pop-up still shrinking): still one picture over the room.
    roomController->node()->sendMessage("PixelArt");
    step(2);
    int pictures = 0;
    for (Scene* s : world().scenes()) pictures += s->name() == kScenePixelart;
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(PixelArtPicture::pictureSet, std::to_string(room.number));
    EXPECT_EQ(PixelArtPicture::pictureIndex, category);
    EXPECT_EQ(mainCamera(world()), artCamera()) << "the picture's camera is the main one over the room";
    EXPECT_GT(ColourByNumber::TotalColorsPixels, 0) << "no picture for " << PixelArtPicture::picturePath();

    // A tap where the room's tick is lands on the picture's scene: the room does not answer.
    Node* tick = roomController->tick.get();
    ASSERT_NE(tick, nullptr);
    stepSeconds(2.1f);  // the first visit's settings panel has grown
    tapNode(buttonFor("SetControl"));
    stepSeconds(2.1f);
    Vec3 greetingScale = roomController->greetingPanel->localScale();
    tapScreen(screenOf(tick));
    stepSeconds(0.5f);
    EXPECT_EQ(roomController->greetingPanel->localScale().x, greetingScale.x);
  }
}

TEST(PixelArtPictures, EveryCategoryOfEveryRoomHasAPictureWhoseColoursKeepTheirOwnNumbers) {
  Resources resources({sourceRoot() / "assets" / "resources"});
  for (const RoomInfo& room : kRooms) {
    for (int c = 0; c < room.recordEntries(); ++c) {
      std::string path = "Pixel Art/" + std::to_string(room.number) + "/" + std::to_string(c);
      SCOPED_TRACE(path);
      TexturePtr t = resources.texture(path);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->width, t->height);
      EXPECT_GE(t->width, 16);
      EXPECT_LE(t->width, 128);
      std::set<uint32_t> raw;
      for (Color32 p : t->pixels)
        if (pixelart::isOpaque(p)) raw.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
      pixelart::Numbering n = pixelart::numberPicture(*t);
      EXPECT_EQ(n.palette.size(), raw.size()) << "two colours share a number";
      EXPECT_GE(n.palette.size(), 4u);
      EXPECT_LE(n.palette.size(), 10u);  // the palette strip holds ten within the 4:3 frame
    }
  }
}

}  // namespace
}  // namespace gh::game::test
