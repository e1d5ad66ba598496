// The window's frame pacing: sleep out the refresh period when presenting does not wait.
#include "engine/backends/sdl/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace gh {
namespace {

// A frame that keeps the loop busy for this share of the period or more is taken as waited
// for by the display (or as the machine's own pace); below it, the pacer sleeps.
constexpr double kWaitedShare = 0.85;
// Weight of the newest frame in the running average: a few dozen frames decide, so one slow
// frame (a scene load) does not switch the pacing, and a change of display is followed within
// about half a second.
constexpr double kNewFrameWeight = 0.1;

}  // namespace

void FramePacer::setRefreshRate(double refreshHz) {
  // Unknown (0, NaN) or outside what displays offer: read as the default.
  if (!(refreshHz >= 20 && refreshHz <= 500)) refreshHz = kDefaultRefreshHz;
  period_ = 1.0 / refreshHz;
}

double FramePacer::afterPresent(double busySeconds) {
  if (!std::isfinite(busySeconds) || busySeconds < 0) busySeconds = 0;
  // A frame far longer than the period (a scene load, a dragged window) would hold the
  // average up for long; it counts as two periods at most.
  const double b = std::min(busySeconds, 2 * period_);
  averageBusy_ = averageBusy_ < 0 ? b : averageBusy_ + kNewFrameWeight * (b - averageBusy_);
  pacing_ = averageBusy_ < kWaitedShare * period_;
  if (!pacing_) return 0;
  return std::max(0.0, period_ - busySeconds);
}

}  // namespace gh
