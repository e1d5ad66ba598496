// Random play, aimed the way a child aims: at what moves and at where it could go.
#include "engine/playtest/monkey.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <set>

#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/screen.h"
#include "engine/components/sprite_renderer.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/input/pointer_handlers.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scenes/scene_manager.h"

namespace gh::playtest {
namespace {

// What there is to aim at now, in screen pixels.
struct Aims {
  std::vector<Vec2> draggables;  // nodes with an enabled drag handler
  std::vector<Vec2> places;      // colliders and images that catch input: drop and brush places
  std::vector<Vec2> buttons;     // live buttons
  std::vector<Vec2> exits;       // live buttons that leave the scene
  std::vector<Vec2> props;       // other pictures, now and then a place too
};

// The upper bounds are exclusive: on a screen 800 wide, x = 799.5 is inside and x = 800 is not.
// Depth is not looked at.
bool onScreen(const Vec3& p, const Vec2& size) { return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y; }

// One matching binding is enough, and the binding's argument plays no part.
bool leaves(const Button& b, const std::vector<std::string>& leaving) {
  for (auto& bind : b.bindings())
    if (std::find(leaving.begin(), leaving.end(), bind.method) != leaving.end()) return true;
  return false;
}

// Takes one snapshot of the scene for one event. A node adds at most one point to each list, its
// own position on screen, but may stand in several lists, for example as draggable and as button.
// Without a main camera nothing can be projected, so the lists stay empty and the caller falls
// back to random points.
Aims aims(World& w, const std::vector<std::string>& leaving) {
  Aims out;
  if (!mainCamera(w)) return out;
  Vec2 size = w.service<Screen>().size();
  w.forEachNode(
      [&](Node& n) {
        bool draggable = false, place = false, button = false, exit = false, prop = false;
        for (auto& c : n.components()) {
          if (auto* b = dynamic_cast<Button*>(c.get())) {
            // Two buttons on one node can set both flags, which puts the node among the exits and
            // the ordinary buttons alike.
            if (b->isInteractable()) (leaves(*b, leaving) ? exit : button) = true;
          } else if (auto* col = dynamic_cast<BoxCollider2D*>(c.get())) {
            place = place || col->isActiveAndEnabled();
          } else if (auto* im = dynamic_cast<Image*>(c.get())) {
            // An image 1000 or more wide is no place, even when it catches input; otherwise its
            // centre would be picked as a target like that of a small one.
            place = place || (im->raycastTarget && im->width < 1000 && im->isActiveAndEnabled());
          } else if (dynamic_cast<SpriteRenderer*>(c.get())) {
            prop = true;
          }
          // Tested apart from the chain above, because a component of one of those classes may
          // implement the drag handler too.
          if (auto* d = dynamic_cast<DragHandler*>(c.get())) {
            (void)d;
            draggable = draggable || c->isActiveAndEnabled();
          }
        }
        if (!(draggable || place || button || exit || prop)) return true;
        Vec3 p = worldToScreenPoint(w, n.position());
        if (!onScreen(p, size)) return true;
        Vec2 q{p.x, p.y};
        if (draggable) out.draggables.push_back(q);
        if (button) out.buttons.push_back(q);
        if (exit) out.exits.push_back(q);
        // A node that is already a place is not listed as a prop as well, and a draggable picture
        // becomes a drop target only through its collider or image.
        if (place) out.places.push_back(q);
        else if (prop && !draggable) out.props.push_back(q);
        return true;
      },
      false);
  return out;
}

template <class T>
const T& pick(Random& rnd, const std::vector<T>& v) {
  // The upper bound of the integer range is exclusive, so the index stays inside the list. The
  // list must not be empty; callers test that first.
  return v[static_cast<size_t>(rnd.range(0, static_cast<int>(v.size())))];
}

}  // namespace

// The last loaded name in `names` wins. With A current and B and C loaded from the list A, B, C,
// the answer is C; with none of the others loaded it is the current scene.
std::string sceneOnTop(const SceneManager& sm, const std::vector<std::string>& names) {
  std::string top = sm.currentSceneName();
  for (auto& s : names)
    if (s != top && sm.isLoaded(s)) top = s;
  return top;
}

// Each event takes aim, plays one gesture, records it, lets some frames pass and then deals with a
// quit or a lack of progress. All choices draw from the one generator, so adding, dropping or
// reordering a draw changes everything that follows for a given seed.
MonkeyResult runMonkey(const std::function<MonkeyGame()>& makeGame, long events, uint64_t seed) {
  MonkeyResult res;
  Random rnd(seed);
  std::set<std::string> visited;
  std::string currentEvent = "start";
  long eventNo = 0;
  std::deque<std::string> recent;  // the last events, for the trace of a failure
  auto remember = [&recent](std::string event) {
    recent.push_back(std::move(event));
    if (recent.size() > 20) recent.pop_front();
  };
  // Registered before the game is made, so an error during the first start is reported as event 0
  // (start). A gesture enters `recent` after it has been played: an error during it is named in
  // `firstFailure` but not in the trace, while an error in the pause afterwards has it as the last
  // trace entry.
  int listener = addLogListener([&](LogLevel level, const std::string& line) {
    if (level != LogLevel::Error) return;
    ++res.failures;
    if (res.firstFailure.empty()) {
      res.firstFailure = "event " + std::to_string(eventNo) + " (" + currentEvent + "): " + line;
      res.trace.assign(recent.begin(), recent.end());
    }
  });
  MonkeyGame g = makeGame();
  std::set<std::string> milestoneNames(g.milestones.begin(), g.milestones.end());
  std::set<std::string> knownScenes(g.scenes.begin(), g.scenes.end());
  std::map<std::string, std::set<std::string>> seenSteps;
  std::string top;
  long lastProgress = 0;  // the event at which a scene last reached a step it had not reached
  // A step is credited to the scene that holds the component, which need not be the one on top.
  // The set drops repeats, so `steps` keeps the order of first calls, and each new step also
  // restarts the wait for being stuck.
  setMethodCallObserver([&](const Component& c, std::string_view method) {
    Node* n = c.node();
    if (!n || !n->scene()) return;
    const std::string& scene = n->scene()->name();
    if (!knownScenes.count(scene)) return;  // the survivors (sound manager, adverts)
    std::string name = c.classInfo().name + "." + std::string(method);
    if (!seenSteps[scene].insert(name).second) return;
    lastProgress = eventNo;
    auto& st = res.scenes[scene];
    st.steps.push_back(name);
    if (milestoneNames.count(std::string(method))) st.milestones.push_back(name);
  });

  std::string lastScene;
  // Returns false as soon as the game asks to quit; that last frame is not counted and `top` keeps
  // its earlier value. It works on `g` by reference, so it goes on working after a relaunch has
  // replaced the game.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      g.frame();
      if (g.quitRequested()) return false;
      top = sceneOnTop(g.world->service<SceneManager>(), g.scenes);
      if (!top.empty()) ++res.scenes[top].frames;
    }
    return true;
  };
  for (eventNo = 1; eventNo <= events; ++eventNo) {
    // Fetched anew for each event, since a relaunch puts another world into `g`.
    World& w = *g.world;
    auto& input = w.service<InputState>();
    Vec2 size = w.service<Screen>().size();
    // Braces evaluate their entries from left to right, so x is drawn before y and a seed gives
    // the same points whatever the compiler.
    auto randomPoint = [&] { return Vec2{rnd.range(0.0f, size.x - 1), rnd.range(0.0f, size.y - 1)}; };
    Aims a = aims(w, g.leaving);
    // With places and props both present, about 70% of the picks are places, 24% props (80% of the
    // remaining 30%) and 6% random points.
    auto place = [&] {
      if (!a.places.empty() && rnd.range(0, 10) < 7) return pick(rnd, a.places);
      if (!a.props.empty() && rnd.range(0, 10) < 8) return pick(rnd, a.props);
      return randomPoint();
    };
    auto press = [&] {
      // Exits are taken one time in 50 while other buttons exist, but at once when they are the
      // only live buttons, as the scene may offer no other way on.
      if (!a.exits.empty() && (a.buttons.empty() || rnd.range(0, 50) == 0)) return pick(rnd, a.exits);
      if (!a.buttons.empty() && rnd.range(0, 10) < 8) return pick(rnd, a.buttons);
      if (!a.places.empty() && rnd.range(0, 2)) return pick(rnd, a.places);
      return randomPoint();
    };
    // Where there is something to drag, a child mostly drags it; buttons (one of which leaves
    // the room) get a smaller share there than on a menu.
    int kind = rnd.range(0, 1000);
    // Two thirds of the taps become drags when something can be dragged: drags rise from 56% to
    // about 75% of the events and taps fall from 29% to about 10%.
    if (!a.draggables.empty() && kind >= 560 && kind < 850 && rnd.range(0, 3) > 0) kind = rnd.range(0, 560);
    bool alive = true;
    auto drag = [&](Vec2 from, Vec2 to, bool scrub) {
      input.pressFinger(0, from);
      int steps = rnd.range(8, 40);
      for (int i = 1; i <= steps && alive; ++i) {
        // The frame runs before the move, so the game sees the finger down at the start point
        // before it travels. The last step lands on `to`.
        alive = frames(1);
        input.moveFinger(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      }
      // Scrubbing back and forth over the place, as a child brushes dust or paints a wall.
      // Sometimes small rubs about one spot, sometimes wide sweeps (a wall to paint).
      int scrubs = scrub ? rnd.range(10, 90) : 0;
      float reach = rnd.range(0, 3) == 0 ? 260.0f : 40.0f;
      for (int i = 0; i < scrubs && alive; ++i) {
        alive = frames(1);
        input.moveFinger(0, to + Vec2{rnd.range(-reach, reach), rnd.range(-0.75f * reach, 0.75f * reach)});
      }
      input.releaseFinger(0, to);
    };
    // Each branch below fills this text before it is remembered; snprintf cuts it off at the
    // buffer's size.
    char what[96];
    auto tap = [&](Vec2 p) {
      currentEvent = "tap";
      std::snprintf(what, sizeof what, "tap %.0f,%.0f", p.x, p.y);
      input.pressFinger(0, p);
      alive = frames(1);
      input.releaseFinger(0, p);
    };
    // Without draggables these draws fall through to the tap branch, which then takes 85% of the
    // events.
    if (kind < 560 && !a.draggables.empty()) {
      currentEvent = "drag a thing";
      Vec2 from = pick(rnd, a.draggables), to = place();
      bool scrub = rnd.range(0, 2) == 0;
      std::snprintf(what, sizeof what, "drag %.0f,%.0f to %.0f,%.0f%s", from.x, from.y, to.x, to.y, scrub ? " scrub" : "");
      drag(from, to, scrub);
    } else if (kind < 850) {
      tap(press());
    } else if (kind < 900) {
      currentEvent = "drag";
      Vec2 from = press(), to = randomPoint();
      std::snprintf(what, sizeof what, "drag %.0f,%.0f to %.0f,%.0f", from.x, from.y, to.x, to.y);
      drag(from, to, false);
    } else if (kind < 935) {
      currentEvent = "long press";
      Vec2 p = press();
      int hold = rnd.range(30, 120);
      std::snprintf(what, sizeof what, "long press %.0f,%.0f %d frames", p.x, p.y, hold);
      input.pressFinger(0, p);
      alive = frames(hold);
      input.releaseFinger(0, p);
    } else if (kind < 960) {
      currentEvent = "pinch";
      Vec2 c = randomPoint();
      float d0 = rnd.range(80.0f, 300.0f), d1 = rnd.range(80.0f, 500.0f);
      std::snprintf(what, sizeof what, "pinch at %.0f,%.0f %.0f to %.0f", c.x, c.y, d0, d1);
      input.pressFinger(0, c - Vec2{d0 / 2, 0});
      input.pressFinger(1, c + Vec2{d0 / 2, 0});
      for (int i = 1; i <= 20 && alive; ++i) {
        alive = frames(1);
        // The spacing runs evenly from d0 to d1: from 100 to 300, it is 200 at step 10.
        float d = d0 + (d1 - d0) * static_cast<float>(i) / 20.0f;
        input.moveFinger(0, c - Vec2{d / 2, 0});
        input.moveFinger(1, c + Vec2{d / 2, 0});
      }
      input.releaseFinger(1);
      input.releaseFinger(0);
    } else if (kind < 990) {
      currentEvent = "wheel";
      Vec2 p = randomPoint();
      float turn = static_cast<float>(rnd.range(-3, 4));
      std::snprintf(what, sizeof what, "wheel %.0f at %.0f,%.0f", turn, p.x, p.y);
      input.moveMouse(p);
      input.scrollWheel(turn);
    } else if (a.draggables.empty() || rnd.range(0, 4) == 0) {
      currentEvent = "back key";
      std::snprintf(what, sizeof what, "back key");
      input.tapKey(Key::Back);
    } else {
      tap(pick(rnd, a.draggables));
    }
    remember("event " + std::to_string(eventNo) + " in \"" + top + "\": " + what);
    // Game time between events, as a child pauses to look.
    if (alive) alive = frames(rnd.range(2, 45));
    if (g.afterEvent) g.afterEvent(eventNo);
    if (!alive) {
      currentEvent = "relaunch";
      ++res.relaunches;
      // The event is over once the game is replaced: `lastScene` stays as it was, so coming back
      // to the same scene after a relaunch is not a new visit.
      g = makeGame();
      continue;
    }
    if (!top.empty()) visited.insert(top);
    if (top != lastScene && !top.empty()) ++res.scenes[top].visits;
    lastScene = top;
    // No new step anywhere for long (a chore the monkey cannot finish, a scene with no way
    // out): go to the scene seen least so far, as a child who gives up and picks another room.
    // An empty world (the last scene was taken away) counts as stuck at once.
    if ((top.empty() || eventNo - lastProgress > 3000) && !g.scenes.empty()) {
      currentEvent = "scene change";
      std::string least = pick(rnd, g.scenes);
      // The comparison is strict, so a random pick that already has the fewest frames stays, which
      // varies the choice among ties. Looking a scene up here also creates its entry, so scenes
      // never seen get a report line with zeros.
      for (auto& s : g.scenes)
        if (res.scenes[s].frames < res.scenes[least].frames) least = s;
      remember("event " + std::to_string(eventNo) + ": load \"" + least + "\" (no new step for long)");
      g.world->service<SceneManager>().loadScene(least);
      alive = frames(2);
      // Gives the chosen scene its own 3000 events before it too counts as stuck.
      lastProgress = eventNo;
      if (!alive) {
        ++res.relaunches;
        g = makeGame();
      }
    }
  }
  // The observer and the log listener refer to locals of this function, so both must be gone
  // before it returns.
  setMethodCallObserver({});
  res.events = events;
  res.scenesVisited = static_cast<int>(visited.size());
  removeLogListener(listener);
  return res;
}

std::vector<std::string> monkeyReport(const MonkeyResult& r) {
  std::vector<std::string> out;
  // The map is sorted by scene name, so the lines do not follow the order of play.
  for (auto& [name, st] : r.scenes) {
    std::string line = "monkey: scene \"" + name + "\" frames " + std::to_string(st.frames) + " visits " +
                       std::to_string(st.visits) + " steps " + std::to_string(st.steps.size());
    if (!st.steps.empty()) line += " deepest " + st.steps.back();
    for (auto& m : st.milestones) line += " reached " + m;
    out.push_back(line);
  }
  return out;
}

}  // namespace gh::playtest
