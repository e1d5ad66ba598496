// FlyForward: moves its node a fixed 0.4 units per frame along its own negative z axis (a distance
// per frame, not per second, so the speed follows the frame rate).
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class FlyForward : public Behaviour {
  GH_CLASS(FlyForward, Behaviour)
 public:
  static constexpr float kStepPerFrame = 0.4f;  ///< world units per frame

  void update() override;
};

}  // namespace gh::game
