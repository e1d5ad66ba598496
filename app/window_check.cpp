// The window's drawing check: the monkey plays the game in a real window on SDL's software
// renderer, which redraws only what changed; every k-th frame the window must show what the
// same draw list drawn whole gives.
#include "app/window_check.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <functional>
#include <string>

#include "app/host.h"
#include "app/monkey_aims.h"
#include "app/options.h"
#include "engine/backends/sdl/offscreen.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/components/draw_list.h"
#include "engine/core/log.h"
#include "engine/gfx/image_codec.h"
#include "engine/playtest/monkey.h"
#include "engine/scenes/scene_manager.h"

namespace gh::app {
namespace {

// Rounding: a blend rounded one way or the other, an edge a pixel this side or that.
constexpr int kRoundingLevels = 24;
// Mismatches written out before the run gives up (a fault usually shows again and again).
constexpr int kMaxMismatches = 8;

struct Box {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // window pixels, y down, inclusive
  bool empty() const { return x1 < x0; }
  void add(int x, int y) {
    if (empty()) {
      x0 = x1 = x;
      y0 = y1 = y;
      return;
    }
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
};

struct Comparison {
  long off = 0;  // pixels off beyond rounding
  int worst = 0;
  Box box;
  std::vector<uint8_t> offMask;  // per pixel of the pictures (rows bottom up): off or not
};

int channelDistance(Color32 p, Color32 q) {
  return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
}

// Pixels of the window further than rounding from every whole-redraw pixel around them.
Comparison compare(const Texture& shown, const Texture& whole) {
  Comparison c;
  const int w = shown.width, h = shown.height;
  c.offMask.assign(shown.pixels.size(), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      const Color32 p = shown.pixels[i];
      if (channelDistance(p, whole.pixels[i]) <= kRoundingLevels) continue;
      int best = 255;
      for (int dy = -1; dy <= 1 && best > kRoundingLevels; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          best = std::min(best, channelDistance(p, whole.pixels[static_cast<size_t>(ny) * w + nx]));
        }
      if (best <= kRoundingLevels) continue;
      ++c.off;
      c.worst = std::max(c.worst, best);
      c.offMask[i] = 1;
      c.box.add(x, h - 1 - y);
    }
  return c;
}

std::string fileSafe(std::string s) {
  for (char& ch : s)
    if (ch == ' ' || ch == '/' || ch == '(' || ch == ')') ch = '_';
  return s;
}

// The real window on a fixed clock: the game steps 1/60 s a frame whatever the drawing
// costs, so that a run plays the same for its seed; after the window has shown a frame the
// check compares it with the whole redraw.
class CheckedWindow : public Backend {
 public:
  struct Settings {
    int everyFrames = 1;
    long fromFrame = 0;  // frames before it are not compared (a replay looking at one moment)
    SoftwareDrawing reference = SoftwareDrawing::Fast;
    std::filesystem::path outDir;
    std::filesystem::path shotsDir;  // a window shot of each scene visited, when not empty
    // A second drawer draws every frame whole, keeping what it made before (resampled copies,
    // steady layers): at a mismatch it tells whether the fault lies in what the drawer keeps
    // (it then shows what the window shows) or in the redraw of changed rectangles and the
    // skipped frames (it then shows what the fresh drawing shows).
    bool history = false;
  };
  struct Totals {
    long frames = 0, comparisons = 0, mismatches = 0;
    std::map<std::string, long> comparedIn;  // comparisons per scene
  };

  CheckedWindow(std::unique_ptr<SdlBackend> window, const Settings& settings, Totals& totals)
      : window_(std::move(window)), settings_(settings), totals_(totals) {}

  /// What the player looks at, for the reports (set by the check as the game goes).
  std::function<std::string()> sceneName;
  std::function<long()> eventNumber;
  bool failed() const { return totals_.mismatches >= kMaxMismatches; }

  bool pumpEvents(World& world) override { return window_->pumpEvents(world); }
  float frameSeconds() override { return 1.0f / 60; }
  float realSeconds() override { return 1.0f / 60; }
  void present(World& world, const DrawList& list) override {
    const long drawnBefore = window_->picturesDrawn();
    window_->present(world, list);
    drewThisFrame_ = window_->picturesDrawn() != drawnBefore;
    ++totals_.frames;
    if (settings_.history) {
      const TargetRect vp = window_->viewport();
      keptValid_ = historyDrawer_.render(list, vp.w, vp.h, kept_);
    }
    if (totals_.frames >= settings_.fromFrame && totals_.frames % settings_.everyFrames == 0) check(list);
  }
  bool capture(const DrawList& list, int w, int h, Texture& out) override { return window_->capture(list, w, h, out); }
  bool prepareCapture(const DrawList& list, int w, int h) override { return window_->prepareCapture(list, w, h); }
  bool takePreparedCapture(int w, int h, Texture& out) override { return window_->takePreparedCapture(w, h, out); }
  std::shared_ptr<Mixer> mixer() override { return window_->mixer(); }
  bool headless() const override { return false; }

 private:
  void check(const DrawList& list) {
    if (!window_->readWindow(shown_)) return;
    const TargetRect vp = window_->viewport();
    // A drawer of its own for each picture: nothing it drew before (copies, steady layers,
    // the last frame's rectangles) goes into the reference.
    if (!renderOffscreen(list, vp.w, vp.h, picture_, settings_.reference)) return;
    whole_ = letterboxed(picture_, vp, shown_.width, shown_.height);
    const int w = shown_.width, h = shown_.height;
    ++totals_.comparisons;
    const std::string scene = sceneName ? sceneName() : std::string();
    ++totals_.comparedIn[scene];
    if (!settings_.shotsDir.empty() && scene != shotScene_ && ++framesInShotScene_ >= 60 / settings_.everyFrames + 1) {
      // A moment into each scene: what the window shows, to look at.
      shotScene_ = scene;
      framesInShotScene_ = 0;
      std::error_code ec;
      std::filesystem::create_directories(settings_.shotsDir, ec);
      savePng(shown_, settings_.shotsDir / (fileSafe(scene) + "-frame" + std::to_string(totals_.frames) + ".png"));
    }
    Comparison c = compare(shown_, whole_);
    // A few pixels may land on the other side of rounding (a blend of two layers composed
    // apart); a stale or missing picture shows as more.
    const long allowed = std::max<long>(4, static_cast<long>(shown_.pixels.size() / 100000));
    if (c.off <= allowed) return;
    ++totals_.mismatches;
    const std::string base = "mismatch" + std::to_string(totals_.mismatches) + "-" + fileSafe(scene) + "-frame" +
                             std::to_string(totals_.frames);
    std::error_code ec;
    std::filesystem::create_directories(settings_.outDir, ec);
    savePng(shown_, settings_.outDir / (base + "-window.png"));
    savePng(whole_, settings_.outDir / (base + "-whole.png"));
    // The pixels off in red over the whole redraw, dimmed.
    Texture diff = whole_;
    for (size_t i = 0; i < diff.pixels.size(); ++i) {
      const Color32 q = diff.pixels[i];
      diff.pixels[i] = c.offMask[i] ? Color32{255, 0, 0, 255}
                                    : Color32{static_cast<uint8_t>(q.r / 3), static_cast<uint8_t>(q.g / 3),
                                              static_cast<uint8_t>(q.b / 3), 255};
    }
    savePng(diff, settings_.outDir / (base + "-diff.png"));
    if (settings_.history && keptValid_) {
      Texture keptWhole = letterboxed(kept_, vp, w, h);
      savePng(keptWhole, settings_.outDir / (base + "-kept.png"));
      const long keptOff = compare(keptWhole, whole_).off, windowOff = compare(shown_, keptWhole).off;
      std::printf("window-check: the drawer drawing every frame whole with what it kept has %ld pixels off the fresh "
                  "drawing, and the window %ld pixels off it (%s)\n",
                  keptOff, windowOff,
                  keptOff > windowOff ? "what the drawer keeps: copies or steady layers"
                                      : "the redraw of changed rectangles or a skipped frame");
    }
    std::printf("window-check: MISMATCH scene \"%s\" frame %ld event %ld: %ld pixels off (worst by %d levels) in "
                "x %d..%d y %d..%d of the %d x %d window (viewport %d,%d %dx%d), %s; pictures %s-{window,whole,diff}.png\n",
                scene.c_str(), totals_.frames, eventNumber ? eventNumber() : 0L, c.off, c.worst, c.box.x0, c.box.x1,
                c.box.y0, c.box.y1, w, h, vp.x, vp.y, vp.w, vp.h,
                drewThisFrame_ ? "drawn this frame" : "this frame left as unchanged",
                (settings_.outDir / base).string().c_str());
    std::fflush(stdout);
    // The next frame is drawn whole again, so that one fault is reported once.
    window_->redrawWholeNext();
  }

  // A picture of the viewport's size in a w x h window's letterbox (black around it).
  static Texture letterboxed(const Texture& picture, const TargetRect& vp, int w, int h) {
    Texture out(w, h);
    std::fill(out.pixels.begin(), out.pixels.end(), Color32{0, 0, 0, 255});
    for (int r = 0; r < vp.h; ++r) {
      const int row = h - vp.y - vp.h + r;  // rows bottom up in both
      if (row < 0 || row >= h) continue;
      for (int x = 0; x < vp.w; ++x) {
        const int wx = vp.x + x;
        if (wx < 0 || wx >= w) continue;
        out.pixels[static_cast<size_t>(row) * w + wx] = picture.pixels[static_cast<size_t>(r) * vp.w + x];
      }
    }
    return out;
  }

  std::unique_ptr<SdlBackend> window_;
  OffscreenDrawer historyDrawer_;
  Texture kept_;
  bool keptValid_ = false;
  bool drewThisFrame_ = false;  // whether the window drew this frame (or left it as unchanged)
  Settings settings_;
  Totals& totals_;
  Texture shown_, picture_, whole_;
  std::string shotScene_;
  int framesInShotScene_ = 0;
};

}  // namespace

int runWindowCheck(const Options& o) {
  setLogToStderr(o.verbose);
  // The monkey counts errors in the log as failures; the check reports them too.
  CheckedWindow::Settings settings;
  settings.everyFrames = o.checkEvery;
  settings.reference = o.checkExact ? SoftwareDrawing::Exact : SoftwareDrawing::Fast;
  settings.outDir = o.checkOut;
  settings.shotsDir = o.windowShots;
  settings.history = o.checkHistory;
  settings.fromFrame = o.checkFrom;
  CheckedWindow::Totals totals;

  HostConfig config;
  config.dataDir = o.dataDir;
  std::filesystem::path scratch;
  if (config.dataDir.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "glimmerhall-window-check-XXXXXX").string();
    if (mkdtemp(tmpl.data())) scratch = config.dataDir = tmpl;
  }
  struct ScratchGoes {
    std::filesystem::path dir;
    ~ScratchGoes() {
      std::error_code ec;
      if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
  } scratchGoes{scratch};
  config.seed = o.seed;
  config.adsOffline = o.ads == "offline";
  config.backgroundFrames = 0;

  long eventNo = 0;
  std::string openError;
  std::string rendererName;
  std::vector<std::string> tour;  // the scenes the check takes the monkey to in turn
  std::unique_ptr<Host> host;
  CheckedWindow* checked = nullptr;
  bool announced = false;
  // A window and a game, afresh after the game quit (as a player starts it again). Once the
  // check has given up (too many mismatches) the monkey's remaining events go by unplayed.
  auto make = [&]() -> playtest::MonkeyGame {
    playtest::MonkeyGame g;
    if (checked && checked->failed()) {
      g.world = &host->world();
      g.frame = [] {};
      g.quitRequested = [] { return false; };
      return g;
    }
    host.reset();
    checked = nullptr;
    auto window = std::make_unique<SdlBackend>();
    WindowSettings ws;
    ws.width = o.windowWidth;
    ws.height = o.windowHeight;
    ws.renderer = o.renderer == RendererChoice::Automatic ? RendererChoice::Software : o.renderer;
    if (!window->open("Glimmerhall (drawing check)", openError, ws)) return {};
    Texture probe;
    if (!window->readWindow(probe)) {
      openError = "the window's renderer (" + window->rendererName() + ") does not keep its picture; the check needs "
                  "--renderer software";
      return {};
    }
    rendererName = window->rendererName();
    // Every frame drawn, none left for a slow machine, none waiting for the display.
    window->setHalfRateWhenSlow(false);
    window->setPaced(false);
    auto backend = std::make_unique<CheckedWindow>(std::move(window), settings, totals);
    checked = backend.get();
    host = std::make_unique<Host>(config, std::move(backend));
    std::vector<std::string> scenes = host->availableScenes();
    if (tour.empty() && o.scene.empty()) tour = scenes;
    const std::string first = !o.scene.empty() ? o.scene : (tour.empty() ? "Main Menu" : tour.front());
    host->start(first);
    checked->sceneName = [h = host.get(), scenes] { return playtest::sceneOnTop(h->scenes(), scenes); };
    checked->eventNumber = [&eventNo] { return eventNo; };
    g.world = &host->world();
    g.frame = [&] { host->frame(true); };
    g.quitRequested = [&] { return host->quitRequested() || checked->failed(); };
    g.scenes = scenes;
    g.milestones = {"OnSelectedCategory", "CompletionPanel"};
    g.leaving = {"BackToMap"};
    World* world = &host->world();
    g.targets = [world] { return app::colourByNumberTargets(*world); };
    g.longestPause = o.checkPause;
    // Every scene of the build list gets its share of the events, in turn: the monkey plays
    // on from there, through the scene changes its buttons make.
    const long share = tour.empty() ? 0 : std::max(1L, o.windowCheckEvents / static_cast<long>(tour.size()));
    g.afterEvent = [&, share](long e) {
      eventNo = e;
      if (share > 0 && e % share == 0 && e / share < static_cast<long>(tour.size()) && !checked->failed())
        host->scenes().loadScene(tour[static_cast<size_t>(e / share)]);
    };
    if (!announced) {
      announced = true;
      std::printf("window-check: window %d x %d renderer %s, seed %llu, compared every %d frame(s) with the %s "
                  "whole redraw\n",
                  o.windowWidth, o.windowHeight, rendererName.c_str(), static_cast<unsigned long long>(o.seed),
                  o.checkEvery, o.checkExact ? "exact" : "fast");
      std::fflush(stdout);
    }
    return g;
  };
  // The first window is opened before the monkey starts, to say so when there is none.
  std::optional<playtest::MonkeyGame> opened = make();
  if (!opened->world) {
    std::fprintf(stderr, "glimmerhall: cannot check the window (%s)\n", openError.c_str());
    return 2;
  }
  auto res = playtest::runMonkey(
      [&]() {
        if (opened) {
          auto g = std::move(*opened);
          opened.reset();
          return g;
        }
        auto g = make();
        if (!g.world) {
          std::fprintf(stderr, "glimmerhall: cannot open the window again (%s)\n", openError.c_str());
          std::exit(2);
        }
        return g;
      },
      o.windowCheckEvents, o.seed);
  for (auto& [scene, n] : totals.comparedIn)
    std::printf("window-check: scene \"%s\" %ld frames compared\n", scene.c_str(), n);
  std::printf("window-check: %ld events, %ld frames, %ld compared, %ld mismatches, %d relaunches, %d game errors\n",
              res.events, totals.frames, totals.comparisons, totals.mismatches, res.relaunches, res.failures);
  if (res.failures > 0) std::printf("window-check: first game error: %s\n", res.firstFailure.c_str());
  host.reset();
  if (totals.mismatches == 0 && res.failures == 0) return 0;
  std::printf("window-check: replay with --window-check %ld --seed %llu --window-size %dx%d%s%s%s\n",
              o.windowCheckEvents, static_cast<unsigned long long>(o.seed), o.windowWidth, o.windowHeight,
              o.checkEvery == 1 ? "" : (" --check-every " + std::to_string(o.checkEvery)).c_str(),
              o.scene.empty() ? "" : " --scene ", o.scene.c_str());
  return 1;
}

}  // namespace gh::app
