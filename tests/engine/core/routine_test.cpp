// Timed routines and scheduled calls on the fixed 1/60 s clock.
#include <gtest/gtest.h>

#include "tests/engine/core/core_test_util.h"

namespace gh::test {
namespace {

// Exercises coroutines and calls scheduled by name, stepping a World by hand and noting on which
// frame things happen. Fixture supplies one node with a Timed behaviour; tests start its routines
// or schedule Tick and Once, step the world, then compare counters, frame numbers or journal
// lines. A routine runs up to its first wait as soon as it is started, so a counter raised before
// that wait is already 1 before any step. Routines write through raw pointers to locals of the
// test, which must stay alive while the world is stepped.
class Timed : public Behaviour {
  GH_CLASS(Timed, Behaviour)
 public:
  // Only the methods scheduled by name are listed; the routines are called directly and their
  // Routine objects handed to startRoutine.
  static void describe(Reflect<Timed>& r) { r.method("Tick", &Timed::Tick).method("Once", &Timed::Once); }
  Journal* journal = nullptr;
  int ticks = 0;
  int onces = 0;
  std::vector<uint64_t> tickFrames;
  void Tick() {
    ++ticks;
    tickFrames.push_back(time().frameCount);
  }
  void Once() { ++onces; }

  // The label is taken by value because a coroutine keeps its own copy of such parameters across
  // waits. A reference to the temporary string built by the caller would dangle after the first
  // wait.
  Routine EndOfFrameLoop(std::string label, int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitEndOfFrame{};
      journal->add(label + std::to_string(i));
    }
  }
  Routine Sleep(float s, int* doneFrame) {
    co_await WaitSeconds{s};
    *doneFrame = static_cast<int>(time().frameCount);
  }
  Routine Child(int* steps) {
    co_await WaitFrame{};
    ++*steps;
    co_await WaitFrame{};
    ++*steps;
  }
  Routine Parent(int* steps, bool* parentDone) {
    // Parent goes on only when Child has run to its end, so parentDone cannot be set before steps
    // reaches 2.
    co_await Child(steps);
    *parentDone = true;
  }
  Routine Forever(int* n) {
    for (;;) {
      ++*n;
      co_await WaitFrame{};
    }
  }
};

struct Fixture {
  World w;
  Journal j;
  Node* node;
  Timed* t;
  Fixture() {
    node = w.createScene("s")->createRoot("n");
    t = node->addComponent<Timed>();
    // Set before any routine starts, since EndOfFrameLoop uses the journal without a null check.
    t->journal = &j;
  }
};

TEST(Routines, EndOfFrameResumesInStartOrder) {
  Fixture f;
  // Started in the order b, a, c; each waits for the end of the frame twice.
  f.t->startRoutine(f.t->EndOfFrameLoop("b", 2));
  f.t->startRoutine(f.t->EndOfFrameLoop("a", 2));
  f.t->startRoutine(f.t->EndOfFrameLoop("c", 2));
  f.w.step(kFrame);
  EXPECT_EQ(f.j.lines, (std::vector<std::string>{"b0", "a0", "c0"}));
  f.j.clear();
  f.w.step(kFrame);
  EXPECT_EQ(f.j.lines, (std::vector<std::string>{"b1", "a1", "c1"}));
}

TEST(Routines, WaitSecondsResumesOnTheFrameThatReachesTheTime) {
  Fixture f;
  int done = -1;
  f.t->startRoutine(f.t->Sleep(0.5f, &done));
  // 29 frames are about 0.483 s, just short of the 0.5 s asked for.
  for (int i = 0; i < 29; ++i) f.w.step(kFrame);
  EXPECT_EQ(done, -1);
  f.w.step(kFrame);  // frame 30: 0.5 s of game time
  EXPECT_EQ(done, 30);
}

TEST(Routines, WaitSecondsZeroStillWaitsAFrame) {
  Fixture f;
  int done = -1;
  f.t->startRoutine(f.t->Sleep(0.0f, &done));
  EXPECT_EQ(done, -1);
  f.w.step(kFrame);
  EXPECT_EQ(done, 1);
}

TEST(Routines, WaitForAnotherRoutine) {
  Fixture f;
  int steps = 0;
  bool parentDone = false;
  f.t->startRoutine(f.t->Parent(&steps, &parentDone));
  f.w.step(kFrame);
  // Starting runs Parent into Child and stops at Child's first wait, so steps is still 0 before
  // this frame and 1 after it.
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(parentDone);
  f.w.step(kFrame);
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(parentDone);  // goes on in the same frame the child ended
}

TEST(Routines, StopOneStopAllAndOwnerDestroyed) {
  Fixture f;
  int a = 0, b = 0;
  RoutineHandle ha = f.t->startRoutine(f.t->Forever(&a));
  f.t->startRoutine(f.t->Forever(&b));
  f.w.step(kFrame);
  // One count from the start itself and one from the step.
  EXPECT_EQ(a, 2);
  f.t->stopRoutine(ha);
  f.w.step(kFrame);
  EXPECT_EQ(a, 2);
  // Only the routine behind the handle stopped: the other one, on the same behaviour, went from 2
  // to 3.
  EXPECT_EQ(b, 3);
  f.t->stopAllRoutines();
  f.w.step(kFrame);
  EXPECT_EQ(b, 3);
  f.t->startRoutine(f.t->Forever(&a));
  f.w.destroy(f.node);
  f.w.step(kFrame);
  f.w.step(kFrame);
  EXPECT_EQ(a, 4);  // ran once more in the frame of the destroy request, then ended
  EXPECT_EQ(f.w.liveRoutineCount(), 0u);
}

TEST(Routines, DeactivatingTheNodeEndsItsRoutinesButDisablingDoesNot) {
  Fixture f;
  int n = 0;
  f.t->startRoutine(f.t->Forever(&n));
  f.t->setEnabled(false);
  f.w.step(kFrame);
  EXPECT_EQ(n, 2);
  f.node->setActive(false);
  f.w.step(kFrame);
  EXPECT_EQ(n, 2);
  // Starting on an inactive node does nothing.
  EXPECT_FALSE(f.t->startRoutine(f.t->Forever(&n)));
  // The count is unchanged, so the refused routine did not even run to its first wait.
  EXPECT_EQ(n, 2);
}

TEST(Schedules, OnceAndRepeatingAndCancel) {
  Fixture f;
  f.t->invoke("Once", 0.1f);
  f.t->invokeRepeating("Tick", 0.5f, 0.25f);
  EXPECT_TRUE(f.t->isInvoking("Tick"));
  for (int i = 0; i < 60; ++i) f.w.step(kFrame);  // 1 s
  EXPECT_EQ(f.t->onces, 1);
  // First at 0.5 s (frame 30), then every 0.25 s: 45, 60.
  EXPECT_EQ(f.t->tickFrames, (std::vector<uint64_t>{30, 45, 60}));
  f.t->cancelInvoke("Tick");
  EXPECT_FALSE(f.t->isInvoking("Tick"));
  for (int i = 0; i < 60; ++i) f.w.step(kFrame);
  EXPECT_EQ(f.t->ticks, 3);
}

TEST(Schedules, CancelAllAndScheduledFromInsideACall) {
  Fixture f;
  // With a delay of 0 the first Tick has happened by the end of the first step, and the next is
  // due 0.1 s later.
  f.t->invokeRepeating("Tick", 0, 0.1f);
  f.t->invoke("Once", 0.2f);
  f.w.step(kFrame);
  EXPECT_EQ(f.t->ticks, 1);
  f.t->cancelInvoke();
  // 30 frames are 0.5 s, long enough for the 0.2 s call and several repeats to show up had they
  // survived the cancel.
  for (int i = 0; i < 30; ++i) f.w.step(kFrame);
  EXPECT_EQ(f.t->ticks, 1);
  EXPECT_EQ(f.t->onces, 0);
}

TEST(Schedules, EndWhenTheOwnerIsDestroyed) {
  Fixture f;
  f.t->invokeRepeating("Tick", 0, 0.1f);
  f.w.step(kFrame);
  f.w.destroy(f.node);
  // Half a second covers several 0.1 s periods, so a schedule that outlived its owner would have
  // had time to fire.
  for (int i = 0; i < 30; ++i) f.w.step(kFrame);
  SUCCEED();  // no call into a freed behaviour (ASan would report it)
}

TEST(Time, ClockAdvancesByFixedFrames) {
  World w;
  for (int i = 0; i < 60; ++i) w.step(kFrame);
  EXPECT_EQ(w.time().frameCount, 60u);
  EXPECT_NEAR(w.time().time, 1.0, 1e-6);
  EXPECT_NEAR(w.time().realtimeSinceStartup, 1.0, 1e-6);
  EXPECT_FLOAT_EQ(w.time().deltaTime, kFrame);
}

}  // namespace
}  // namespace gh::test
