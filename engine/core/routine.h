// Timed routines: C++20 coroutines owned by a behaviour and resumed by the world's frame loop.
//
//   Routine Fade() {
//     while (a < 1) { a += 2 * time().deltaTime; co_await WaitEndOfFrame{}; }
//     co_await WaitSeconds{0.5f};
//   }
//   startRoutine(Fade());
//
// A routine runs at once, inside startRoutine, up to its first wait. Then:
// - WaitSeconds / WaitRealSeconds resume in the routines stage of the first frame whose game
//   time (real time) has reached the wake-up time, never in the frame in which they started;
// - WaitFrame resumes in the next frame's routines stage;
// - WaitEndOfFrame resumes after drawing, in the end-of-frame stage; routines waiting there
//   resume in the order in which they were started;
// - co_await on a RoutineHandle (or on a Routine, which starts it) resumes as soon as that
//   routine has finished or was stopped;
// - WaitUntil resumes in the first routines stage at which its condition holds.
// A routine ends when it returns, when it is stopped, when its owner is destroyed, and when
// its owner's node becomes inactive (disabling the behaviour alone does not stop it).
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace gh {

struct WaitSeconds { float seconds; };
struct WaitRealSeconds { float seconds; };
struct WaitEndOfFrame {};
struct WaitFrame {};
struct WaitUntil { std::function<bool()> condition; };

/// Identifies a started routine; stays valid (and reads as finished) after it ends.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct RoutineState;
class Routine;

namespace detail {
void routineSetWait(RoutineState* s, const WaitSeconds& w);
void routineSetWait(RoutineState* s, const WaitRealSeconds& w);
void routineSetWait(RoutineState* s, const WaitEndOfFrame&);
void routineSetWait(RoutineState* s, const WaitFrame&);
void routineSetWait(RoutineState* s, WaitUntil&& w);
/// Returns false when the routine has already ended (no need to suspend).
bool routineSetWaitFor(RoutineState* s, RoutineHandle h);
RoutineHandle routineStartChild(RoutineState* s, Routine&& child);
void routineFailed(RoutineState* s);
}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  template <class W>
  struct Awaiter {
    RoutineState* state;
    W wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) { detail::routineSetWait(state, std::move(wait)); }
    void await_resume() const noexcept {}
  };
  struct HandleAwaiter {
    RoutineState* state;
    RoutineHandle target;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<>) { return detail::routineSetWaitFor(state, target); }
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { detail::routineFailed(state); }
    Awaiter<WaitSeconds> await_transform(WaitSeconds w) { return {state, w}; }
    Awaiter<WaitRealSeconds> await_transform(WaitRealSeconds w) { return {state, w}; }
    Awaiter<WaitEndOfFrame> await_transform(WaitEndOfFrame w) { return {state, w}; }
    Awaiter<WaitFrame> await_transform(WaitFrame w) { return {state, w}; }
    Awaiter<WaitUntil> await_transform(WaitUntil w) { return {state, std::move(w)}; }
    HandleAwaiter await_transform(RoutineHandle h) { return {state, h}; }
    HandleAwaiter await_transform(Routine&& child) { return {state, detail::routineStartChild(state, std::move(child))}; }
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }
  bool valid() const { return static_cast<bool>(h_); }
  /// Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(h_, {}); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

}  // namespace gh
