// The frame loop, scenes, lookups, behaviour bookkeeping and deferred destruction. Routines and
// scheduled calls are in world_routines.cpp.
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/routine_state.h"
#include "engine/core/scene.h"

namespace gh {

World::World() {
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(this, "DontDestroyOnLoad", -1)));
  persistent_ = scenes_.back().get();
  persistent_->persistent_ = true;
}

World::~World() {
  // Coroutine frames first: their locals may hold handles, never raw nodes, so order is free,
  // but the frames must go before the behaviours that own them.
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  routineById_.clear();
  schedules_.clear();
  behaviours_.clear();
  hookMask_.clear();
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  pendingStart_.clear();
  deferred_.clear();
  for (auto& s : scenes_) s->roots_.clear();
  scenes_.clear();
  services_.clear();
}

// ---------------------------------------------------------------- scenes

Scene* World::createScene(std::string name, int buildIndex) {
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(this, std::move(name), buildIndex)));
  Scene* s = scenes_.back().get();
  if (!active_) active_ = s;
  return s;
}

std::vector<Scene*> World::scenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (!s->persistent_) out.push_back(s.get());
  return out;
}

Scene* World::findScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (!s->persistent_ && s->name_ == name) return s.get();
  return nullptr;
}

void World::unloadScene(Scene* s) {
  if (!s || s->persistent_) return;
  // Hooks first, on the whole scene, then free it. The nodes count as being destroyed while
  // their hooks run, as with World::destroy.
  for (auto& r : s->roots_) markDestroying(r.get());
  for (size_t i = 0; i < s->roots_.size(); ++i) tearDown(s->roots_[i].get());
  s->roots_.clear();
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [s](auto& p) { return p.get() == s; });
  if (it != scenes_.end()) scenes_.erase(it);
  if (active_ == s) {
    active_ = nullptr;
    for (auto& sc : scenes_)
      if (!sc->persistent_) active_ = sc.get();
  }
  compactRoutines();
}

// ---------------------------------------------------------------- lookups

void World::forEachNode(const std::function<bool(Node&)>& fn, bool includeInactive) const {
  std::vector<Node*> stack;
  auto visitScene = [&](const Scene* s) {
    for (auto it = s->roots_.rbegin(); it != s->roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      if (!includeInactive && !n->activeInHierarchy()) continue;
      if (!fn(*n)) return false;
      for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
    return true;
  };
  for (auto& s : scenes_)
    if (!s->persistent_ && !visitScene(s.get())) return;
  visitScene(persistent_);
}

Node* World::findWithTag(std::string_view tag) const {
  Node* found = nullptr;
  forEachNode(
      [&](Node& n) {
        if (n.tag() == tag) found = &n;
        return found == nullptr;
      },
      false);
  return found;
}

std::vector<Node*> World::findAllWithTag(std::string_view tag) const {
  std::vector<Node*> out;
  forEachNode(
      [&](Node& n) {
        if (n.tag() == tag) out.push_back(&n);
        return true;
      },
      false);
  return out;
}

Component* World::findComponentByClass(std::string_view className, bool includeInactive) const {
  Component* found = nullptr;
  forEachNode(
      [&](Node& n) {
        found = n.findComponentByClass(className);
        return found == nullptr;
      },
      includeInactive);
  return found;
}

// ---------------------------------------------------------------- behaviours

namespace {

enum HookBit : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllHooks = 7 };

// Which per-frame hooks the behaviour's class overrides. Most behaviours override one or
// none, and calling Behaviour's empty default does nothing, so a pass may skip a behaviour
// whose class keeps the default without any visible difference.
//
// GCC can take the address a virtual call on this object would reach (its documented
// extension for bound pointers to member functions); that equals the address of the default
// only when the class does not override the hook. Two distinct empty functions folded into
// one by the linker would read as "not overridden" too, which is just as invisible. Other
// compilers assume every hook is overridden, which is what the passes did before.
uint8_t overriddenHooks(Behaviour* b) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
  using Hook = void (*)(Behaviour*);
  uint8_t mask = 0;
  if (reinterpret_cast<Hook>(b->*(&Behaviour::fixedUpdate)) != reinterpret_cast<Hook>(&Behaviour::fixedUpdate))
    mask |= kFixedUpdate;
  if (reinterpret_cast<Hook>(b->*(&Behaviour::update)) != reinterpret_cast<Hook>(&Behaviour::update)) mask |= kUpdate;
  if (reinterpret_cast<Hook>(b->*(&Behaviour::lateUpdate)) != reinterpret_cast<Hook>(&Behaviour::lateUpdate))
    mask |= kLateUpdate;
  return mask;
#pragma GCC diagnostic pop
#else
  (void)b;
  return kAllHooks;
#endif
}

}  // namespace

void World::registerBehaviour(Behaviour* b) {
  b->worldIndex_ = behaviours_.size();
  const auto index = static_cast<uint32_t>(behaviours_.size());
  const uint8_t hooks = overriddenHooks(b);
  behaviours_.push_back(b);
  hookMask_.push_back(hooks);
  if (hooks & kFixedUpdate) fixedUpdaters_.push_back(index);
  if (hooks & kUpdate) updaters_.push_back(index);
  if (hooks & kLateUpdate) lateUpdaters_.push_back(index);
  pendingStart_.push_back(b);
  ++liveBehaviours_;
  if (loading_ > 0) {
    b->deferred_ = true;
    deferred_.push_back(b);
  }
}

void World::rebuildHookLists() {
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  for (size_t i = 0; i < hookMask_.size(); ++i) {
    const auto index = static_cast<uint32_t>(i);
    if (hookMask_[i] & kFixedUpdate) fixedUpdaters_.push_back(index);
    if (hookMask_[i] & kUpdate) updaters_.push_back(index);
    if (hookMask_[i] & kLateUpdate) lateUpdaters_.push_back(index);
  }
}


void World::endLoad() {
  if (loading_ == 0 || --loading_ > 0) return;
  std::vector<Behaviour*> list;
  list.swap(deferred_);
  for (Behaviour* b : list)
    if (b) b->deferred_ = false;
  // Hooks delivered here may destroy behaviours of the list (a scene unloaded from awake) or
  // load more; retireBehaviour clears the retired from this list while it is walked.
  waking_.push_back(&list);
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (!b || !b->node()) continue;
    b->refreshLife();
  }
  waking_.pop_back();
}

void World::processStarts() {
  // Starting may create more behaviours; those join this pass.
  std::vector<Behaviour*> keep;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    if (!b || b->started_) continue;
    if (b->live_ && !b->node()->isDestroying()) {
      b->started_ = true;
      b->start();
    } else {
      keep.push_back(b);
    }
  }
  pendingStart_.swap(keep);
}

template <class F>
void World::runPass(const std::vector<uint32_t>& list, F&& fn) {
  // Behaviours added by the hooks of this pass are appended to the list (and to behaviours_)
  // and wait for the next pass; the list is not compacted during a frame, so every index
  // stays valid, and a destroyed behaviour's slot reads as null.
  const size_t n = list.size();
  for (size_t k = 0; k < n && k < list.size(); ++k) {
    Behaviour* b = behaviours_[list[k]];
    if (b && b->live_ && b->started_ && !b->isDestroying() && !b->node_->isDestroying()) fn(*b);
  }
}

void World::addStageHook(Stage stage, std::function<void()> fn) {
  hooks_[static_cast<int>(stage)].push_back(std::move(fn));
}

void World::runHooks(Stage s) {
  auto& list = hooks_[static_cast<int>(s)];
  for (size_t i = 0; i < list.size(); ++i) list[i]();
}

// ---------------------------------------------------------------- the frame

void World::step(float dt, float realDt) {
  if (dt < 0) dt = 0;
  if (realDt < 0) realDt = dt;
  time_.frameCount++;
  time_.unscaledDeltaTime = realDt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realtimeSinceStartup += realDt;

  runHooks(Stage::Input);
  processStarts();

  fixedAccumulator_ += time_.deltaTime;
  // Bounded catch-up: a very long frame does not run hundreds of fixed steps.
  int steps = 0;
  while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && steps < 8) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
    runPass(fixedUpdaters_, [](Behaviour& b) { b.fixedUpdate(); });
    runHooks(Stage::FixedStep);
  }
  if (steps == 8) fixedAccumulator_ = 0;

  runHooks(Stage::Overlaps);
  processStarts();
  runPass(updaters_, [](Behaviour& b) { b.update(); });
  runRoutines();
  runSchedules();
  runHooks(Stage::Tweens);
  runPass(lateUpdaters_, [](Behaviour& b) { b.lateUpdate(); });
  runHooks(Stage::Draw);
  runEndOfFrame();
  runDestructions();
  runHooks(Stage::SceneLoad);
}

// ---------------------------------------------------------------- destruction

void World::markDestroying(Node* n) {
  std::vector<Node*> stack{n};
  while (!stack.empty()) {
    Node* c = stack.back();
    stack.pop_back();
    c->destroying_ = true;
    for (auto& ch : c->children_) stack.push_back(ch.get());
  }
}

void World::destroy(Node* n) {
  if (!n || n->destroying_) return;
  markDestroying(n);
  destroyQueue_.push_back(NodeRef(n));
}

void World::destroy(Component* c) {
  if (!c || c->destroying_ || !c->node_) return;
  c->destroying_ = true;
  componentDestroyQueue_.push_back({NodeRef(c->node_), c->serial()});
}

void World::retireBehaviour(Behaviour* b) {
  // The one way a behaviour leaves the world, whether it goes alone or with its node or its
  // scene. It leaves every list first, so that nothing its hooks set off reaches it again.
  if (b->worldIndex_ >= behaviours_.size() || behaviours_[b->worldIndex_] != b) return;
  behaviours_[b->worldIndex_] = nullptr;
  behavioursHaveHoles_ = true;
  --liveBehaviours_;
  std::replace(pendingStart_.begin(), pendingStart_.end(), b, static_cast<Behaviour*>(nullptr));
  std::replace(deferred_.begin(), deferred_.end(), b, static_cast<Behaviour*>(nullptr));
  for (auto* list : waking_) std::replace(list->begin(), list->end(), b, static_cast<Behaviour*>(nullptr));
  b->deferred_ = false;
  if (b->live_) {
    b->live_ = false;
    b->onDisable();
  }
  if (b->awoken_) b->onDestroy();
  // After the hooks: whatever they started or scheduled on the way out ends with it.
  stopAllRoutines(b);
  cancelSchedule(b, {});
}

void World::tearDown(Node* n) {
  // Children first, then the node's own behaviours: a parent's onDestroy still sees nothing
  // of a child that is half gone. Indices, not iterators: hooks may add children or
  // components, which grows the lists under the loop.
  for (size_t i = 0; i < n->children_.size(); ++i) tearDown(n->children_[i].get());
  for (size_t i = 0; i < n->components_.size(); ++i) {
    Component* c = n->components_[i].get();
    if (c->isBehaviour()) retireBehaviour(static_cast<Behaviour*>(c));
  }
}

void World::destroyNow(Node* n) {
  tearDown(n);
  auto& list = n->parent_ ? n->parent_->children_ : n->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [n](auto& p) { return p.get() == n; });
  if (it != list.end()) list.erase(it);  // frees the subtree and its handles
}

void World::runDestructions() {
  // Hooks may ask for more destructions; those are taken in the same stage, a few rounds at
  // most, so that a chain of onDestroy calls cannot hang the frame.
  for (int round = 0; round < 8 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    std::vector<ComponentRef> comps;
    comps.swap(componentDestroyQueue_);
    for (const ComponentRef& ref : comps) {
      Node* n = ref.node.get();
      if (!n) continue;  // went with its node
      auto find = [&] {
        auto& cl = n->components_;
        return std::find_if(cl.begin(), cl.end(), [&](auto& p) { return p->serial() == ref.serial; });
      };
      auto it = find();
      if (it == n->components_.end()) continue;
      if ((*it)->isBehaviour()) retireBehaviour(static_cast<Behaviour*>(it->get()));
      it = find();  // the hooks may have added components
      if (it != n->components_.end()) n->components_.erase(it);
    }
    std::vector<NodeRef> nodes;
    nodes.swap(destroyQueue_);
    for (NodeRef r : nodes)
      if (Node* n = r.get()) destroyNow(n);
  }
  if (behavioursHaveHoles_) {
    size_t w = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i)
      if (behaviours_[i]) {
        behaviours_[i]->worldIndex_ = w;
        hookMask_[w] = hookMask_[i];
        behaviours_[w++] = behaviours_[i];
      }
    behaviours_.resize(w);
    hookMask_.resize(w);
    rebuildHookLists();
    behavioursHaveHoles_ = false;
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr), pendingStart_.end());
  }
  compactRoutines();
}

}  // namespace gh
