// Routines (C++20 coroutines owned by behaviours) and scheduled calls by method name: starting,
// waking, stopping and cleaning up, run by World::step at their stages of the frame.
#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/routine_state.h"
#include "engine/core/world.h"

namespace gh {

namespace detail {
// Each routine suspends with a wait recorded in its RoutineState, and World resumes it once that
// wait is over. startRoutine runs the body at once up to its first suspension; later passes go on
// through resume, which hands ended routines to finishRoutine, and that wakes their waiters.
// Finished states stay in routines_ and routineById_ until compactRoutines finds no routine on the
// stack, so raw RoutineState pointers survive nested calls. Scheduled calls follow the same
// pattern: they are flagged during a pass and erased after it.
void routineSetWait(RoutineState* s, const WaitSeconds& w) {
  s->setWait(WaitKind::Seconds);
  s->wake = s->world->time().time + w.seconds;
}
void routineSetWait(RoutineState* s, const WaitRealSeconds& w) {
  s->setWait(WaitKind::RealSeconds);
  s->wake = s->world->time().realtimeSinceStartup + w.seconds;
}
void routineSetWait(RoutineState* s, const WaitEndOfFrame&) { s->setWait(WaitKind::EndOfFrame); }
void routineSetWait(RoutineState* s, const WaitFrame&) { s->setWait(WaitKind::Frame); }
// An empty condition is accepted here; runRoutines treats it as already met.
void routineSetWait(RoutineState* s, WaitUntil&& w) {
  s->setWait(WaitKind::Until);
  s->until = std::move(w.condition);
}
// When the target is unknown or finished nothing is recorded, and false tells the caller there is
// nothing to wait for.
bool routineSetWaitFor(RoutineState* s, RoutineHandle h) {
  if (!s->world->isRunning(h)) return false;
  s->setWait(WaitKind::Routine);
  s->waitingFor = h.id;
  return true;
}
// The child runs to its first suspension inside this call, so it may already be finished when its
// handle comes back. It shares the parent's owner, so stopAllRoutines for that owner ends both.
RoutineHandle routineStartChild(RoutineState* s, Routine&& child) {
  return s->world->startRoutine(s->owner, std::move(child));
}
void routineFailed(RoutineState* s) {
  logError("routine " + (s->name.empty() ? std::string("(unnamed)") : s->name) + " of " +
           (s->owner ? s->owner->classInfo().name : std::string("?")) + " threw; it ends here");
}
}  // namespace detail

// ---------------------------------------------------------------- routines

RoutineHandle World::startRoutine(Behaviour* owner, Routine r, std::string name) {
  if (!r.valid()) return {};
  if (!owner || !owner->node() || !owner->node()->activeInHierarchy() || owner->node()->isDestroying()) {
    logWarning("routine " + name + " not started: its behaviour's node is inactive");
    return {};
  }
  auto st = std::make_unique<RoutineState>();
  st->id = nextRoutineId_++;
  st->world = this;
  st->owner = owner;
  st->name = std::move(name);
  st->handle = r.release();
  // Linked before resume below, because the body may record its first wait through this state.
  st->handle.promise().state = st.get();
  RoutineState* s = st.get();
  // The state is held by pointer, so its address stays the same when the vector grows while
  // routines start others.
  routines_.push_back(std::move(st));
  routineById_[s->id] = s;
  RoutineHandle h{s->id};
  resume(s);
  return h;
}

// A finished routine is still found until it is compacted, so callers must check finished as well
// as null.
RoutineState* World::findRoutine(uint64_t id) const {
  auto it = routineById_.find(id);
  return it == routineById_.end() ? nullptr : it->second;
}

bool World::isRunning(RoutineHandle h) const {
  RoutineState* s = findRoutine(h.id);
  return s && !s->finished;
}

size_t World::liveRoutineCount() const {
  size_t n = 0;
  for (auto& r : routines_)
    if (!r->finished) ++n;
  return n;
}

void World::resume(RoutineState* s) {
  if (s->finished) return;
  // Cleared first so that an old wait cannot wake the routine again; a body that suspends without
  // recording a new wait stays at None, which no pass treats as due.
  s->kind = WaitKind::None;
  s->running = true;
  s->handle.resume();
  s->running = false;
  // A stop asked for while the body ran is carried out here, now that the coroutine is suspended
  // and its frame can be destroyed.
  if (s->handle.done() || s->stopRequested) finishRoutine(s);
}

void World::finishRoutine(RoutineState* s) {
  if (s->finished) return;
  // Set before the frame is destroyed: destructors of the routine's locals may call back into
  // stopRoutine, which then returns early.
  s->finished = true;
  if (s->handle) {
    s->handle.destroy();
    s->handle = {};
  }
  routinesHaveHoles_ = true;
  // Whoever waits for this routine goes on at once, in start order.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState* w = routines_[i].get();
    if (!w->finished && w->kind == WaitKind::Routine && w->waitingFor == s->id) resume(w);
  }
}

// A coroutine may be destroyed only while suspended, so a running one is merely flagged. Stopping
// a suspended one also wakes the routines waiting for it.
void World::stopRoutine(RoutineHandle h) {
  RoutineState* s = findRoutine(h.id);
  if (!s || s->finished) return;
  if (s->running) {
    s->stopRequested = true;  // ends when it next suspends
    return;
  }
  finishRoutine(s);
}

// An empty name matches unnamed routines only, not all of them. The index loop tolerates routines
// being added when a stop wakes a waiter.
void World::stopRoutines(Behaviour* owner, std::string_view name) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState* s = routines_[i].get();
    if (s->owner == owner && s->name == name) stopRoutine(RoutineHandle{s->id});
  }
}

void World::stopAllRoutines(Behaviour* owner) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState* s = routines_[i].get();
    if (s->owner == owner && !s->finished) stopRoutine(RoutineHandle{s->id});
  }
}

void World::compactRoutines() {
  if (!routinesHaveHoles_) return;
  bool busy = false;
  for (auto& r : routines_) busy = busy || r->running;
  if (busy) return;  // a routine is on the stack; try again at the next stage
  // The id is erased along with the state, or findRoutine would return a dangling pointer.
  // remove_if keeps the survivors in start order.
  auto it = std::remove_if(routines_.begin(), routines_.end(), [this](auto& r) {
    if (!r->finished) return false;
    routineById_.erase(r->id);
    return true;
  });
  routines_.erase(it, routines_.end());
  routinesHaveHoles_ = false;
}

void World::runRoutines() {
  uint64_t frame = time_.frameCount;
  // Routines started during this pass have already run their first step, so they are left for a
  // later pass.
  size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineState* s = routines_[i].get();
    // A wait taken in frame 10 is skipped for the rest of frame 10 and can end in frame 11 at the
    // earliest, even with zero seconds.
    if (s->finished || s->running || s->waitFrame >= frame) continue;
    bool due = false;
    switch (s->kind) {
      // The tolerance absorbs rounding: ten steps of 0.1 in double arithmetic give
      // 0.9999999999999999, which would miss a wake time of 1 by a frame.
      case WaitKind::Seconds: due = time_.time + 1e-9 >= s->wake; break;
      case WaitKind::RealSeconds: due = time_.realtimeSinceStartup + 1e-9 >= s->wake; break;
      case WaitKind::Frame: due = true; break;
      case WaitKind::Until: due = !s->until || s->until(); break;
      // finishRoutine normally wakes the waiter directly; this also covers a target that has
      // finished or been compacted meanwhile.
      case WaitKind::Routine: {
        RoutineState* t = findRoutine(s->waitingFor);
        due = !t || t->finished;
        break;
      }
      default: break;
    }
    if (due) resume(s);
  }
  compactRoutines();
}

void World::runEndOfFrame() {
  // Only routines that were already waiting when the stage began; a routine that waits again
  // here goes on at the end of the next frame. routines_ is in start order.
  std::vector<uint64_t> ids;
  for (auto& r : routines_)
    if (!r->finished && r->kind == WaitKind::EndOfFrame) ids.push_back(r->id);
  uint64_t frame = time_.frameCount;
  for (uint64_t id : ids) {
    // Looked up again by id, since a routine resumed earlier in this loop may have stopped this
    // one.
    RoutineState* s = findRoutine(id);
    if (!s || s->finished || s->kind != WaitKind::EndOfFrame) continue;
    if (s->waitFrame > frame) continue;
    resume(s);
    // A routine resumed here that waits for the end of the frame again must not come back in
    // this same stage: its waitFrame is now this frame, and the id list was taken up front.
  }
  compactRoutines();
}

// ---------------------------------------------------------------- scheduled calls

void World::schedule(Behaviour* owner, std::string_view method, float delay, float interval, bool repeat) {
  Scheduled s{owner, std::string(method), time_.time + (delay > 0 ? delay : 0), interval, repeat, false};
  // Calls scheduled from inside a scheduled method wait for the next pass. Otherwise a method
  // rescheduling itself with zero delay would keep the loop in runSchedules going forever.
  if (inSchedules_) newSchedules_.push_back(std::move(s));
  else schedules_.push_back(std::move(s));
}

// Entries are only flagged, so indices stay valid when a called method cancels during the pass. An
// empty method name cancels everything of the owner.
void World::cancelSchedule(Behaviour* owner, std::string_view method) {
  auto match = [&](Scheduled& s) { return s.owner == owner && (method.empty() || s.method == method); };
  for (auto& s : schedules_)
    if (match(s)) s.cancelled = true;
  for (auto& s : newSchedules_)
    if (match(s)) s.cancelled = true;
}

bool World::isScheduled(const Behaviour* owner, std::string_view method) const {
  auto match = [&](const Scheduled& s) {
    return !s.cancelled && s.owner == owner && (method.empty() || s.method == method);
  };
  return std::any_of(schedules_.begin(), schedules_.end(), match) ||
         std::any_of(newSchedules_.begin(), newSchedules_.end(), match);
}

void World::runSchedules() {
  inSchedules_ = true;
  for (size_t i = 0; i < schedules_.size(); ++i) {
    Scheduled& s = schedules_[i];
    if (s.cancelled || time_.time + 1e-9 < s.next) continue;
    Behaviour* owner = s.owner;
    std::string method = s.method;
    if (s.repeat) {
      // One call per frame at most; a long frame does not make a burst of calls.
      s.next += s.interval > 0 ? s.interval : 0;
      // With interval 1 and next 5, a call at time 9 moves next to 6, which is below 8, so it
      // becomes 9 and the missed calls are dropped. At time 6.5 it stays 6, and one late call
      // follows in the next pass.
      if (s.next < time_.time - (s.interval > 0 ? s.interval : 0)) s.next = time_.time;
    } else {
      // Spent before the call, so isScheduled is already false inside the method unless another
      // matching entry exists.
      s.cancelled = true;
    }
    if (owner->node() && !owner->node()->isDestroying()) owner->callMethod(method);
  }
  inSchedules_ = false;
  schedules_.erase(std::remove_if(schedules_.begin(), schedules_.end(), [](auto& s) { return s.cancelled; }),
                   schedules_.end());
  // Entries cancelled before they were merged come along too; the next pass skips and erases them.
  for (auto& s : newSchedules_) schedules_.push_back(std::move(s));
  newSchedules_.clear();
}

}  // namespace gh
