// Component and behaviour plumbing: lifecycle delivery, calls by name, routines and schedules.
#include "engine/core/component.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace gh {

// Connects components to the world that runs them. A call by name looks the method up in the
// class's reflection table and either runs it on the spot or hands it to the world as a routine.
// On a behaviour, a change of the enabled flag leads to refreshLife, which compares what should be
// live with what has been delivered and calls the missing hooks. Routines and scheduled calls are
// forwarded to the world, so a behaviour needs a node in a world before it uses them.
Component::~Component() = default;

uint64_t Component::nextSerial() {
  static std::atomic<uint64_t> next{1};
  // Relaxed order is enough: callers need distinct numbers, not an ordering of other memory.
  // Counting starts at 1.
  return next.fetch_add(1, std::memory_order_relaxed);
}

World* Component::world() const { return node_ ? node_->world() : nullptr; }

const ClassInfo& Component::staticClassInfo() {
  static const ClassInfo info = [] {
    ClassInfo ci;
    ci.name = "Component";
    FieldInfo f;
    f.name = "enabled";
    f.type = FieldType::Bool;
    f.set = [](Component& c, FieldValue&& v) {
      // A value that is not a bool is ignored; a bool goes through setEnabled so that
      // onEnabledChanged still runs.
      if (auto* b = std::get_if<bool>(&v)) c.setEnabled(*b);
    };
    f.get = [](const Component& c) { return FieldValue(c.enabled()); };
    ci.fields.push_back(std::move(f));
    return ci;
  }();
  return info;
}
const ClassInfo& Component::classInfo() const { return staticClassInfo(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  onEnabledChanged();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && node_ && node_->activeInHierarchy() && !node_->isDestroying();
}

bool Component::hasMethod(std::string_view name) const { return classInfo().findMethod(name) != nullptr; }

namespace {
std::function<void(const Component&, std::string_view)>& callObserver() {
  static std::function<void(const Component&, std::string_view)> observer;
  return observer;
}
}  // namespace

void setMethodCallObserver(std::function<void(const Component&, std::string_view)> observer) {
  callObserver() = std::move(observer);
}

bool Component::callMethod(std::string_view name, const Value& arg) {
  const ClassInfo& ci = classInfo();
  const MethodInfo* m = ci.findMethod(name);
  if (!m) {
    logOnce("call:" + ci.name + "." + std::string(name), LogLevel::Warning,
            std::string(kNameNotFound) + "no method " + std::string(name) + " on " + ci.name);
    return false;
  }
  // The observer is told before the method runs, and only once the name has been found.
  if (auto& watch = callObserver()) watch(*this, m->name);
  if (m->isRoutine) {
    if (isBehaviour()) {
      auto* b = static_cast<Behaviour*>(this);
      // The name goes along so that stopRoutine(name) can find this routine later.
      b->world()->startRoutine(b, m->make(*this, arg), m->name);
    }
  } else {
    m->call(*this, arg);
  }
  return true;
}

Behaviour::~Behaviour() = default;

const ClassInfo& Behaviour::staticClassInfo() {
  static const ClassInfo info = [] {
    ClassInfo ci;
    ci.name = "Behaviour";
    ci.base = &Component::staticClassInfo();
    return ci;
  }();
  return info;
}
const ClassInfo& Behaviour::classInfo() const { return staticClassInfo(); }

void Behaviour::onEnabledChanged() { refreshLife(); }

void Behaviour::refreshLife() {
  if (deferred_) return;
  Node* n = node();
  if (!n) return;
  bool active = n->activeInHierarchy() && !n->isDestroying() && !isDestroying();
  if (active && !awoken_) {
    // Set before the hook, so an awake() that changes the enabled flag and re-enters here does not
    // run twice.
    awoken_ = true;
    awake();
    // awake() may have deactivated or destroyed its node, so the state is read again; a node
    // switched off there gets no onEnable.
    active = n->activeInHierarchy() && !n->isDestroying() && !isDestroying();
  }
  bool shouldLive = active && enabled();
  if (shouldLive && !live_) {
    // Set before the hook: if onEnable() disables the behaviour, the nested call finds live_ true
    // and delivers onDisable.
    live_ = true;
    onEnable();
  } else if (!shouldLive && live_) {
    live_ = false;
    onDisable();
  }
  // Looks at the node alone: setEnabled(false) on an active node delivers onDisable but leaves the
  // routines running.
  if (!n->activeInHierarchy()) world()->stopAllRoutines(this);
}

RoutineHandle Behaviour::startRoutine(Routine routine) { return world()->startRoutine(this, std::move(routine)); }

RoutineHandle Behaviour::startRoutine(std::string_view name, const Value& arg) {
  const MethodInfo* m = classInfo().findMethod(name);
  // A plain method of that name is refused too, with the same warning and a null handle.
  if (!m || !m->isRoutine) {
    logOnce("routine:" + classInfo().name + "." + std::string(name), LogLevel::Warning,
            std::string(kNameNotFound) + "no routine " + std::string(name) + " on " + classInfo().name);
    return {};
  }
  if (auto& watch = callObserver()) watch(*this, m->name);
  return world()->startRoutine(this, m->make(*this, arg), m->name);
}

void Behaviour::stopRoutine(RoutineHandle h) { world()->stopRoutine(h); }
void Behaviour::stopRoutine(std::string_view name) { world()->stopRoutines(this, name); }
void Behaviour::stopAllRoutines() { world()->stopAllRoutines(this); }
bool Behaviour::isRunning(RoutineHandle h) const { return world()->isRunning(h); }

void Behaviour::invoke(std::string_view method, float delay) { world()->schedule(this, method, delay, 0, false); }
void Behaviour::invokeRepeating(std::string_view method, float firstDelay, float interval) {
  world()->schedule(this, method, firstDelay, interval, true);
}
void Behaviour::cancelInvoke(std::string_view method) { world()->cancelSchedule(this, method); }
void Behaviour::cancelInvoke() { world()->cancelSchedule(this, {}); }
bool Behaviour::isInvoking(std::string_view method) const { return world()->isScheduled(this, method); }

const Time& Behaviour::time() const { return world()->time(); }

}  // namespace gh
