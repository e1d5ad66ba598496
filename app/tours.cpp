// Benchmark and demo tours.
#include "app/tours.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/host.h"
#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/screen.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/gfx/image_codec.h"
#include "engine/input/input_state.h"
#include "engine/scenes/scene_manager.h"

namespace gh::app {
namespace {

double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Taps the scene's buttons in turn, with a drag now and then: the scripted input of the tour.
void scriptedInput(World& w, Random& rnd, int frame) {
  if (frame % 45 != 0) return;
  std::vector<Vec2> points;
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
  Vec2 p = points.empty() ? Vec2{rnd.range(0.0f, size.x), rnd.range(0.0f, size.y)}
                          : points[static_cast<size_t>(rnd.range(0, static_cast<int>(points.size())))];
  input.pressFinger(0, p);
  input.releaseFinger(0, p);
}

}  // namespace

int runBench(Host& host, int framesPerScene) {
  auto scenes = host.availableScenes();
  if (scenes.empty()) {
    std::printf("bench: no scenes to tour\n");
  }
  Random rnd(1);
  for (auto& name : scenes) {
    // Back to the map-like calm of a fresh load: the scene loads at the end of a frame.
    host.scenes().loadScene(name);
    double t0 = cpuMs();
    host.frame(false);
    double loadMs = cpuMs() - t0;
    std::printf("bench: load \"%s\" ms %.3f\n", name.c_str(), loadMs);
    std::vector<double> costs;
    costs.reserve(static_cast<size_t>(framesPerScene));
    for (int f = 0; f < framesPerScene; ++f) {
      // Stay in this scene: a tap that loads another is undone at once.
      if (host.scenes().currentSceneName() != name) {
        host.scenes().loadScene(name);
        host.frame(false);
      }
      scriptedInput(host.world(), rnd, f);
      double s = cpuMs();
      host.frame(false);
      host.buildDrawList();
      costs.push_back(cpuMs() - s);
    }
    std::vector<double> sorted = costs;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double c : costs) mean += c;
    mean /= std::max<size_t>(1, costs.size());
    double p99 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, static_cast<size_t>(sorted.size() * 0.99))];
    double mx = sorted.empty() ? 0 : sorted.back();
    std::printf("bench: scene \"%s\" frames %d mean_ms %.3f p99_ms %.3f max_ms %.3f\n", name.c_str(), framesPerScene,
                mean, p99, mx);
  }
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("bench: peak_rss_mb %.1f\n", static_cast<double>(ru.ru_maxrss) / 1024.0);
  return 0;
}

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
        if (moment > 0) scriptedInput(host.world(), rnd, f);
        host.frame(false);
        if (host.scenes().currentSceneName() != name) break;
      }
      Texture shot;
      if (!host.screenshot(shot)) continue;
      std::string safe = name;
      std::replace(safe.begin(), safe.end(), ' ', '_');
      auto file = dir / (safe + "_" + std::to_string(moment) + ".png");
      if (savePng(shot, file).ok) {
        std::printf("demo: wrote %s\n", file.string().c_str());
        ++shots;
      }
      if (host.scenes().currentSceneName() != name) break;
    }
  }
  std::printf("demo: %d screenshots in %s\n", shots, dir.string().c_str());
  return shots > 0 ? 0 : 1;
}

}  // namespace gh::app
