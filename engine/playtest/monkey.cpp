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

// One run: the game, what the monkey has seen so far, and one function per kind of event.
// Every random draw goes through `rnd` in a fixed order, so a seed replays the same run.
class Monkey {
 public:
  Monkey(const std::function<MonkeyGame()>& makeGame, uint64_t seed) : makeGame_(makeGame), rnd_(seed) {}

  MonkeyResult run(long events) {
    int listener = addLogListener([this](LogLevel level, const std::string& line) { onLog(level, line); });
    g_ = makeGame_();
    milestoneNames_.insert(g_.milestones.begin(), g_.milestones.end());
    knownScenes_.insert(g_.scenes.begin(), g_.scenes.end());
    setMethodCallObserver([this](const Component& c, std::string_view method) { onMethodCalled(c, method); });
    for (eventNo_ = 1; eventNo_ <= events; ++eventNo_) {
      playOneEvent();
      remember("event " + std::to_string(eventNo_) + " in \"" + top_ + "\": " + what_);
      // Game time between events, as a child pauses to look.
      if (alive_) alive_ = frames(rnd_.range(2, std::max(3, g_.longestPause)));
      if (g_.afterEvent) g_.afterEvent(eventNo_);
      if (!alive_) {
        currentEvent_ = "relaunch";
        relaunch();
        continue;
      }
      countVisit();
      unstickIfNeeded();
    }
    setMethodCallObserver({});
    res_.events = events;
    res_.scenesVisited = static_cast<int>(visited_.size());
    removeLogListener(listener);
    return res_;
  }

 private:
  // ------------------------------------------------------------ what the monkey watches

  void onLog(LogLevel level, const std::string& line) {
    if (level != LogLevel::Error) return;
    ++res_.failures;
    if (!res_.firstFailure.empty()) return;
    res_.firstFailure = "event " + std::to_string(eventNo_) + " (" + currentEvent_ + "): " + line;
    res_.trace.assign(recent_.begin(), recent_.end());
  }

  // A method called by name for the first time in a scene is a step further into it.
  void onMethodCalled(const Component& c, std::string_view method) {
    Node* n = c.node();
    if (!n || !n->scene()) return;
    const std::string& scene = n->scene()->name();
    if (!knownScenes_.count(scene)) return;  // the survivors (sound manager, adverts)
    std::string name = c.classInfo().name + "." + std::string(method);
    if (!seenSteps_[scene].insert(name).second) return;
    lastProgress_ = eventNo_;
    auto& st = res_.scenes[scene];
    st.steps.push_back(name);
    if (milestoneNames_.count(std::string(method))) st.milestones.push_back(name);
  }

  void remember(std::string event) {
    recent_.push_back(std::move(event));
    if (recent_.size() > 20) recent_.pop_front();
  }

  /// Plays n frames; false once the game has quit.
  bool frames(int n) {
    for (int i = 0; i < n; ++i) {
      g_.frame();
      if (g_.quitRequested()) return false;
      top_ = sceneOnTop(g_.world->service<SceneManager>(), g_.scenes);
      if (!top_.empty()) ++res_.scenes[top_].frames;
    }
    return true;
  }

  void relaunch() {
    ++res_.relaunches;
    g_ = makeGame_();
  }

  void countVisit() {
    if (!top_.empty()) visited_.insert(top_);
    if (top_ != lastScene_ && !top_.empty()) ++res_.scenes[top_].visits;
    lastScene_ = top_;
  }

  // No new step anywhere for long (a chore the monkey cannot finish, a scene with no way
  // out): go to the scene seen least so far, as a child who gives up and picks another room.
  // An empty world (the last scene was taken away) counts as stuck at once.
  void unstickIfNeeded() {
    if (!(top_.empty() || eventNo_ - lastProgress_ > 3000) || g_.scenes.empty()) return;
    currentEvent_ = "scene change";
    std::string least = pick(rnd_, g_.scenes);
    for (auto& s : g_.scenes)
      if (res_.scenes[s].frames < res_.scenes[least].frames) least = s;
    remember("event " + std::to_string(eventNo_) + ": load \"" + least + "\" (no new step for long)");
    g_.world->service<SceneManager>().loadScene(least);
    alive_ = frames(2);
    lastProgress_ = eventNo_;
    if (!alive_) relaunch();
  }

  // ------------------------------------------------------------ where a child aims

  InputState& input() { return g_.world->service<InputState>(); }

  Vec2 randomPoint() {
    Vec2 size = g_.world->service<Screen>().size();
    return Vec2{rnd_.range(0.0f, size.x - 1), rnd_.range(0.0f, size.y - 1)};
  }

  /// Where a dragged thing goes: mostly a place, else a picture, else anywhere.
  Vec2 place() {
    if (!aims_.places.empty() && rnd_.range(0, 10) < 7) return pick(rnd_, aims_.places);
    if (!aims_.props.empty() && rnd_.range(0, 10) < 8) return pick(rnd_, aims_.props);
    return randomPoint();
  }

  /// What a finger presses: mostly a button (one that leaves only now and then).
  Vec2 pressPoint() {
    if (!aims_.exits.empty() && (aims_.buttons.empty() || rnd_.range(0, 50) == 0)) return pick(rnd_, aims_.exits);
    if (!aims_.buttons.empty() && rnd_.range(0, 10) < 8) return pick(rnd_, aims_.buttons);
    if (!aims_.places.empty() && rnd_.range(0, 2)) return pick(rnd_, aims_.places);
    return randomPoint();
  }

  // ------------------------------------------------------------ the events

  void playOneEvent() {
    aims_ = aims(*g_.world, g_.leaving);
    // What the game points out comes first, mostly: a child colouring by number taps the
    // cells of her colour. (No draw is made without targets, so other runs are unchanged.)
    if (g_.targets) {
      std::vector<Vec2> t = g_.targets();
      if (!t.empty() && rnd_.range(0, 10) < 8) {
        alive_ = true;
        tap(pick(rnd_, t));
        return;
      }
    }
    // Where there is something to drag, a child mostly drags it; buttons (one of which leaves
    // the room) get a smaller share there than on a menu.
    int kind = rnd_.range(0, 1000);
    if (!aims_.draggables.empty() && kind >= 560 && kind < 850 && rnd_.range(0, 3) > 0) kind = rnd_.range(0, 560);
    alive_ = true;
    if (kind < 560 && !aims_.draggables.empty()) dragAThing();
    else if (kind < 850) tap(pressPoint());
    else if (kind < 900) dragAnywhere();
    else if (kind < 935) longPress();
    else if (kind < 960) pinch();
    else if (kind < 990) wheel();
    else if (aims_.draggables.empty() || rnd_.range(0, 4) == 0) backKey();
    else tap(pick(rnd_, aims_.draggables));
  }

  void drag(Vec2 from, Vec2 to, bool scrub) {
    input().pressFinger(0, from);
    int steps = rnd_.range(8, 40);
    for (int i = 1; i <= steps && alive_; ++i) {
      alive_ = frames(1);
      input().moveFinger(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    // Scrubbing back and forth over the place, as a child brushes dust or paints a wall.
    // Sometimes small rubs about one spot, sometimes wide sweeps (a wall to paint).
    int scrubs = scrub ? rnd_.range(10, 90) : 0;
    float reach = rnd_.range(0, 3) == 0 ? 260.0f : 40.0f;
    for (int i = 0; i < scrubs && alive_; ++i) {
      alive_ = frames(1);
      input().moveFinger(0, to + Vec2{rnd_.range(-reach, reach), rnd_.range(-0.75f * reach, 0.75f * reach)});
    }
    input().releaseFinger(0, to);
  }

  void dragAThing() {
    currentEvent_ = "drag a thing";
    Vec2 from = pick(rnd_, aims_.draggables), to = place();
    bool scrub = rnd_.range(0, 2) == 0;
    describe("drag %.0f,%.0f to %.0f,%.0f%s", from.x, from.y, to.x, to.y, scrub ? " scrub" : "");
    drag(from, to, scrub);
  }

  void dragAnywhere() {
    currentEvent_ = "drag";
    Vec2 from = pressPoint(), to = randomPoint();
    describe("drag %.0f,%.0f to %.0f,%.0f", from.x, from.y, to.x, to.y);
    drag(from, to, false);
  }

  void tap(Vec2 p) {
    currentEvent_ = "tap";
    describe("tap %.0f,%.0f", p.x, p.y);
    input().pressFinger(0, p);
    alive_ = frames(1);
    input().releaseFinger(0, p);
  }

  void longPress() {
    currentEvent_ = "long press";
    Vec2 p = pressPoint();
    int hold = rnd_.range(30, 120);
    describe("long press %.0f,%.0f %d frames", p.x, p.y, hold);
    input().pressFinger(0, p);
    alive_ = frames(hold);
    input().releaseFinger(0, p);
  }

  void pinch() {
    currentEvent_ = "pinch";
    Vec2 c = randomPoint();
    float d0 = rnd_.range(80.0f, 300.0f), d1 = rnd_.range(80.0f, 500.0f);
    describe("pinch at %.0f,%.0f %.0f to %.0f", c.x, c.y, d0, d1);
    input().pressFinger(0, c - Vec2{d0 / 2, 0});
    input().pressFinger(1, c + Vec2{d0 / 2, 0});
    for (int i = 1; i <= 20 && alive_; ++i) {
      alive_ = frames(1);
      float d = d0 + (d1 - d0) * static_cast<float>(i) / 20.0f;
      input().moveFinger(0, c - Vec2{d / 2, 0});
      input().moveFinger(1, c + Vec2{d / 2, 0});
    }
    input().releaseFinger(1);
    input().releaseFinger(0);
  }

  void wheel() {
    currentEvent_ = "wheel";
    Vec2 p = randomPoint();
    float turn = static_cast<float>(rnd_.range(-3, 4));
    describe("wheel %.0f at %.0f,%.0f", turn, p.x, p.y);
    input().moveMouse(p);
    input().scrollWheel(turn);
  }

  void backKey() {
    currentEvent_ = "back key";
    what_ = "back key";
    input().tapKey(Key::Back);
  }

  /// What the event was, for the trace of a failure.
  template <class... A>
  void describe(const char* format, A... args) {
    char text[96];
    std::snprintf(text, sizeof text, format, args...);
    what_ = text;
  }

  const std::function<MonkeyGame()>& makeGame_;
  Random rnd_;
  MonkeyGame g_;
  MonkeyResult res_;
  Aims aims_;
  bool alive_ = true;
  long eventNo_ = 0;
  long lastProgress_ = 0;  // the event at which a scene last reached a step it had not reached
  std::string currentEvent_ = "start";
  std::string what_;
  std::string top_, lastScene_;
  std::deque<std::string> recent_;  // the last events, for the trace of a failure
  std::set<std::string> visited_, milestoneNames_, knownScenes_;
  std::map<std::string, std::set<std::string>> seenSteps_;
};

}  // namespace

// The last loaded name in `names` wins. With A current and B and C loaded from the list A, B, C,
// the answer is C; with none of the others loaded it is the current scene.
std::string sceneOnTop(const SceneManager& sm, const std::vector<std::string>& names) {
  std::string top = sm.currentSceneName();
  for (auto& s : names)
    if (s != top && sm.isLoaded(s)) top = s;
  return top;
}

MonkeyResult runMonkey(const std::function<MonkeyGame()>& makeGame, long events, uint64_t seed) {
  return Monkey(makeGame, seed).run(events);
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
