// Benchmark and demo tours.
#include "app/tours.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <cstdio>
#include <vector>

#include "app/host.h"
#include "app/process_stats.h"
#include "app/script_env.h"
#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/screen.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/gfx/image_codec.h"
#include "engine/input/input_state.h"
#include "engine/playtest/monkey.h"
#include "engine/playtest/runner.h"
#include "engine/scenes/scene_manager.h"

namespace gh::app {
namespace {

// Taps the scene's buttons in turn, with a drag now and then: the scripted input of the tour.
void scriptedInput(World& w, Random& rnd, int frame) {
  // Frame 0 counts, so 600 frames give 14 taps, at 0, 45 and so on up to 585.
  if (frame % 45 != 0) return;
  std::vector<Vec2> points;
  // Without a main camera there is nothing to project the buttons' world positions to the screen
  // with.
  if (!mainCamera(w)) return;
  w.forEachNode(
      [&](Node& n) {
        if (auto* b = n.getComponent<Button>(); b && b->isInteractable()) {
          Vec3 p = worldToScreenPoint(w, n.position());
          points.push_back({p.x, p.y});
        }
        return true;
      },
      false);
  auto& input = w.service<InputState>();
  Vec2 size = w.service<Screen>().size();
  // With no usable button the tap lands anywhere on the screen. Otherwise one is picked at random,
  // and the integer range has to leave out its upper end for the index to stay valid.
  Vec2 p = points.empty() ? Vec2{rnd.range(0.0f, size.x), rnd.range(0.0f, size.y)}
                          : points[static_cast<size_t>(rnd.range(0, static_cast<int>(points.size())))];
  // Both calls come before the caller's next frame, so no frame runs between press and release.
  input.pressFinger(0, p);
  input.releaseFinger(0, p);
}

}  // namespace

std::filesystem::path playtestsDir() {
  if (const char* e = std::getenv("GLIMMERHALL_PLAYTESTS")) return e;
  return GH_PLAYTESTS_DIR;
}

namespace {

// Taken when the program's statics are set up, before main: the start of a cold start.
const auto kProcessStart = std::chrono::steady_clock::now();

// Costs gathered under one scene name; several scripts may open the same scene, so it can have
// several loads.
struct SceneCosts {
  std::vector<double> frames;  // CPU ms per frame, draw list included
  std::vector<double> loads;   // CPU ms of the frames in which the scene loaded
};

void printScene(const std::string& name, const SceneCosts& c) {
  if (!c.loads.empty()) {
    double worst = *std::max_element(c.loads.begin(), c.loads.end());
    std::printf("bench: load \"%s\" ms %.3f\n", name.c_str(), worst);
  }
  if (c.frames.empty()) return;
  std::vector<double> sorted = c.frames;
  std::sort(sorted.begin(), sorted.end());
  double mean = 0;
  for (double v : sorted) mean += v;
  mean /= static_cast<double>(sorted.size());
  double p99 = sorted[std::min(sorted.size() - 1, static_cast<size_t>(static_cast<double>(sorted.size()) * 0.99))];
  // A frame over one refresh period at 60 Hz is a frame a child sees the game stop for.
  constexpr double kFrameBudgetMs = 1000.0 / 60.0;
  long over = std::count_if(sorted.begin(), sorted.end(), [](double v) { return v > kFrameBudgetMs; });
  std::printf("bench: scene \"%s\" frames %zu mean_ms %.3f p99_ms %.3f max_ms %.3f over_16_7ms %ld\n", name.c_str(),
              sorted.size(), mean, p99, sorted.back(), over);
}

// mkdtemp replaces the X's in place, so tmpl then holds the name of the folder it made. The path
// is empty when that fails.
std::filesystem::path freshDataDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "glimmerhall-bench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return {};
  return tmpl;
}

}  // namespace

int runBench(const BenchSetup& setup) {
  std::map<std::string, SceneCosts> costs;
  std::vector<std::filesystem::path> scripts;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(playtestsDir(), ec))
    if (e.is_regular_file() && e.path().extension() == ".play") scripts.push_back(e.path());
  std::sort(scripts.begin(), scripts.end());
  if (scripts.empty()) std::printf("bench: no playtest scripts in %s; touring scenes only\n", playtestsDir().string().c_str());

  double coldStartMs = -1;
  // The game's own memory, sampled between frames: a playtest's screenshots (the software
  // renderer's copy of every picture) are a tool of the tests and stay out of it.
  double gameMb = 0;
  long framesRun = 0;
  int status = 0;
  std::vector<std::string> available;
  // The playtests' own input: every chore as a player plays it, on a fresh installation.
  for (auto& file : scripts) {
    auto data = freshDataDir();
    auto host = setup.makeHost(data);
    if (available.empty()) available = host->availableScenes();
    double t0 = cpuMs();
    host->start();
    double startMs = cpuMs() - t0;
    costs[host->scenes().currentSceneName()].loads.push_back(startMs);
    std::string loadedName;
    bool loaded = false;
    int id = host->scenes().addLoadedListener([&](Scene& sc, LoadMode) {
      loaded = true;
      loadedName = sc.name();
    });
    playtest::Environment env = scriptEnvironment(*host);
    env.frame = [&] {
      loaded = false;
      double s = cpuMs();
      host->frame(false);
      host->buildDrawList();
      double c = cpuMs() - s;
      if (coldStartMs < 0)
        coldStartMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
      if (loaded) costs[loadedName].loads.push_back(c);
      else costs[playtest::sceneOnTop(host->scenes(), available)].frames.push_back(c);
      if (++framesRun % 10 == 0) gameMb = std::max(gameMb, residentMb());
    };
    int rc = playtest::runScriptFile(file, env, true);
    std::printf("bench: script \"%s\" %s\n", file.filename().string().c_str(), rc == 0 ? "passed" : "FAILED");
    if (rc != 0) status = 1;
    host->scenes().removeLoadedListener(id);
    host.reset();
    std::filesystem::remove_all(data, ec);
  }

  // Scenes no script reached: load each and tap its buttons.
  auto data = freshDataDir();
  auto host = setup.makeHost(data);
  host->start();
  if (available.empty()) available = host->availableScenes();
  Random rnd(1);
  for (auto& name : available) {
    if (costs.count(name) && !costs[name].frames.empty()) continue;
    host->scenes().loadScene(name);
    double t0 = cpuMs();
    host->frame(false);
    costs[name].loads.push_back(cpuMs() - t0);
    for (int f = 0; f < setup.framesPerScene; ++f) {
      // Stay in this scene: a tap that loads another is undone at once.
      if (host->scenes().currentSceneName() != name) {
        host->scenes().loadScene(name);
        host->frame(false);
      }
      scriptedInput(host->world(), rnd, f);
      double s = cpuMs();
      host->frame(false);
      host->buildDrawList();
      costs[name].frames.push_back(cpuMs() - s);
      if (f % 10 == 0) gameMb = std::max(gameMb, residentMb());
    }
  }
  host.reset();
  std::filesystem::remove_all(data, ec);

  for (auto& name : available)
    if (costs.count(name)) printScene(name, costs[name]);
  for (auto& [name, c] : costs)
    if (std::find(available.begin(), available.end(), name) == available.end() && !name.empty()) printScene(name, c);
  if (coldStartMs >= 0) std::printf("bench: cold_start_ms %.1f\n", coldStartMs);
  std::printf("bench: process_peak_rss_mb %.1f\n", peakResidentMb());
  std::printf("bench: peak_rss_mb %.1f\n", std::max(gameMb, residentMb()));
  return status;
}

// Saves up to three pictures per scene and returns 0 when at least one was written. The fixed seed
// gives the taps the same random sequence on each run.
int runDemo(Host& host, const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  auto scenes = host.availableScenes();
  Random rnd(3);
  int shots = 0;
  for (auto& name : scenes) {
    host.scenes().loadScene(name);
    host.frame(false);
    // A few moments of each scene: after it opens, and while it plays.
    for (int moment = 0; moment < 3; ++moment) {
      for (int f = 0; f < 150; ++f) {
        // Moment 0 shows the scene untouched; the later two get taps at frames 0, 45, 90 and 135.
        if (moment > 0) scriptedInput(host.world(), rnd, f);
        host.frame(false);
        if (host.scenes().currentSceneName() != name) break;
      }
      Texture shot;
      if (!host.screenshot(shot)) continue;
      std::string safe = name;
      std::replace(safe.begin(), safe.end(), ' ', '_');
      // The first picture of "Main Manu" becomes Main_Manu_0.png.
      auto file = dir / (safe + "_" + std::to_string(moment) + ".png");
      if (savePng(shot, file).ok) {
        std::printf("demo: wrote %s\n", file.string().c_str());
        ++shots;
      }
      // Once a tap has led to another scene, the remaining moments of this one are skipped.
      if (host.scenes().currentSceneName() != name) break;
    }
  }
  std::printf("demo: %d screenshots in %s\n", shots, dir.string().c_str());
  return shots > 0 ? 0 : 1;
}

}  // namespace gh::app
