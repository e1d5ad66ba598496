// The world: every loaded scene, the behaviours, the routines and scheduled calls, game time,
// the random source, and the frame loop.
//
// One frame (World::step), in this order:
//   1. input            (stage hook: the backend's input pump and the event system)
//   2. starts           (start() of behaviours that have not started yet)
//   3. fixed steps      (fixedUpdate per elapsed fixed step, then the FixedStep hooks)
//   4. overlaps         (stage hook: physics raises begin-overlap)
//   5. starts again, then update() of every live behaviour, in creation order
//   6. routines         (time, frame and condition waits), in start order
//   7. scheduled calls  (by method name), in scheduling order
//   8. tweens           (stage hook)
//   9. lateUpdate()
//  10. drawing          (stage hook: the backend builds its draw list)
//  11. end-of-frame routines, in start order
//  12. destructions     (onDisable, onDestroy, the node leaves its parent; routines, scheduled
//                       calls and handles of the destroyed end here)
//  13. scene loads      (stage hook: pending scene loads and unloads)
// Behaviours and nodes created during a frame take part from the next stage that reaches
// them: a behaviour created during updates starts and updates in the next frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace gh {

class Behaviour;
class Component;
class Node;
class Scene;
struct RoutineState;

struct Time {
  float deltaTime = 0;          ///< seconds of game time in this frame
  float unscaledDeltaTime = 0;  ///< seconds of real time in this frame
  double time = 0;              ///< game seconds since start-up, at the start of this frame
  double realtimeSinceStartup = 0;
  float fixedDeltaTime = 0.02f;  ///< seconds per fixed step
  float timeScale = 1;
  uint64_t frameCount = 0;       ///< frames begun so far; the first frame is 1
};

enum class Stage { Input, FixedStep, Overlaps, Tweens, Draw, SceneLoad, Count };

/// Something a module keeps per world (tween system, physics, event system, ...).
class WorldService {
 public:
  virtual ~WorldService() = default;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- scenes ---
  Scene* createScene(std::string name, int buildIndex = -1);
  /// The scene whose nodes survive scene loads.
  Scene* persistentScene() { return persistent_; }
  /// Loaded scenes in load order (the survivors' scene not included).
  std::vector<Scene*> scenes() const;
  Scene* activeScene() const { return active_; }
  void setActiveScene(Scene* s) { active_ = s; }
  Scene* findScene(std::string_view name) const;
  /// Tears a scene down now: onDisable/onDestroy of its behaviours, its routines, scheduled
  /// calls and nodes end. The scene manager calls it at the end of a frame.
  void unloadScene(Scene* s);

  // --- destruction (at the end of the frame) ---
  void destroy(Node* n);
  void destroy(Component* c);

  // --- lookups in scene order (loaded scenes in load order, then the survivors) ---
  /// First active node with that tag.
  Node* findWithTag(std::string_view tag) const;
  std::vector<Node*> findAllWithTag(std::string_view tag) const;
  /// Calls fn on every node, depth first in scene order; fn returns false to stop.
  void forEachNode(const std::function<bool(Node&)>& fn, bool includeInactive = true) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    forEachNode(
        [&](auto& n) {  // generic: Node is incomplete here, so its use must wait for T
          found = n.template getComponent<T>();
          return found == nullptr;
        },
        includeInactive);
    return found;
  }
  /// First component whose class (or a base of it) has that name.
  Component* findComponentByClass(std::string_view className, bool includeInactive = false) const;

  // --- the frame ---
  /// Runs one frame of dt seconds (real time realDt; negative means the same as dt).
  void step(float dt, float realDt = -1);
  const Time& time() const { return time_; }
  void setTimeScale(float s) { time_.timeScale = s; }
  void setFixedDeltaTime(float s) { time_.fixedDeltaTime = s > 0 ? s : 0.02f; }
  Random& random() { return random_; }
  /// Adds a function run at that stage of every frame, after those added before it.
  void addStageHook(Stage stage, std::function<void()> fn);

  // --- scene building ---
  /// While loading, new behaviours get no hooks; endLoad then delivers awake and onEnable in
  /// creation order, once the whole scene exists and its fields are set.
  void beginLoad() { ++loading_; }
  void endLoad();
  bool isLoading() const { return loading_ > 0; }

  // --- services kept per world ---
  template <class T>
  T& service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto p = std::make_unique<T>(*this);
    T& ref = *p;
    services_.emplace(std::type_index(typeid(T)), std::move(p));
    return ref;
  }
  template <class T>
  T* findService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // --- routines and scheduled calls (used through Behaviour) ---
  RoutineHandle startRoutine(Behaviour* owner, Routine r, std::string name = {});
  void stopRoutine(RoutineHandle h);
  void stopRoutines(Behaviour* owner, std::string_view name);
  void stopAllRoutines(Behaviour* owner);
  bool isRunning(RoutineHandle h) const;
  size_t liveRoutineCount() const;
  void schedule(Behaviour* owner, std::string_view method, float delay, float interval, bool repeat);
  void cancelSchedule(Behaviour* owner, std::string_view method);  // empty name: all
  bool isScheduled(const Behaviour* owner, std::string_view method) const;

  // --- internal, for Node and Component ---
  void registerBehaviour(Behaviour* b);

  /// Frame statistics for benchmarks.
  size_t behaviourCount() const { return liveBehaviours_; }

 private:
  friend struct RoutineState;
  void processStarts();
  void runHooks(Stage s);
  void runRoutines();
  void runEndOfFrame();
  void runSchedules();
  void runDestructions();
  void destroyNow(Node* n);
  void tearDown(Node* n);
  void retireBehaviour(Behaviour* b);
  static void markDestroying(Node* n);
  void resume(RoutineState* s);
  void finishRoutine(RoutineState* s);
  RoutineState* findRoutine(uint64_t id) const;
  void compactRoutines();
  template <class F>
  void runPass(const std::vector<uint32_t>& list, F&& fn);
  void rebuildHookLists();

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistent_ = nullptr;
  Scene* active_ = nullptr;
  Time time_;
  Random random_;
  double fixedAccumulator_ = 0;
  int loading_ = 0;

  std::vector<Behaviour*> behaviours_;  // creation order; nullptr where one was destroyed
  // Per behaviour (parallel to behaviours_): which of fixedUpdate, update and lateUpdate its
  // class overrides. The passes walk only the behaviours that override their hook, as indices
  // into behaviours_ in creation order; the lists are rebuilt whenever behaviours_ is
  // compacted, the only time indices move.
  std::vector<uint8_t> hookMask_;
  std::vector<uint32_t> fixedUpdaters_, updaters_, lateUpdaters_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> deferred_;
  // Lists endLoad is delivering hooks from right now (a hook may load more, so they nest);
  // a behaviour retired meanwhile reads as null in them.
  std::vector<std::vector<Behaviour*>*> waking_;
  size_t liveBehaviours_ = 0;
  bool behavioursHaveHoles_ = false;

  std::vector<NodeRef> destroyQueue_;
  // Components asked to go, by their node's handle and their serial: a node destroyed or
  // unloaded before the queue is taken takes its components with it, and those entries find
  // nothing.
  struct ComponentRef {
    NodeRef node;
    uint64_t serial;
  };
  std::vector<ComponentRef> componentDestroyQueue_;

  std::vector<std::unique_ptr<RoutineState>> routines_;  // start order
  std::unordered_map<uint64_t, RoutineState*> routineById_;
  uint64_t nextRoutineId_ = 1;
  bool routinesHaveHoles_ = false;

  struct Scheduled {
    Behaviour* owner;
    std::string method;
    double next;
    float interval;
    bool repeat;
    bool cancelled;
  };
  std::vector<Scheduled> schedules_;
  std::vector<Scheduled> newSchedules_;
  bool inSchedules_ = false;

  std::vector<std::function<void()>> hooks_[static_cast<int>(Stage::Count)];
  std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
};

}  // namespace gh
