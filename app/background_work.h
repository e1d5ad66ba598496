// Work the game hands away from its frames (encoding a snapshot): run on worker threads, with
// what follows it run back on the game's thread by poll(), once a frame.
#pragma once
#include <functional>
#include <future>
#include <vector>

namespace gh::app {

class BackgroundWork {
 public:
  /// afterFrames 0: what follows a work runs in the first poll after it ended (a window).
  /// N > 0: exactly N polls after it started, waiting for the work if need be, so that a
  /// headless run stays the same from run to run while the work's processor time is spent on
  /// another thread (the bench tour).
  explicit BackgroundWork(int afterFrames = 0) : afterFrames_(afterFrames) {}
  ~BackgroundWork();
  /// Starts `work` on a thread of its own; `done` runs in the first poll() after it ended.
  void start(std::function<void()> work, std::function<void()> done);
  /// Runs `done` of every work that has ended, in the order they were started.
  void poll();
  /// Waits for all work and runs what follows each (before the game closes: no snapshot lost).
  void finish();
  bool idle() const { return jobs_.empty(); }

 private:
  struct Job {
    std::future<void> work;
    std::function<void()> done;
    int polls = 0;
  };
  std::vector<Job> jobs_;
  int afterFrames_ = 0;
};

}  // namespace gh::app
