// Keeps the window's loop from spinning when presenting does not wait for the display.
//
// With vsync in effect, presenting a picture blocks until the display takes it, so the loop
// runs at the display's refresh rate by itself. Without it (no GPU, a virtual display, SDL's
// software renderer, a driver that ignores the request) the loop would draw as fast as the
// processor allows, hundreds of pictures a second nobody sees, on a whole core or more. The
// pacer watches how long a frame keeps the loop busy (game step, drawing and presenting,
// without the pacer's own sleep): when that is well under one refresh period on average,
// presenting is not waiting, and the pacer sleeps out the rest of the period. When frames
// already fill the period (vsync works, or the machine is slow), it never sleeps.
#pragma once

namespace gh {

class FramePacer {
 public:
  static constexpr double kDefaultRefreshHz = 60;

  /// refreshHz: the display's refresh rate; 0 or less (unknown) means 60 Hz.
  explicit FramePacer(double refreshHz = kDefaultRefreshHz) { setRefreshRate(refreshHz); }
  void setRefreshRate(double refreshHz);
  double periodSeconds() const { return period_; }

  /// Called once a frame, right after presenting, with the seconds the frame kept the loop
  /// busy since the previous call's sleep ended. Returns the seconds to sleep now (0: none).
  double afterPresent(double busySeconds);
  /// Whether the last frames were paced (presenting did not wait for the display).
  bool pacing() const { return pacing_; }

 private:
  double period_ = 1.0 / kDefaultRefreshHz;
  double averageBusy_ = -1;  // running average of busy seconds; negative before the first frame
  bool pacing_ = false;
};

}  // namespace gh
