// Random play.
#include "engine/playtest/monkey.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/components/camera.h"
#include "engine/components/screen.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/scenes/scene_manager.h"

namespace gh::playtest {
namespace {

std::vector<Vec2> targets(World& w) {
  // Screen points of things a child would poke at: buttons and images that catch input.
  std::vector<Vec2> out;
  if (!mainCamera(w)) return out;
  auto& screen = w.service<Screen>();
  w.forEachNode(
      [&](Node& n) {
        bool interesting = false;
        if (auto* b = n.getComponent<Button>()) interesting = b->isInteractable();
        else if (auto* im = n.getComponent<Image>()) interesting = im->raycastTarget && im->width < 1000;
        if (interesting) {
          Vec3 p = worldToScreenPoint(w, n.position());
          if (p.x >= 0 && p.y >= 0 && p.x < screen.width() && p.y < screen.height()) out.push_back({p.x, p.y});
        }
        return true;
      },
      false);
  return out;
}

}  // namespace

MonkeyResult runMonkey(const std::function<MonkeyGame()>& makeGame, long events, uint64_t seed) {
  MonkeyResult res;
  Random rnd(seed);
  std::set<std::string> visited;
  std::string currentEvent = "start";
  long eventNo = 0;
  int listener = addLogListener([&](LogLevel level, const std::string& line) {
    if (level != LogLevel::Error) return;
    ++res.failures;
    if (res.firstFailure.empty()) res.firstFailure = "event " + std::to_string(eventNo) + " (" + currentEvent + "): " + line;
  });
  MonkeyGame g = makeGame();
  std::string lastScene;
  long sameSceneEvents = 0;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      g.frame();
      if (g.quitRequested()) return false;
    }
    return true;
  };
  for (eventNo = 1; eventNo <= events; ++eventNo) {
    World& w = *g.world;
    auto& input = w.service<InputState>();
    auto& screen = w.service<Screen>();
    Vec2 size = screen.size();
    auto randomPoint = [&] { return Vec2{rnd.range(0.0f, size.x - 1), rnd.range(0.0f, size.y - 1)}; };
    auto aimed = [&] {
      auto t = targets(w);
      if (t.empty() || rnd.range(0, 10) < 3) return randomPoint();
      return t[static_cast<size_t>(rnd.range(0, static_cast<int>(t.size())))];
    };
    int kind = rnd.range(0, 100);
    bool alive = true;
    if (kind < 55) {
      currentEvent = "tap";
      Vec2 p = aimed();
      input.pressFinger(0, p);
      alive = frames(1);
      input.releaseFinger(0, p);
    } else if (kind < 80) {
      currentEvent = "drag";
      Vec2 a = aimed(), b = rnd.range(0, 2) ? aimed() : randomPoint();
      input.pressFinger(0, a);
      int steps = rnd.range(5, 40);
      for (int i = 1; i <= steps && alive; ++i) {
        alive = frames(1);
        input.moveFinger(0, a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
      }
      input.releaseFinger(0, b);
    } else if (kind < 87) {
      currentEvent = "long press";
      Vec2 p = aimed();
      input.pressFinger(0, p);
      alive = frames(rnd.range(40, 120));
      input.releaseFinger(0, p);
    } else if (kind < 91) {
      currentEvent = "pinch";
      Vec2 c = randomPoint();
      float d0 = rnd.range(80.0f, 300.0f), d1 = rnd.range(80.0f, 500.0f);
      input.pressFinger(0, c - Vec2{d0 / 2, 0});
      input.pressFinger(1, c + Vec2{d0 / 2, 0});
      for (int i = 1; i <= 20 && alive; ++i) {
        alive = frames(1);
        float d = d0 + (d1 - d0) * static_cast<float>(i) / 20.0f;
        input.moveFinger(0, c - Vec2{d / 2, 0});
        input.moveFinger(1, c + Vec2{d / 2, 0});
      }
      input.releaseFinger(1);
      input.releaseFinger(0);
    } else if (kind < 95) {
      currentEvent = "wheel";
      input.moveMouse(randomPoint());
      input.scrollWheel(static_cast<float>(rnd.range(-3, 4)));
    } else {
      currentEvent = "back key";
      input.tapKey(Key::Back);
    }
    // Game time between events, as a child pauses to look.
    if (alive) alive = frames(rnd.range(2, 60));
    if (!alive) {
      currentEvent = "relaunch";
      g = makeGame();
      continue;
    }
    auto& sm = g.world->service<SceneManager>();
    std::string scene = sm.currentSceneName();
    if (!scene.empty()) visited.insert(scene);
    if (scene == lastScene) ++sameSceneEvents;
    else sameSceneEvents = 0;
    lastScene = scene;
    // Stuck in one place for long (a scene with no way out yet): go elsewhere.
    if (sameSceneEvents > 400 && !g.scenes.empty()) {
      currentEvent = "scene change";
      sm.loadScene(g.scenes[static_cast<size_t>(rnd.range(0, static_cast<int>(g.scenes.size())))]);
      frames(2);
      sameSceneEvents = 0;
    }
  }
  res.events = events;
  res.scenesVisited = static_cast<int>(visited.size());
  removeLogListener(listener);
  return res;
}

}  // namespace gh::playtest
