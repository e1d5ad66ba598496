// Scene loading: reading, checking and building a generated scene file of 500 nodes, as a room
// load does (JSON parse, component fields through the reflection tables, sprite look-ups,
// node references, button bindings, awake and onEnable). The goal is 5 ms per load.
//
// BM_LoadScene   SceneManager::loadFileNow of the file, additive (the previous copy is
//                unloaded, and a frame run, outside the timing)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/texture.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"

namespace {

using namespace gh;

constexpr int kGroups = 50;           // root nodes
constexpr int kChildrenPerGroup = 9;  // 50 * (1 + 9) = 500 nodes

// One group: a root with a sound source (the buttons' target) and nine children that carry a
// UI image, a button, a text, a collider or a toggle pointing at a sibling.
std::string groupJson(int g) {
  std::string gs = std::to_string(g);
  std::string out = R"({"name": "Group )" + gs + R"(", "tag": "Category", "transform": {"position": [)" + gs +
                    R"(, 0, 0], "scale": 0.01}, "components": {"AudioSource": {"volume": 0.5, "loop": false}}, "children": [)";
  for (int c = 0; c < kChildrenPerGroup; ++c) {
    std::string cs = std::to_string(c);
    if (c) out += ",";
    out += R"({"name": "Item )" + cs + R"(", "transform": {"position": [)" + std::to_string(c * 10) + R"(, 20], "rotation": )" + cs +
           R"(}, "components": {)";
    switch (c % 4) {
      case 0:
        out += R"("Image": {"sprite": "Pics/Item", "color": "#FFFFFFFF", "width": 120, "height": 80},
                  "Button": {"onClick": [{"target": "..", "method": "play"}]})";
        break;
      case 1:
        out += R"("Text": {"text": "Label )" + cs + R"(", "fontSize": 40, "color": [0, 0, 0, 1]})";
        break;
      case 2:
        out += R"("SpriteRenderer": {"sprite": "Pics/Item", "sortingOrder": 2}, "BoxCollider2D": {"size": [1, 1], "offset": [0.5, 0]})";
        break;
      default:
        out += R"("Image": {"color": [1, 1, 1, 0.5]}, "Toggle": {"isOn": true, "graphic": "../Item 0"})";
        break;
    }
    out += "}}";
  }
  out += "]}";
  return out;
}

struct SceneBench {
  std::filesystem::path dir;
  std::filesystem::path file;
  std::unique_ptr<Resources> resources;
  World world;
  SceneManager* scenes = nullptr;

  SceneBench() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gh_bench_scene_XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    std::filesystem::create_directories(dir / "res/Pics");
    Texture t(4, 4, Color32{200, 100, 50, 255});
    savePng(t, dir / "res/Pics/Item.png");
    std::string text = R"({"nodes": [)";
    for (int g = 0; g < kGroups; ++g) text += (g ? "," : "") + groupJson(g);
    text += "]}";
    file = dir / "Bench.json";
    std::ofstream(file) << text;
    resources = std::make_unique<Resources>(std::vector<std::filesystem::path>{dir / "res"});
    scenes = &world.service<SceneManager>();
    scenes->setResources(resources.get());
  }
  ~SceneBench() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_LoadScene(benchmark::State& state) {
  setLogToStderr(false);
  SceneBench b;
  for (auto _ : state) {
    state.PauseTiming();
    if (Scene* old = b.world.findScene("Bench")) b.world.unloadScene(old);
    b.world.step(1.0f / 60.0f);  // the world tidies its lists at the end of a frame, as in the game
    state.ResumeTiming();
    Scene* s = b.scenes->loadFileNow(b.file, "Bench", -1, LoadMode::Additive);
    benchmark::DoNotOptimize(s);
  }
  state.counters["problems"] = static_cast<double>(b.scenes->lastProblems().size());
  setLogToStderr(true);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

}  // namespace
