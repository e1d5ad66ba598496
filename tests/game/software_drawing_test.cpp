// SDL's software renderer draws the game's scenes with blits, plain copies of opaque pictures
// and fast triangle pairs; the picture must stay what the plain triangles (the exact drawing)
// give, within rounding: every scene of the build list, at its first frames and a moment
// later, at the game's design size and at a small window's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/backends/sdl/offscreen.h"
#include "engine/components/draw_list.h"
#include "engine/components/screen.h"
#include "engine/components/camera.h"
#include "engine/gfx/image_codec.h"
#include "engine/input/input_state.h"
#include "game/pixelart/pixel_art_camera.h"
#include "game_fixture.h"
#include "tests/engine/backends/picture_difference.h"

namespace gh::game::test {
namespace {

class SoftwareDrawing : public GameFixture {};

TEST_F(SoftwareDrawing, EveryScenesFirstFramesLookAsTheExactDrawingsDo) {
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{1920, 1080}, {800, 450}};
  const int moments[] = {1, 20, 90};  // frames after the load
  int compared = 0;
  std::vector<std::string> scenes;
  for (const std::string& name : game().scenes().buildList())
    if (!game().scenes().fileOf(name).empty()) scenes.push_back(name);
  for (const std::string& name : scenes) {
    for (const Size& size : sizes) {
      restart();
      world().service<Screen>().setSize(size.w, size.h);
      game().scenes().loadScene(name);
      int frame = 0;
      for (int moment : moments) {
        game().step(moment - frame);
        frame = moment;
        SCOPED_TRACE(name + " at " + std::to_string(size.w) + " x " + std::to_string(size.h) + ", frame " +
                     std::to_string(moment));
        DrawList list;
        list.build(world());
        Texture fast, exact;
        ASSERT_TRUE(renderOffscreen(list, size.w, size.h, fast, gh::SoftwareDrawing::Fast));
        ASSERT_TRUE(renderOffscreen(list, size.w, size.h, exact, gh::SoftwareDrawing::Exact));
        Difference d = compareWithExact(fast, exact);
        if (const char* keep = std::getenv("GH_KEEP_DRAWINGS")) {
          std::string base = std::string(keep) + "/" + name + "-" + std::to_string(size.w) + "-" + std::to_string(moment);
          savePng(fast, base + "-fast.png");
          savePng(exact, base + "-exact.png");
          // Where they differ beyond rounding: red over the exact picture, dimmed.
          Texture diff = exact;
          for (size_t i = 0; i < diff.pixels.size(); ++i) {
            const Color32 q = exact.pixels[i];
            int m = offBy(fast, exact, static_cast<int>(i % static_cast<size_t>(diff.width)),
                          static_cast<int>(i / static_cast<size_t>(diff.width)));
            diff.pixels[i] = m > kRoundingLevels ? Color32{255, 0, 0, 255}
                                                 : Color32{static_cast<uint8_t>(q.r / 3), static_cast<uint8_t>(q.g / 3),
                                                           static_cast<uint8_t>(q.b / 3), 255};
          }
          savePng(diff, base + "-diff.png");
          std::printf("%s: mean %.3f off %.5f worst %d\n", base.c_str(), d.meanLevels, d.shareOff, d.worstLevels);
        }
        // The colour-by-number backdrop is a 32-texel pattern enlarged over the whole screen:
        // there the exact drawing's triangles place its squares up to a few pixels off centre
        // (they stretch a texture over one texel less than it has), while the blit puts every
        // texel where it belongs; its square edges are the only larger difference.
        const bool enlargedPattern = name == "Pixelart" && moment > 1;
        EXPECT_LT(d.meanLevels, enlargedPattern ? 2.0 : 1.0) << "the pictures differ beyond rounding";
        EXPECT_LT(d.shareOff, enlargedPattern ? 0.03 : 0.01)
            << "too many pixels differ beyond rounding (worst by " << d.worstLevels << ")";
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 0) << "no scene to draw";
}

TEST_F(SoftwareDrawing, ColourByNumberDrawsAtEveryZoomAndPlace) {
  // The closest zoom enlarges the picture and its numbers some 30 times: tiles of big
  // triangles, quads far outside the screen. Each zoom bound, at the design size and at
  // window sizes, with the camera over the middle and the corners of the picture, must draw
  // (and show the picture's grid), on the fast and the exact drawing.
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{1920, 1080}, {1600, 900}, {1280, 720}, {801, 451}};
  const float notches[] = {400, -400, 161};  // closest (size 2), farthest (85), between (4.5)
  const Vec2 places[] = {{0, 0}, {-16, -16}, {16, 16}, {-16, 16}, {40, -40}};
  for (const Size& size : sizes) {
    restart();
    world().service<Screen>().setSize(size.w, size.h);
    game().scenes().loadScene("Pixelart");
    game().stepSeconds(3);
    for (float n : notches) {
      world().service<InputState>().scrollWheel(n);
      game().step(2);
      Node* camNode = nullptr;
      world().forEachNode(
          [&](Node& node) {
            if (!camNode && node.getComponent<PixelArtCamera>()) camNode = &node;
            return true;
          },
          false);
      ASSERT_NE(camNode, nullptr) << "the colour-by-number camera";
      const Camera* cam = camNode->getComponent<Camera>();
      ASSERT_NE(cam, nullptr);
      const Vec3 start = camNode->position();
      for (Vec2 place : places) {
        camNode->setPosition({place.x, place.y, start.z});
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h) + ", size " +
                     std::to_string(cam->orthographicSize) + ", over " + std::to_string(place.x) + ", " +
                     std::to_string(place.y));
        DrawList list;
        list.build(world());
        for (auto drawing : {gh::SoftwareDrawing::Fast, gh::SoftwareDrawing::Exact}) {
          Texture shot;
          ASSERT_TRUE(renderOffscreen(list, size.w, size.h, shot, drawing));
          if (const char* keep = std::getenv("GH_KEEP_DRAWINGS"))
            savePng(shot, std::string(keep) + "/zoom-" + std::to_string(size.w) + "-" +
                              std::to_string(static_cast<int>(cam->orthographicSize * 10)) + "-" +
                              std::to_string(static_cast<int>(place.x)) + "_" + std::to_string(static_cast<int>(place.y)) +
                              (drawing == gh::SoftwareDrawing::Fast ? "-fast" : "-exact") + ".png");
          if (place.x == 0 && place.y == 0 && cam->orthographicSize < PixelArtCamera::kDetailSize) {
            long dark = 0;
            for (const Color32& c : shot.pixels)
              if (c.r < 60 && c.g < 60 && c.b < 60) ++dark;
            EXPECT_GT(dark, static_cast<long>(shot.pixels.size()) / 400) << "no grid or numbers over the picture";
          }
        }
      }
      camNode->setPosition(start);
    }
  }
}

}  // namespace
}  // namespace gh::game::test
