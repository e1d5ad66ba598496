// glimmerhall: the game's program. Without options it opens the window and plays; the
// headless modes run playtest scripts, the monkey, the benchmark tour and the demo.
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include "app/host.h"
#include "app/monkey_aims.h"
#include "app/options.h"
#include "app/process_stats.h"
#include "app/script_env.h"
#include "app/tours.h"
#include "app/web_probe.h"
#include "app/window_bench.h"
#include "app/window_check.h"
#include "engine/audio/recording_mixer.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/prefs.h"
#include "engine/playtest/monkey.h"
#include "engine/playtest/runner.h"
#include "engine/scenes/scene_manager.h"
#include "game/state/game_state.h"

using namespace gh;

#if defined(__EMSCRIPTEN__)
// The page learns of each frame: the scene shown when it changes (the menu's full-screen
// button), and how long the game worked on the frame (the browser bench).
EM_JS(void, gh_web_frame_shown, (const char* changedScene, double workMs), {
  const g = Module['glimmerhall'];
  if (g && g.frameShown) g.frameShown(changedScene ? UTF8ToString(changedScene) : null, workMs);
});

#endif

namespace {

// The data folder of this run, settled once by main() before any host is made.
struct DataPlan {
  std::filesystem::path dir;
  bool readOnly = false;
  std::filesystem::path scratch;  // a temporary folder standing in for none; removed at the end
};
DataPlan& dataPlan() {
  static DataPlan plan;
  return plan;
}

void say(const std::string& line) { std::fprintf(stderr, "glimmerhall: %s\n", line.c_str()); }

// A folder of this run's own under the temporary folder, for a run that can save nowhere.
std::filesystem::path scratchFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string tmpl = (base / "glimmerhall-unsaved-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return {};
  return tmpl;
}

// Settles where this run keeps its data, and says so whenever it is not the usual place or
// cannot be written. Returns false (with the line already printed) when the run must end: a
// --data-dir that cannot be made or is not a folder (the command line is wrong).
bool settleDataFolder(const app::Options& o) {
  DataPlan& plan = dataPlan();
  if (!o.dataDir.empty()) {
    plan.dir = o.dataDir;
    DataFolderState st = prepareDataFolder(plan.dir);
    if (st.access == DataFolderAccess::Unusable) {
      say("cannot use the data folder \"" + plan.dir.string() + "\": " + st.reason);
      return false;
    }
    if (st.access == DataFolderAccess::ReadOnly) {
      plan.readOnly = true;
      say("the data folder \"" + plan.dir.string() + "\" cannot be written (" + st.reason +
          "): the game plays with what it holds, and nothing is saved this time");
    }
    return true;
  }
  DataFolderChoice choice = chooseDataFolder("Glimmerhall", "Glimmerhall");
  for (auto& note : choice.notes)
    say(note + (choice.folder.empty() ? std::string() : "; progress is kept in \"" + choice.folder.string() + "\""));
  DataFolderState st;
  if (!choice.folder.empty()) st = prepareDataFolder(choice.folder);
  if (st.access == DataFolderAccess::Writable) {
    plan.dir = choice.folder;
    return true;
  }
  if (st.access == DataFolderAccess::ReadOnly) {
    plan.dir = choice.folder;
    plan.readOnly = true;
    say("the data folder \"" + plan.dir.string() + "\" cannot be written (" + st.reason +
        "): the game plays with what it holds, and nothing is saved this time");
    return true;
  }
  // Nowhere to keep anything: play on a scratch folder that goes at the end.
  plan.scratch = scratchFolder();
  plan.dir = plan.scratch;
  if (!choice.folder.empty())
    say("cannot make the data folder \"" + choice.folder.string() + "\" (" + st.reason +
        "): the game plays, and nothing is saved this time");
  else
    say("there is no folder to keep progress in: the game plays, and nothing is saved this time");
  if (plan.dir.empty()) plan.readOnly = true;
  return true;
}

// Runs without a window keep the log off the terminal, but trouble with the player's stored
// preferences (a damaged file kept aside, a value of the wrong type) and with the game's own
// data (missing scenes) is always shown.
void showPreferenceWarnings() {
  addLogListener([](LogLevel level, const std::string& line) {
    if (level != LogLevel::Info && (line.rfind("preferences: ", 0) == 0 || line.rfind("game data: ", 0) == 0))
      std::fprintf(stderr, "glimmerhall: %s\n", line.c_str());
  });
}

app::HostConfig configOf(const app::Options& o) {
  app::HostConfig c;
  c.dataDir = o.dataDir.empty() ? dataPlan().dir : std::filesystem::path(o.dataDir);
  c.readOnly = o.dataDir.empty() || o.dataDir == dataPlan().dir.string() ? dataPlan().readOnly : false;
  c.seed = o.seed;
  c.adsOffline = o.ads == "offline";
  return c;
}

std::unique_ptr<app::Host> headlessHost(const app::Options& o) {
  auto backend = std::make_unique<HeadlessBackend>();
  return std::make_unique<app::Host>(configOf(o), std::move(backend));
}

int runScript(const app::Options& o) {
  setLogToStderr(o.verbose);
  showPreferenceWarnings();
  auto host = headlessHost(o);
  host->start();
  return playtest::runScriptFile(o.script, app::scriptEnvironment(*host));
}

int runMonkey(const app::Options& o) {
  setLogToStderr(o.verbose);
  showPreferenceWarnings();
  std::unique_ptr<app::Host> host;
  auto make = [&]() {
    host.reset();
    host = headlessHost(o);
    host->start(o.scene.empty() ? "Main Menu" : o.scene);
    playtest::MonkeyGame g;
    g.world = &host->world();
    g.frame = [&] { host->frame(false); };
    g.quitRequested = [&] { return host->quitRequested(); };
    g.scenes = host->availableScenes();
    // The decoration panel in use and the completion panel: how deep a room was played.
    g.milestones = {"OnSelectedCategory", "CompletionPanel"};
    g.leaving = {"BackToMap"};
    World* world = &host->world();
    g.targets = [world] { return app::colourByNumberTargets(*world); };
    return g;
  };
  // Colour-by-number pictures finished (every cell coloured), counted when it happens.
  long picturesFinished = 0, firstFinishedAt = 0;
  bool wasFinished = false;
  // Memory once the game has settled in (scenes, pictures and sounds loaded), and at the end.
  double startMb = 0;
  long settled = std::max(1L, std::min(1000L, o.monkeyEvents / 10));
  auto makeAndMeasure = [&]() {
    auto g = make();
    World* world = g.world;
    wasFinished = false;
    g.afterEvent = [&, settled, world](long e) {
      if (e == settled) startMb = app::residentMb();
      bool finished = app::colourByNumberFinished(*world);
      if (finished && !wasFinished && ++picturesFinished == 1) firstFinishedAt = e;
      wasFinished = finished;
    };
    return g;
  };
  auto res = playtest::runMonkey(makeAndMeasure, o.monkeyEvents, o.seed);
  std::printf("monkey: resident_mb start %.1f end %.1f\n", startMb, app::residentMb());
  std::printf("monkey: colour by number: %ld pictures finished", picturesFinished);
  if (picturesFinished > 0) std::printf(" (the first at event %ld)", firstFinishedAt);
  std::printf("\n");
  for (auto& line : playtest::monkeyReport(res)) std::printf("%s\n", line.c_str());
  std::printf("monkey: %d relaunches\n", res.relaunches);
  if (res.failures == 0) {
    std::printf("monkey: %ld events, %d scenes visited, 0 failures\n", res.events, res.scenesVisited);
    return 0;
  }
  std::printf("monkey: seed %llu failed at %s\n", static_cast<unsigned long long>(o.seed), res.firstFailure.c_str());
  for (auto& e : res.trace) std::printf("monkey: trace %s\n", e.c_str());
  std::printf("monkey: replay with --headless --data-dir \"$(mktemp -d)\" --monkey %ld --seed %llu%s%s\n",
              res.events, static_cast<unsigned long long>(o.seed), o.scene.empty() ? "" : " --scene ",
              o.scene.c_str());
  std::printf("monkey: %ld events, %d scenes visited, %d failures\n", res.events, res.scenesVisited, res.failures);
  return 1;
}

#if defined(__EMSCRIPTEN__)
struct WebLoop {
  std::unique_ptr<app::Host> host;
  std::string scene;
  bool quitLogged = false;
};

// One frame per display refresh: the browser calls this from requestAnimationFrame, which
// also paces the loop (there is no pacer sleep on the web).
void webFrame(void* arg) {
  auto& loop = *static_cast<WebLoop*>(arg);
  const double start = emscripten_get_now();
  // A web page has no quit: the back key on the menu, which quits on the desktop, does nothing.
  if (!loop.host->frame(true) && !loop.quitLogged) {
    loop.quitLogged = true;
    logInfo("web: the game asked to quit; a page stays open until its tab closes");
  }
  const double work = emscripten_get_now() - start;
  std::string scene = loop.host->scenes().currentSceneName();
  const bool changed = scene != loop.scene;
  if (changed) loop.scene = scene;
  gh_web_frame_shown(changed ? loop.scene.c_str() : nullptr, work);
}
#endif

int runWindow(const app::Options& o) {
  auto backend = std::make_unique<SdlBackend>();
  std::string error;
  WindowSettings ws;
  ws.renderer = o.renderer;
  if (!backend->open("Glimmerhall", error, ws)) {
    std::fprintf(stderr, "glimmerhall: cannot open a window (%s)\n", error.c_str());
    return 2;
  }
#if defined(__EMSCRIPTEN__)
  // The loop outlives main(): the browser drives it, so the host is never destroyed.
  // (No worker threads in the browser build: snapshots are encoded within the frame.)
  auto* loop = new WebLoop;
  loop->host = std::make_unique<app::Host>(configOf(o), std::move(backend));
  loop->host->start();
  app::setWebProbeHost(loop->host.get());
  emscripten_set_main_loop_arg(webFrame, loop, 0, 1);
  return 0;
#else
  app::HostConfig config = configOf(o);
  config.backgroundFrames = 0;  // snapshots are encoded away from the frames
  app::Host host(config, std::move(backend));
  host.start();
  while (host.frame(true)) {
  }
  return 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // A scene's pictures are blocks of megabytes. Mapped on their own, they go back to the
  // system as soon as the scene lets go of them; left to the heap (glibc raises its threshold
  // after the first such block is freed) they would keep the memory of the largest room.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  app::Options o;
  std::string error;
  if (!app::parseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "glimmerhall: %s\n", error.c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(app::usageText(), stdout);
    return 0;
  }
  bool headlessMode = o.headless || !o.script.empty() || o.monkeyEvents >= 0 || o.bench || !o.demoDir.empty();
  // A normal run prints only warnings and errors; --verbose prints the rest too, in every mode.
  setStderrLevel(o.verbose ? LogLevel::Info : LogLevel::Warning);
  // The data folder is settled before any window opens. A --data-dir that cannot be made ends
  // the run with the folder and the reason; a folder that cannot be written is played from
  // without saving. The bench tour and the window check make folders of their own.
  if (!o.bench && o.windowCheckEvents < 0 && !settleDataFolder(o)) return 2;
  struct ScratchGoes {
    ~ScratchGoes() {
      std::error_code ec;
      if (!dataPlan().scratch.empty()) std::filesystem::remove_all(dataPlan().scratch, ec);
    }
  } scratchGoes;
  if (o.windowBench) return app::runWindowBench(o);
  if (o.windowCheckEvents >= 0) return app::runWindowCheck(o);
  if (!o.script.empty()) return runScript(o);
  if (o.monkeyEvents >= 0) return runMonkey(o);
  if (o.bench) {
    setLogToStderr(o.verbose);
    app::BenchSetup bench;
    bench.makeHost = [&o](const std::filesystem::path& dataDir) {
      app::Options fresh = o;
      fresh.dataDir = dataDir;
      // As in the window, snapshots are encoded on a worker thread, followed up two frames
      // later whatever the machine's speed, so that the tour plays the same every time.
      app::HostConfig config = configOf(fresh);
      config.backgroundFrames = 2;
      return std::make_unique<app::Host>(config, std::make_unique<HeadlessBackend>());
    };
    bench.framesPerScene = o.benchFrames;
    return app::runBench(bench);
  }
  if (!o.demoDir.empty()) {
    auto host = headlessHost(o);
    host->start();
    return app::runDemo(*host, o.demoDir);
  }
  if (headlessMode) {
    // Plain --headless: play on the fixed clock until the game quits (or for a minute).
    auto host = headlessHost(o);
    host->start();
    for (int f = 0; f < 3600 && host->frame(false); ++f) {
    }
    return 0;
  }
  return runWindow(o);
}
