// ParticlesPlayback: switches between five particle effects with the keys 1 to 5 (a showcase
// and testing aid). The first effect is current when the scene starts; a key stops the current
// effect and plays its own.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {
class ParticleEffect;
}

namespace gh::game {

class ParticlesPlayback : public Behaviour {
  GH_CLASS(ParticlesPlayback, Behaviour)
 public:
  static void describe(Reflect<ParticlesPlayback>& r);

  CompRef<ParticleEffect> particle1;
  CompRef<ParticleEffect> particle2;
  CompRef<ParticleEffect> particle3;
  CompRef<ParticleEffect> particle4;
  CompRef<ParticleEffect> particle5;
  /// The effect playing.
  CompRef<ParticleEffect> currentGO;

  void start() override;
  void update() override;
};

}  // namespace gh::game
