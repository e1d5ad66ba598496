// The colour-by-number scene as the game loads it (assets/scenes/Pixelart.json, its real
// palette strip, buttons, panels, dots, marks and celebration) over a 128 x 128 picture of ten
// colours, one of them a square patch of 64 x 64 = 4,096 cells. Goals:
//
// BM_PixelArtSceneSetup128    the whole setup of the picture in the scene (labels, palette
//                             buttons, counts, restored progress, the start view, the dots):
//                             <= 5 ms
// BM_PixelArtSceneFrameIn128  one frame of the scene zoomed in at size 10 (numbers and grid
//                             drawn) with the frame's draw list: <= 1 ms
// BM_PatchFill4096            one tap that fills the 4,096-cell patch, every cell through the
//                             colouring rule (counts, events, the dots), in the thread's CPU
//                             time: <= 1 ms
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/components/camera.h"
#include "engine/components/draw_list.h"
#include "engine/components/screen.h"
#include "engine/components/sprite_renderer.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/input/event_system.h"
#include "engine/input/input_state.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"
#include "game/pixelart/colour_by_number.h"
#include "game/pixelart/number_labels.h"
#include "game/pixelart/patch_fill.h"
#include "game/pixelart/pixel_art_camera.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/state/game_state.h"
#include "game/state/rooms.h"
#include "pixel_art_frames.h"

namespace {

using namespace gh;
using namespace gh::game;
namespace fs = std::filesystem;

constexpr int kSide = 128;
constexpr int kBlock = 64;  // the square patch at the bottom left
constexpr int kRoom = 9;    // a folder of the bench's own picture

Color32 stripeColour(int k) {
  return {static_cast<uint8_t>(25 * k), static_cast<uint8_t>(255 - 25 * k), static_cast<uint8_t>(k % 2 ? 230 : 40), 255};
}

Texture picture() {
  Texture t(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      t.setPixel32(x, y, x < kBlock && y < kBlock ? Color32{250, 250, 20, 255} : stripeColour(((x / 9) + (y / 7)) % 9));
  return t;
}

struct RealScene {
  fs::path dir;
  std::unique_ptr<Resources> resources;
  std::unique_ptr<MemoryPreferences> prefs = std::make_unique<MemoryPreferences>();
  std::unique_ptr<FakeApplication> app;
  World world;
  ColourByNumber* controller = nullptr;
  Camera* camera = nullptr;

  RealScene() {
    setLogToStderr(false);
    std::string tmpl = (fs::temp_directory_path() / "gh_bench_pixelart_XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    fs::create_directories(dir / "res/Pixel Art" / std::to_string(kRoom));
    savePng(picture(), dir / "res/Pixel Art" / std::to_string(kRoom) / "0.png");
    resources = std::make_unique<Resources>(std::vector<fs::path>{fs::path(GH_SOURCE_ROOT) / "assets/resources", dir / "res"});
    app = std::make_unique<FakeApplication>(dir / "data");
    prefs->setInt(kPrefControlPanelShown, 1);
    world.service<Screen>().setSize(1920, 1080);
    world.service<InputState>();
    world.service<EventSystem>();
    SceneManager& sm = world.service<SceneManager>();
    sm.setResources(resources.get());
    sm.setScenesFolder(fs::path(GH_SOURCE_ROOT) / "assets/scenes");
    GameServices& s = services(world);
    s.preferences = prefs.get();
    s.application = app.get();
    GameState::selectedRoom = kRoom;
    GameState::selectedCategory = 0;
    sm.loadScene(kScenePixelart, LoadMode::Additive);
    for (int i = 0; i < 5; ++i) world.step(1.0f / 60);
    controller = world.findObjectOfType<ColourByNumber>(true);
    auto* pan = world.findObjectOfType<PixelArtCamera>(true);
    camera = pan ? pan->node()->getComponent<Camera>() : nullptr;
  }
  ~RealScene() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  bool ready() const { return controller && camera && ColourByNumber::TotalColorsPixels == kSide * kSide; }
  Texture* progress() {
    auto* sr = controller->ImageBoard->child(1)->getComponent<SpriteRenderer>();
    return sr->sprite->texture.get();
  }
};

void BM_PixelArtSceneSetup128(benchmark::State& state) {
  RealScene s;
  if (!s.ready()) {
    state.SkipWithError("the scene did not set up the 128 x 128 picture");
    return;
  }
  for (auto _ : state) {
    s.controller->setUp();
    benchmark::DoNotOptimize(ColourByNumber::TotalColorsPixels);
  }
  state.counters["labels"] = static_cast<double>(ColourByNumber::TextsObj.size());
  state.counters["startSize"] = s.controller->startViewSize();
}
BENCHMARK(BM_PixelArtSceneSetup128)->Unit(benchmark::kMillisecond);

void BM_PixelArtSceneFrameIn128(benchmark::State& state) {
  RealScene s;
  if (!s.ready()) {
    state.SkipWithError("the scene did not set up the 128 x 128 picture");
    return;
  }
  s.camera->orthographicSize = 10;
  gh::bench::timePixelArtFrames(state, s.world, s.controller->textObj.get(), "commands");
}
BENCHMARK(BM_PixelArtSceneFrameIn128)->Unit(benchmark::kMicrosecond);

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_PatchFill4096(benchmark::State& state) {
  RealScene s;
  auto* fill = s.world.findObjectOfType<PatchFill>(true);
  if (!s.ready() || !fill) {
    state.SkipWithError("the scene did not set up the 128 x 128 picture");
    return;
  }
  // The block's colour is the first met (bottom left): number 0, picked at the start.
  // Each round starts from a blank picture (set up again, outside the measured time).
  int coloured = 0;
  for (auto _ : state) {
    Texture* p = s.progress();
    p->setPixels32(std::vector<Color32>(p->pixels.size(), Color32{255, 255, 255, 255}));
    s.controller->setUp();
    const int before = ColourByNumber::correctColors;
    // The thread's own CPU time, as the other benchmarks report beside their wall time: a busy
    // machine does not make the fill look slower than it is.
    const double start = threadSeconds();
    fill->tapCell(kBlock / 2, kBlock / 2);
    fill->finishAll();
    state.SetIterationTime(threadSeconds() - start);
    coloured = ColourByNumber::correctColors - before;
  }
  state.counters["cells"] = coloured;
}
BENCHMARK(BM_PatchFill4096)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
