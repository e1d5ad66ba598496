// Spinner: spins its node at a constant rate about its own axes, at every physics step.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class Spinner : public Behaviour {
  GH_CLASS(Spinner, Behaviour)
 public:
  static void describe(Reflect<Spinner>& r);

  float speedX = 10;  ///< degrees per second
  float speedY = 10;
  float speedZ = 10;

  void fixedUpdate() override;
};

}  // namespace gh::game
