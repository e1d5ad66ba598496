// What the world keeps of one running routine: its coroutine frame, its owner and what it
// waits for. Shared by world.cpp (which frees the frames when the world ends) and
// world_routines.cpp (which runs them); nothing outside the world uses it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace gh {

class Behaviour;

enum class WaitKind { None, Seconds, RealSeconds, EndOfFrame, Frame, Until, Routine };

struct RoutineState {
  uint64_t id = 0;
  World* world = nullptr;
  Behaviour* owner = nullptr;
  std::string name;
  Routine::Handle handle;
  WaitKind kind = WaitKind::None;
  double wake = 0;
  uint64_t waitFrame = 0;  // frame in which the current wait began
  uint64_t waitingFor = 0;
  std::function<bool()> until;
  bool running = false;
  bool finished = false;  // returned, stopped or failed; the frame is destroyed
  bool stopRequested = false;

  void setWait(WaitKind k) {
    kind = k;
    waitFrame = world->time_.frameCount;
  }
};

}  // namespace gh
