// Tween timing on the game clock: the completion frame, speed, delay, loops and their phase,
// pause and resume, time scale and inactive nodes.
#include <cmath>

#include "tests/engine/tween/tween_test_util.h"

namespace gh::test {
namespace {

// Steps a small world with chosen frame times and compares where a tween has put its node, and
// which Probe methods it called, with values worked out from the elapsed time. A request only
// registers the tween; the following world steps move the node and send onstart and oncomplete to
// the Probe by method name. The first step is frame 1, so a recorded frame number equals the count
// of steps so far. Many tests use 0.25 s frames because these add up without rounding, which lets
// them name the exact frame of an event.
class TweenTiming : public TweenFixture {};

TEST_F(TweenTiming, OneSecondEndsOnTheFrameThatReachesItAndCompletesOnce) {
  // 0.01 and 0.02 s frames add up to a hair under 1 s in floating point; they must still end
  // on frame 100 and 50, not one frame late.
  struct Case { float dt; int frames; } cases[] = {
      {0.1f, 10}, {0.3f, 4}, {1.0f / 60, 60}, {0.25f, 4}, {0.7f, 2}, {0.01f, 100}, {0.02f, 50}};
  for (auto c : cases) {
    SCOPED_TRACE(c.dt);
    // A fresh world for each case restarts the frame count, so the frame recorded for Done can be
    // compared directly with c.frames.
    World w;
    Node* n = w.createScene("s")->createRoot("n");
    auto* p = n->addComponent<Probe>();
    tween::moveTo(n, {{"x", 10}, {"time", 1}, {"easetype", "linear"}, {"oncomplete", "Done"}});
    // Stops one frame short of the end. For 0.3 s and 4 frames that is 0.9 s, so x is 9; the
    // fourth frame passes 1 s and must stop at 10, not run on to 12.
    for (int f = 1; f < c.frames; ++f) w.step(c.dt);
    EXPECT_NEAR(n->localPosition().x, 10 * (c.frames - 1) * c.dt, 1e-3);
    EXPECT_LT(n->localPosition().x, 10.0f);
    EXPECT_EQ(p->countOf("Done"), 0u);
    w.step(c.dt);
    EXPECT_EQ(n->localPosition().x, 10.0f) << "the final value is set exactly";
    ASSERT_EQ(p->countOf("Done"), 1u);
    EXPECT_EQ(p->last("Done")->frame, static_cast<uint64_t>(c.frames));
    EXPECT_EQ(p->last("Done")->position.x, 10.0f) << "completion comes after the value was set";
    // Further frames would call Done again if the finished tween stayed registered, hence also the
    // zero count below.
    for (int f = 0; f < 5; ++f) w.step(c.dt);
    EXPECT_EQ(p->countOf("Done"), 1u);
    EXPECT_EQ(tween::count(n), 0u);
  }
}

// Requests a tween from inside an update, in a chosen frame.
class LateRequester : public Behaviour {
  GH_CLASS(LateRequester, Behaviour)
 public:
  // Frames count from 1, so the default 0 matches no step and the test has to set it.
  uint64_t atFrame = 0;
  void update() override {
    if (time().frameCount == atFrame)
      tween::moveTo(node(), {{"x", 1}, {"time", 1}, {"oncomplete", "Done"}});
  }
};

TEST_F(TweenTiming, EndValuesAreReachedExactly) {
  // from + (to - from) would miss many of these by a rounding step.
  struct Case { float from, to; } cases[] = {{1.7f, 0.7f}, {3.3f, 0.35f}, {-2.9f, 0.01f}, {0.1f, 0.01f}};
  for (auto c : cases) {
    node->setLocalPosition({c.from, 0, 0});
    tween::moveTo(node, {{"x", c.to}, {"time", 0.5f}, {"easetype", "easeOutQuad"}});
    // Three frames make 0.6 s, past the 0.5 s duration, so each tween is over before the next case
    // reuses the node.
    steps(3, 0.2f);
    EXPECT_EQ(x(), c.to) << c.from << " to " << c.to;
  }
}

TEST_F(TweenTiming, ClockStartsAtTheFrameOfTheRequest) {
  node->addComponent<LateRequester>()->atFrame = 3;
  steps(3, 0.1f);
  EXPECT_EQ(x(), 0.0f) << "no time has passed for it in the frame of the request";
  EXPECT_EQ(count(), 1u);
  // Nine frames after the request in frame 3 make 0.9 s. No ease type is given, so x at 0.9 also
  // pins the default as linear.
  steps(9, 0.1f);
  EXPECT_EQ(probe->countOf("Done"), 0u);
  EXPECT_NEAR(x(), 0.9f, 1e-5);
  steps(1, 0.1f);
  ASSERT_EQ(probe->countOf("Done"), 1u);
  // Requested in frame 3 plus ten frames of 0.1 s gives 13; counting the request's own frame would
  // give 12.
  EXPECT_EQ(probe->last("Done")->frame, 13u);
}

TEST_F(TweenTiming, SpeedSetsTheDurationFromTheDistance) {
  struct Case {
    const char* what;
    void (*request)(Node*);
    // Duration is distance / speed: 5 / 2.5 and 90 / 45 both give 2 s, or 8 frames. In the last
    // case 2 / 4 gives 0.5 s, or 2 frames, where its time of 5 s would take 20.
    int frames;  // at 0.25 s a frame
  } cases[] = {
      {"move 5 units at 2.5/s",
       [](Node* n) { tween::moveTo(n, {{"position", Vec3{3, 4, 0}}, {"speed", 2.5f}, {"oncomplete", "Done"}}); }, 8},
      {"turn 90 degrees at 45/s",
       [](Node* n) { tween::rotateBy(n, {{"z", 90}, {"speed", 45}, {"oncomplete", "Done"}}); }, 8},
      {"speed wins over time",
       [](Node* n) { tween::moveBy(n, {{"x", 2}, {"speed", 4}, {"time", 5}, {"oncomplete", "Done"}}); }, 2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    Node* n = w.createScene("s")->createRoot("n");
    auto* p = n->addComponent<Probe>();
    c.request(n);
    for (int f = 1; f < c.frames; ++f) w.step(0.25f);
    EXPECT_EQ(p->countOf("Done"), 0u);
    w.step(0.25f);
    EXPECT_EQ(p->countOf("Done"), 1u);
  }
}

TEST_F(TweenTiming, DelayWaitsAndTheTweenStartsFromTheValueAtThatMoment) {
  tween::moveTo(node, {{"x", 10}, {"time", 1}, {"delay", 0.5f}, {"onstart", "Started"}, {"oncomplete", "Done"}});
  steps(1, 0.25f);
  // If the start value were read at the request, the tween would set off from 0 and throw this
  // move away.
  node->setLocalPosition({4, 0, 0});  // moved while the tween waits
  steps(1, 0.25f);
  EXPECT_EQ(x(), 4.0f);
  EXPECT_EQ(probe->countOf("Started"), 1u);
  // The 0.5 s delay runs out exactly at the end of frame 2, so onstart comes then, with no tween
  // time used yet and x still 4.
  EXPECT_EQ(probe->last("Started")->frame, 2u);
  steps(2, 0.25f);
  EXPECT_FLOAT_EQ(x(), 7.0f) << "half way from 4 to 10";
  steps(1, 0.25f);
  EXPECT_EQ(probe->countOf("Done"), 0u);
  steps(1, 0.25f);
  EXPECT_EQ(x(), 10.0f);
  EXPECT_EQ(probe->countOf("Done"), 1u);
  EXPECT_EQ(probe->countOf("Started"), 1u);
}

TEST_F(TweenTiming, TimeLeftOverFromTheDelayCountsForTheTween) {
  tween::moveTo(node, {{"x", 10}, {"time", 1}, {"delay", 0.5f}});
  steps(2, 0.3f);  // 0.6 s: 0.1 s into the tween
  // 0.1 s of a 1 s move to 10 is 1. Dropping the remainder when the delay ends would leave x at 0
  // here.
  EXPECT_NEAR(x(), 1.0f, 1e-4);
}

TEST_F(TweenTiming, PingPongGoesThereAndBackForever) {
  tween::moveTo(node, {{"x", 4}, {"time", 1}, {"looptype", "PINGPONG"}, {"oncomplete", "Done"}});
  // A leg lasts four frames and moves x by 1 a frame, turning at 4 and at 0 without holding either
  // end for an extra frame.
  const float expect[] = {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3};
  for (float e : expect) {
    steps(1, 0.25f);
    EXPECT_NEAR(x(), e, 1e-5) << "frame " << world.time().frameCount;
  }
  // Ten more seconds are ten more legs; a turn must neither count as completion nor remove the
  // tween.
  steps(40, 0.25f);
  EXPECT_EQ(probe->countOf("Done"), 0u);
  EXPECT_EQ(count(), 1u);
}

TEST_F(TweenTiming, PingPongPlaysTheEaseBackwardsOnTheWayBack) {
  tween::moveTo(node, {{"x", 4}, {"time", 1}, {"easetype", "easeInQuad"}, {"looptype", "pingPong"}});
  // On the way out x is 4 * t * t, so t = 0.75 gives 2.25. The way back runs t down again and
  // passes the same values; a new ease-in from 4 to 0 would give 3.75 in the fifth frame.
  const float expect[] = {0.25f, 1, 2.25f, 4, 2.25f, 1, 0.25f, 0};
  for (float e : expect) {
    steps(1, 0.25f);
    EXPECT_NEAR(x(), e, 1e-5) << "frame " << world.time().frameCount;
  }
}

TEST_F(TweenTiming, LoopRestartsFromTheStartValue) {
  tween::moveBy(node, {{"x", 2}, {"time", 1}, {"looptype", "loop"}, {"oncomplete", "Done"}});
  // x is twice the phase. The fourth frame is at 1.2 s, which is 0.2 s into the second turn, so
  // 0.4. moveBy must reuse its first start value, or x would climb by 2 each turn.
  const float expect[] = {0.6f, 1.2f, 1.8f, 0.4f, 1.0f, 1.6f, 0.2f};
  for (float e : expect) {
    steps(1, 0.3f);
    EXPECT_NEAR(x(), e, 1e-4) << "frame " << world.time().frameCount;
  }
  EXPECT_EQ(probe->countOf("Done"), 0u);
}

TEST_F(TweenTiming, LongLoopsKeepTheirPhase) {
  // Thousands of turns of frames that do not divide the leg: the value must still follow the
  // total time, not lose a fraction of a frame at each turn.
  Node* pp = scene->createRoot("pingpong");
  tween::moveTo(node, {{"x", 1}, {"time", 0.7f}, {"looptype", "loop"}});
  tween::moveTo(pp, {{"x", 1}, {"time", 0.7f}, {"looptype", "pingPong"}});
  const float dt = 1.0f / 60;
  const int frames = 60 * 600;  // ten minutes
  steps(frames, dt);
  // Built from the same float dt the world is stepped with, so its rounding over 36000 frames is
  // in the expected value too.
  double total = static_cast<double>(dt) * frames;
  double loopPhase = std::fmod(total, 0.7) / 0.7;
  double legs = std::floor(total / 0.7);
  double ppPhase = std::fmod(total, 0.7) / 0.7;
  // An odd number of finished legs means the node is on its way back. Here 600 / 0.7 gives 857
  // legs and a phase of about 0.143, so the ping-pong node stands near 0.857.
  if (std::fmod(legs, 2.0) != 0) ppPhase = 1 - ppPhase;
  EXPECT_NEAR(x(), loopPhase, 1e-3);
  EXPECT_NEAR(pp->localPosition().x, ppPhase, 1e-3);
}

TEST_F(TweenTiming, PauseHoldsTheTweenAndItsDelayUntilResumed) {
  Node* other = scene->createRoot("other");
  tween::moveTo(node, {{"x", 10}, {"time", 1}, {"delay", 0.5f}, {"oncomplete", "Done"}});
  tween::moveTo(other, {{"x", 10}, {"time", 1}});
  steps(1, 0.25f);
  tween::pause(node);
  // Two seconds would use up the remaining delay and the whole tween if either kept running.
  steps(8, 0.25f);
  EXPECT_EQ(x(), 0.0f) << "the delay does not run while paused";
  EXPECT_EQ(count(), 1u);
  EXPECT_EQ(other->localPosition().x, 10.0f) << "only that node's tweens are paused";
  tween::resume(node);
  steps(3, 0.25f);  // the rest of the delay, then half the tween
  EXPECT_FLOAT_EQ(x(), 5.0f);
  tween::pause(node);
  steps(4, 0.25f);
  EXPECT_FLOAT_EQ(x(), 5.0f);
  tween::resume(node);
  steps(1, 0.25f);
  EXPECT_EQ(probe->countOf("Done"), 0u);
  steps(1, 0.25f);
  EXPECT_EQ(x(), 10.0f);
  EXPECT_EQ(probe->countOf("Done"), 1u);
}

TEST_F(TweenTiming, IgnoreTimeScaleRunsOnRealTime) {
  Node* real = scene->createRoot("real");
  tween::moveTo(node, {{"x", 1}, {"time", 1}});
  tween::moveTo(real, {{"x", 1}, {"time", 1}, {"ignoretimescale", true}});
  // Game time stands still from here while steps still pass 0.1 s of real time, so only the tween
  // with ignoretimescale gets on, to 0.5 after five frames.
  world.setTimeScale(0);
  steps(5, 0.1f);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_NEAR(real->localPosition().x, 0.5f, 1e-5);
}

TEST_F(TweenTiming, TweenOfAnInactiveNodeWaitsForIt) {
  tween::moveTo(node, {{"x", 10}, {"time", 1}, {"oncomplete", "Done"}});
  steps(2, 0.25f);
  node->setActive(false);
  // 2.5 s is more than the half second left, so x staying at 5 shows that the time is not caught
  // up later either.
  steps(10, 0.25f);
  EXPECT_FLOAT_EQ(x(), 5.0f);
  node->setActive(true);
  steps(2, 0.25f);
  EXPECT_EQ(x(), 10.0f);
  EXPECT_EQ(probe->countOf("Done"), 1u);
}

TEST_F(TweenTiming, ZeroTimeSetsTheTargetAndCompletesInTheFirstFrame) {
  // It collects only what is logged while it lives, so it has to exist before the request.
  LogCapture log;
  tween::moveTo(node, {{"x", 3}, {"time", 0}, {"looptype", "pingPong"}, {"oncomplete", "Done"}});
  steps(1, 0.1f);
  EXPECT_EQ(x(), 3.0f);
  EXPECT_EQ(probe->countOf("Done"), 1u) << "nothing to loop over: it plays once";
  EXPECT_TRUE(log.has("looping"));
}

}  // namespace
}  // namespace gh::test
