// The colour-by-number scene played through the input system: over a room (the room's
// pop-up and its easel), or on its own over a test picture, with a finger that taps and drags
// at the screen points of the picture's pixels as the pixel-art camera shows them.
#pragma once
#include <string>
#include <string_view>

#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/draw_list.h"
#include "engine/components/sprite_renderer.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "game/pixelart/colour_by_number.h"
#include "game/pixelart/painting_canvas.h"
#include "game/pixelart/pixel_art_camera.h"
#include "game/pixelart/pixel_art_picture.h"
#include "game/state/rooms.h"
#include "rooms_fixture.h"

namespace gh::game::test {

class PixelArtFixture : public RoomFixture {
 protected:
  /// The first active button (scene order) whose click calls that method.
  Node* buttonFor(std::string_view method) {
    Node* found = nullptr;
    world().forEachNode(
        [&](Node& n) {
          if (auto* b = n.getComponent<Button>())
            for (auto& binding : b->bindings())
              if (binding.method == method) {
                found = &n;
                return false;
              }
          return true;
        },
        false);
    return found;
  }

  /// Writes a picture into the test's resources as "Pixel Art/<room>/<category>".
  void addPicture(int room, int category, const Texture& picture) {
    fs::path file = testResources() / "Pixel Art" / std::to_string(room) / (std::to_string(category) + ".png");
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(savePng(picture, file)) << file;
    game().resources->rescan();
  }

  /// The scene "Pixelart" on its own, for room `room` and category `category`, up to the end
  /// of its setup (labels, palette, counts).
  void openPixelArt(int room, int category) {
    GameState::selectedRoom = room;
    GameState::selectedCategory = category;
    game().scenes().loadScene(kScenePixelart, LoadMode::Additive);
    step(4);  // load; start; the progress file's frame; the labels' frame
  }

  Camera* artCamera() {
    PixelArtCamera* pan = world().findObjectOfType<PixelArtCamera>(true);
    return pan ? pan->node()->getComponent<Camera>() : nullptr;
  }
  Node* board() {
    auto* t = world().findObjectOfType<PixelArtPicture>(true);
    return t ? t->ImageBoard.get() : nullptr;
  }
  Node* progressLayer() { return board() ? board()->child(1) : nullptr; }
  Texture* progress() {
    Node* n = progressLayer();
    auto* sr = n ? n->getComponent<SpriteRenderer>() : nullptr;
    return sr && sr->sprite ? sr->sprite->texture.get() : nullptr;
  }
  PaintingCanvas* canvas() { return world().findObjectOfType<PaintingCanvas>(true); }
  ColourByNumber* controller() { return world().findObjectOfType<ColourByNumber>(true); }

  /// Screen point of a picture pixel's centre through the main camera.
  Vec2 pixelScreen(int x, int y) {
    Vec3 w;
    if (!picturePixelToWorld(*progressLayer(), x, y, w)) ADD_FAILURE() << "no picture";
    Vec3 s = mainCamera(world())->worldToScreen(w);
    return {s.x, s.y};
  }
  Vec2 nodeScreen(const Node* n) {
    Vec3 s = mainCamera(world())->worldToScreen(n->position());
    return {s.x, s.y};
  }
  void tapScreen(Vec2 at) {
    input().pressFinger(0, at);
    step();
    input().releaseFinger(0, at);
    step();
  }
  void tapPixel(int x, int y) { tapScreen(pixelScreen(x, y)); }
  void tapNode(const Node* n) { tapScreen(nodeScreen(n)); }
  void pickColour(int k) { tapNode(controller()->ColorButtons.at(static_cast<size_t>(k)).get()); }
};

/// A picture from rows of characters, top row first; each character names a colour of
/// `colours` ('.' transparent).
inline Texture pictureOf(std::initializer_list<std::string_view> rows,
                         std::initializer_list<std::pair<char, Color32>> colours) {
  int h = static_cast<int>(rows.size());
  int w = static_cast<int>(rows.begin()->size());
  Texture t(w, h);
  int y = h - 1;
  for (std::string_view row : rows) {
    for (int x = 0; x < w; ++x)
      for (auto& [ch, c] : colours)
        if (row[static_cast<size_t>(x)] == ch) t.setPixel32(x, y, c);
    --y;
  }
  return t;
}

}  // namespace gh::game::test
