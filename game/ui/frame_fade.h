// FrameFade: the stepping of a fade that a routine drives frame by frame. The value starts at
// `from` and moves towards `to` by `rate` times the frame time at every step; it is done at
// the first value at or past `to`, which it does not hand out, so the caller sets the end it
// wants (some fades stop just short of full on purpose). The routine keeps the loop and its
// wait, so stopping the routine stops the fade:
//
//   for (FrameFade fade(*this, 1, 0, kRate); fade.next();) {
//     room::setColor(cover, {1, 1, 1, fade.value()});
//     co_await WaitEndOfFrame{};
//   }
#pragma once
#include "engine/core/component.h"
#include "engine/core/world.h"  // Time

namespace gh::game {

class FrameFade {
 public:
  /// `clock` gives the frame time (the behaviour whose routine fades).
  FrameFade(const Behaviour& clock, float from, float to, float rate)
      : clock_(clock), value_(from), to_(to), step_(to >= from ? rate : -rate) {}

  /// Whether there is a value for this frame; false once the fade has reached its end. Each
  /// call after the first moves the value on by one frame's worth.
  bool next() {
    if (started_) value_ += step_ * clock_.time().deltaTime;
    started_ = true;
    return step_ >= 0 ? value_ < to_ : value_ > to_;
  }
  /// This frame's value.
  float value() const { return value_; }

 private:
  const Behaviour& clock_;
  float value_;
  float to_;
  float step_;
  bool started_ = false;
};

}  // namespace gh::game
