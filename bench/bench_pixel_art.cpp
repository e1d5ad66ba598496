// The colour-by-number scene on a 128 x 128 picture of ten colours, built as the scene file
// builds it (camera with pan and zoom, board with its two layers, grid, number layer, palette
// button template). Goals:
//
// BM_PixelArtSetup       labels, palette buttons and counts for the whole picture: <= 10 ms
// BM_PixelArtFrameIn     one frame zoomed in at size 10 (numbers and grid drawn), with the
//                        frame's draw list: <= 1 ms
// BM_PixelArtFrameOut    one frame zoomed out (size 60, no numbers, no grid): <= 0.5 ms
// BM_PixelArtTap         one tap's colouring (the rule, the counts, the events): <= 50 us
//
// Counters: "quads" draw commands of the frame; "labels" numbers drawn (only those in view).
#include <benchmark/benchmark.h>

#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/components/draw_list.h"
#include "engine/components/image.h"
#include "engine/components/line_mesh.h"
#include "engine/components/screen.h"
#include "engine/components/sprite_renderer.h"
#include "engine/components/text.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/input/event_system.h"
#include "engine/input/input_state.h"
#include "game/pixelart/colour_by_number.h"
#include "game/pixelart/grid.h"
#include "game/pixelart/number_labels.h"
#include "game/pixelart/painting_canvas.h"
#include "game/pixelart/pixel_art_camera.h"
#include "pixel_art_frames.h"

namespace {

using namespace gh;
using namespace gh::game;

// The picture, the progress texture, the grid extent and the label index y * kSide + x all use
// this side. The disc in picture() has its centre 64 and radius 62 written out for 128, so a new
// side needs those changed too.
constexpr int kSide = 128;
constexpr int kColours = 10;

// Draws a disc in diagonal bands of ten colours. Red rises by 25 with k, so no two values of k
// share a colour. Pixels outside the disc keep what Texture::create filled in.
TexturePtr picture() {
  auto t = Texture::create(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // On row 64, x = 2 lies exactly 62 from the centre and is kept, while x = 1 at 63 is
      // skipped.
      if ((x - 64) * (x - 64) + (y - 64) * (y - 64) > 62 * 62) continue;  // a round picture
      // Blocks are 9 wide and 7 high. At (64, 64) this is 7 + 9 = 16, so k = 6 and the colour is
      // (150, 105, 40).
      int k = ((x / 9) + (y / 7)) % kColours;
      t->setPixel32(x, y, {static_cast<uint8_t>(25 * k), static_cast<uint8_t>(255 - 25 * k), static_cast<uint8_t>(k % 2 ? 230 : 40), 255});
    }
  return t;
}

struct Scene128 {
  World world;
  // Initialised from world, so world has to stay declared above it.
  Scene* scene = world.createScene("Pixelart");
  ColourByNumber* controller = nullptr;
  Camera* camera = nullptr;
  // The same texture the grey sprite shows, held here so that the tap benchmark can colour it and
  // wipe it.
  TexturePtr progress;

  Scene128() {
    setLogToStderr(false);
    world.service<Screen>().setSize(1920, 1080);
    world.service<InputState>();
    world.service<EventSystem>();
    Node* cam = scene->createRoot("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    camera = cam->addComponent<Camera>();
    camera->depth = 10;
    auto* pan = cam->addComponent<PixelArtCamera>();

    Node* canvasNode = scene->createRoot("Canvas");
    auto* background = canvasNode->addComponent<SpriteRenderer>();
    background->sprite = Sprite::fromTexture(Texture::create(256, 256, {255, 255, 255, 255}), 1);
    auto* painting = canvasNode->addComponent<PaintingCanvas>();

    Node* board = scene->createRoot("Image Board");
    auto* colour = board->createChild("Color Image")->addComponent<SpriteRenderer>();
    colour->sprite = Sprite::fromTexture(picture(), 1);
    auto* grey = board->createChild("Grey Image")->addComponent<SpriteRenderer>();
    progress = Texture::create(kSide, kSide, {255, 255, 255, 255});
    grey->sprite = Sprite::fromTexture(progress, 1);
    painting->ImageBoard = NodeRef(board);

    Node* grid = scene->createRoot("Grid");
    grid->addComponent<PixelGrid>();
    Node* mesh = grid->createChild("Grid Mesh");
    mesh->setLocalEuler({-90, 0, 0});
    mesh->addComponent<LineMesh>()->width = 0.03f;
    // One cell per picture pixel needs the grid to span the same side as the picture.
    mesh->addComponent<GridMesh>()->gridExtent = kSide;

    Node* text = scene->createRoot("Text Canvas");
    text->setLocalPosition({0.5f, 0.5f, 0});
    text->addComponent<Canvas>();
    Node* numbers = text->createChild("Numbers");
    auto* labels = numbers->addComponent<NumberLabels>();
    labels->glyphs = Sprite::fromTexture(Texture::create(600, 100, {255, 255, 255, 255}));

    Node* ui = scene->createRoot("UI Canvas");
    ui->setLocalScale({0.01f, 0.01f, 1});
    ui->addComponent<Canvas>()->sortingOrder = 10;
    Node* strip = ui->createChild("Palette");
    strip->addComponent<Image>();
    Node* templ = strip->createChild("Color Button");
    templ->addComponent<Image>();
    templ->addComponent<Button>();
    templ->createChild("Number")->addComponent<Text>();
    templ->createChild("Done")->addComponent<Image>();
    // Kept inactive so that the template itself does not count among the buttons on show.
    templ->setActive(false);

    Node* host = scene->createRoot("Controller");
    controller = host->addComponent<ColourByNumber>();
    controller->ImageBoard = NodeRef(board);
    controller->textObj = NodeRef(numbers);
    controller->ColorButton = NodeRef(templ);

    // These references, like the controller's above, are set before the first step, because that
    // step runs the behaviours' start.
    pan->pixelGrid = NodeRef(grid);
    pan->TextCanvas = NodeRef(text);
    pan->painting = CompRef<PaintingCanvas>(NodeRef(canvasNode));
    world.step(1.0f / 60);  // starts
    painting->startPaint();
    controller->setUp();
    // Takes what setUp made through one frame, so that this first-time work stays out of the timed
    // loops.
    world.step(1.0f / 60);
  }
};

// The constructor has already called setUp once, so every timed call is a repeat on a scene that
// has its labels and buttons. The label list and the counts are static members of ColourByNumber,
// shared by every scene in the process, so each benchmark keeps just one Scene128 alive.
void BM_PixelArtSetup(benchmark::State& state) {
  Scene128 s;
  for (auto _ : state) {
    s.controller->setUp();
    benchmark::DoNotOptimize(ColourByNumber::TotalColorsPixels);
  }
  state.counters["labels"] = static_cast<double>(ColourByNumber::TextsObj.size());
  state.counters["colours"] = static_cast<double>(s.controller->rgb.size());
}
BENCHMARK(BM_PixelArtSetup)->Unit(benchmark::kMillisecond);

// Both zoom benchmarks come through here and differ only in size. The size is set after the
// constructor's two steps, which ran with the camera's own default.
void frame(benchmark::State& state, float size) {
  Scene128 s;
  s.camera->orthographicSize = size;
  gh::bench::timePixelArtFrames(state, s.world, s.controller->textObj.get(), "quads");
}

void BM_PixelArtFrameIn(benchmark::State& state) { frame(state, 10); }
BENCHMARK(BM_PixelArtFrameIn)->Unit(benchmark::kMicrosecond);

void BM_PixelArtFrameOut(benchmark::State& state) { frame(state, 60); }
BENCHMARK(BM_PixelArtFrameOut)->Unit(benchmark::kMicrosecond);

void BM_PixelArtTap(benchmark::State& state) {
  Scene128 s;
  // The pixels of number 0, in scan order; coloured one per iteration, then made new again.
  std::vector<std::pair<int, int>> targets;
  // Labels lie row by row, one per picture pixel: (3, 2) is entry 2 * 128 + 3 = 259. The list is
  // gathered once and stays good after a wipe, since the picture, and with it the numbering, does
  // not change.
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (ColourByNumber::TextsObj[static_cast<size_t>(y * kSide + x)].text == "0") targets.emplace_back(x, y);
  // Lives outside the loop, so each tap goes to a pixel not yet coloured since the last wipe and
  // the timing does not slide into repeat taps.
  size_t next = 0;
  for (auto _ : state) {
    // All the targets are used up. The wipe and the new setUp run with the clock stopped, as they
    // cost far more than one tap.
    if (next == targets.size()) {
      state.PauseTiming();
      // Made white before setUp, as in the constructor, so that each round begins from the same
      // state. The pixels are replaced inside the same texture, which the grey sprite goes on
      // sharing.
      s.progress->setPixels32(std::vector<Color32>(s.progress->pixels.size(), Color32{255, 255, 255, 255}));
      s.controller->setUp();
      next = 0;
      state.ResumeTiming();
    }
    auto [x, y] = targets[next++];
    // Called directly, with no input event and no world step, so neither finding the pixel under a
    // finger nor drawing the frame is in the time.
    ColourByNumber::colourPixel(*s.progress, x, y);
  }
  // Also the number of taps between two wipes.
  state.counters["pixels of 0"] = static_cast<double>(targets.size());
}
BENCHMARK(BM_PixelArtTap)->Unit(benchmark::kMicrosecond);

}  // namespace
