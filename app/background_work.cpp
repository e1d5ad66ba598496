// Worker threads for the game's slow, self-contained work.
#include "app/background_work.h"

#include <chrono>
#include <utility>

namespace gh::app {

BackgroundWork::~BackgroundWork() {
  // Work still running holds only its own data: let it end; nothing follows it any more.
  for (Job& j : jobs_)
    if (j.work.valid()) j.work.wait();
}

void BackgroundWork::start(std::function<void()> work, std::function<void()> done) {
  jobs_.push_back({std::async(std::launch::async, std::move(work)), std::move(done)});
}

void BackgroundWork::poll() {
  // In start order: a job that has ended waits for the ones before it (two snapshots keep
  // their order in the album).
  for (Job& j : jobs_) ++j.polls;
  size_t ended = 0;
  auto due = [&](Job& j) {
    if (afterFrames_ > 0) {
      if (j.polls < afterFrames_) return false;
      j.work.wait();
      return true;
    }
    return j.work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  };
  while (ended < jobs_.size() && due(jobs_[ended])) ++ended;
  if (ended == 0) return;
  std::vector<Job> ready(std::make_move_iterator(jobs_.begin()), std::make_move_iterator(jobs_.begin() + static_cast<long>(ended)));
  jobs_.erase(jobs_.begin(), jobs_.begin() + static_cast<long>(ended));
  for (Job& j : ready) {
    j.work.get();
    if (j.done) j.done();
  }
}

void BackgroundWork::finish() {
  for (Job& j : jobs_) j.work.wait();
  poll();
}

}  // namespace gh::app
