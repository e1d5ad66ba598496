// Window benchmark: scenes in a real window, timed by the wall clock and the process's CPU.
#include "app/window_bench.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <string>

#include "app/host.h"
#include "app/options.h"
#include "app/process_stats.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/core/log.h"
#include "engine/gfx/image_codec.h"
#include "engine/input/input_state.h"
#include "engine/components/screen.h"
#include "engine/scenes/scene_manager.h"

namespace gh::app {
namespace {

// CPU time of every thread of the process, in milliseconds.
double processCpuMs() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(ru.ru_utime) + ms(ru.ru_stime);
}

// Seconds since the first call, which fixes the start, so only differences between two calls are
// used. The steady clock keeps changes of the system time out of them.
double wallSeconds() {
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point start = Clock::now();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

// Returns 2 when the window cannot open and 0 otherwise, also when host.frame() returns false and
// ends the tour early.
int runWindowBench(const Options& o) {
  setLogToStderr(false);
  WindowSettings ws;
  ws.width = o.windowWidth;
  ws.height = o.windowHeight;
  ws.renderer = o.renderer;
  auto backend = std::make_unique<SdlBackend>();
  // Kept because the host takes ownership of the backend below; the bare pointer is for asking the
  // window about its renderer and pictures.
  SdlBackend* window = backend.get();
  std::string error;
  if (!backend->open("Glimmerhall (benchmark)", error, ws)) {
    std::fprintf(stderr, "glimmerhall: cannot open a window (%s)\n", error.c_str());
    return 2;
  }
  HostConfig config;
  // A fresh installation unless a folder is given: the bench must not touch a player's progress.
  config.dataDir = o.dataDir;
  if (config.dataDir.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "glimmerhall-window-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the XXXXXX in tmpl itself, so tmpl must be a writable
    // string.
    if (mkdtemp(tmpl.data())) config.dataDir = tmpl;
  }
  config.seed = o.seed;
  config.adsOffline = o.ads == "offline";
  config.backgroundFrames = 0;
  Host host(config, std::move(backend));
  host.start();
  const std::string renderer = window->rendererName();
  std::printf("window-bench: window %d x %d renderer %s\n", ws.width, ws.height, renderer.c_str());
  constexpr double kSettleSeconds = 2;
  // Each scene left to itself; colour by number also with a finger colouring across it.
  struct Run {
    std::string scene, label;
    bool colouring = false;
  };
  std::vector<Run> runs;
  for (const std::string& name : host.availableScenes()) {
    if (!o.scene.empty() && name != o.scene) continue;
    runs.push_back({name, name});
    if (name == "Pixelart") runs.push_back({name, name + " (colouring)", true});
  }
  for (const Run& run : runs) {
    const std::string& name = run.label;
    host.scenes().loadScene(run.scene);
    // These frames are drawn but not measured, so that loading the scene and its first moments
    // stay out of the figures.
    double until = wallSeconds() + kSettleSeconds;
    while (wallSeconds() < until)
      if (!host.frame(true)) return 0;
    // Starting marks for the differences taken after the loop. cpuMs() covers this thread alone,
    // processCpuMs() all of them.
    const double wall0 = wallSeconds(), cpu0 = processCpuMs(), main0 = cpuMs();
    const long pictures0 = window->picturesDrawn();
    long frames = 0;
    InputState& input = host.world().service<InputState>();
    const Vec2 size = host.world().service<Screen>().size();
    while (wallSeconds() - wall0 < o.windowBenchSeconds) {
      if (run.colouring) {
        // Back and forth over the middle of the picture, a line lower every sweep.
        const double t = wallSeconds() - wall0;
        // across runs from 0 to 1 and back in 2 s: t = 0.5 gives sweep 0.25 and across 0.5, t =
        // 1.5 gives sweep 0.75 and across 0.5 again.
        const double sweep = std::fmod(t, 2.0) / 2.0, across = sweep < 0.5 ? sweep * 2 : 2 - sweep * 2;
        // x swings between 0.3 and 0.7 of the width. y falls by 0.4 of the height in 10 s, 0.08
        // per 2 s sweep, then jumps back to 0.7.
        const Vec2 p{size.x * static_cast<float>(0.3 + 0.4 * across),
                     size.y * static_cast<float>(0.7 - 0.4 * std::fmod(t / 10.0, 1.0))};
        // One press on the first frame, then only moves, so the run is a single stroke until the
        // release after the loop.
        if (frames == 0) input.pressFinger(0, p);
        else input.moveFinger(0, p);
      }
      if (!host.frame(true)) return 0;
      ++frames;
    }
    if (run.colouring) input.releaseFinger(0);
    const double wall = wallSeconds() - wall0, cpu = processCpuMs() - cpu0, mainMs = cpuMs() - main0;
    const std::string shown = host.scenes().currentSceneName();
    const std::string& expected = run.scene;
    const long pictures = window->picturesDrawn() - pictures0;
    // cpu is in milliseconds and wall in seconds, hence the 1e3: 1250 ms over 5 s is a share of
    // 0.25. Several busy threads can take it above 1.
    std::printf("window-bench: scene \"%s\" renderer %s frames %ld fps %.1f pictures_per_s %.1f cpu_ms_per_frame %.2f "
                "cpu_share %.3f main_ms_per_frame %.2f%s\n",
                name.c_str(), renderer.c_str(), frames, static_cast<double>(frames) / wall,
                static_cast<double>(pictures) / wall, cpu / static_cast<double>(frames), cpu / (wall * 1e3),
                mainMs / static_cast<double>(frames),
                shown == expected ? "" : (" (moved on to \"" + shown + "\")").c_str());
    std::fflush(stdout);
    // What the window showed at the end, to look at (software renderer only).
    if (!o.windowShots.empty()) {
      Texture shot;
      // Made from the label, not the scene name, so the two Pixelart runs do not overwrite each
      // other's picture.
      std::string safe = name;
      for (char& c : safe)
        if (c == ' ' || c == '/') c = '_';
      std::error_code ec;
      std::filesystem::create_directories(o.windowShots, ec);
      if (window->readWindow(shot)) savePng(shot, std::filesystem::path(o.windowShots) / (safe + ".png"));
    }
  }
  return 0;
}

}  // namespace gh::app
