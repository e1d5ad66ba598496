// The window's frame pacing, on made-up frame times: it sleeps out the refresh period only
// where presenting does not wait for the display.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/backends/sdl/frame_pacer.h"

namespace gh {
namespace {

// Feeds `frames` frames that each keep the loop busy for `busy` seconds; returns the last sleep.
double run(FramePacer& p, double busy, int frames) {
  double sleep = 0;
  for (int i = 0; i < frames; ++i) sleep = p.afterPresent(busy);
  return sleep;
}

TEST(FramePacer, SleepsOutThePeriodOnlyWhenPresentingDoesNotWait) {
  struct Case {
    const char* what;
    double hz;
    double busy;
    bool pacing;
    double sleep;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"software drawing, no vsync", 60, 0.002, true, 1.0 / 60 - 0.002},
      {"vsync in effect: presenting fills the period", 60, 1.0 / 60, false, 0},
      {"vsync with a little jitter", 60, 0.0160, false, 0},
      {"slow machine: frames longer than the period", 60, 0.040, false, 0},
      {"144 Hz display without vsync", 144, 0.001, true, 1.0 / 144 - 0.001},
      {"refresh rate unknown", 0, 0.002, true, 1.0 / 60 - 0.002},
      {"refresh rate not a number", nan, 0.002, true, 1.0 / 60 - 0.002},
      {"refresh rate no display has", 100000, 0.002, true, 1.0 / 60 - 0.002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer p(c.hz);
    const double sleep = run(p, c.busy, 120);
    EXPECT_EQ(p.pacing(), c.pacing);
    EXPECT_NEAR(sleep, c.sleep, 1e-9);
  }
}

TEST(FramePacer, FollowsAChangeOfDisplayButNotOneSlowFrame) {
  FramePacer p(60);
  run(p, 0.001, 60);
  ASSERT_TRUE(p.pacing());
  // A scene load takes half a second once: still paced afterwards, and the next frame sleeps.
  p.afterPresent(0.5);
  EXPECT_GT(p.afterPresent(0.001), 0.0);
  EXPECT_TRUE(p.pacing());
  // The window goes to a display where vsync works: within a second, no more sleeping.
  EXPECT_EQ(run(p, 1.0 / 60, 60), 0.0);
  EXPECT_FALSE(p.pacing());
  // And back to one where presenting returns at once.
  EXPECT_GT(run(p, 0.001, 60), 0.0);
  EXPECT_TRUE(p.pacing());
}

TEST(FramePacer, NonsenseFrameTimesNeverAskForALongSleep) {
  FramePacer p(60);
  for (double busy : {-1.0, std::nan(""), std::numeric_limits<double>::infinity(), 0.0}) {
    const double sleep = p.afterPresent(busy);
    EXPECT_GE(sleep, 0.0) << busy;
    EXPECT_LE(sleep, 1.0 / 60) << busy;
  }
}

}  // namespace
}  // namespace gh
