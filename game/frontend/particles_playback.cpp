// ParticlesPlayback: keys 1 to 5 pick the effect that plays.
#include "game/frontend/particles_playback.h"

#include "engine/components/particle_effect.h"
#include "engine/input/input_state.h"
#include "engine/core/world.h"

namespace gh::game {

// Looks in each update for a pressed digit, stops the effect held in currentGO, and makes the
// chosen one current before playing it.
void ParticlesPlayback::describe(Reflect<ParticlesPlayback>& r) {
  r.field("particle1", &ParticlesPlayback::particle1);
  r.field("particle2", &ParticlesPlayback::particle2);
  r.field("particle3", &ParticlesPlayback::particle3);
  r.field("particle4", &ParticlesPlayback::particle4);
  r.field("particle5", &ParticlesPlayback::particle5);
  r.field("currentGO", &ParticlesPlayback::currentGO);
}

// Nothing is played here; the first effect is only noted as the one to stop.
void ParticlesPlayback::start() { currentGO = particle1; }

void ParticlesPlayback::update() {
  static constexpr Key kKeys[5] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5};
  // Must keep the order of kKeys, since one index serves both: k = 2 is key 3 and particle3.
  const CompRef<ParticleEffect>* effects[5] = {&particle1, &particle2, &particle3, &particle4, &particle5};
  const InputState& input = world()->service<InputState>();
  for (int k = 0; k < 5; ++k) {
    if (!input.keyDown(kKeys[k])) continue;
    // Pressing the current effect's own key stops it and plays it again.
    if (ParticleEffect* cur = currentGO.get()) cur->stop();
    currentGO = *effects[k];
    if (ParticleEffect* next = currentGO.get()) next->play();
    return;  // the first key found wins
  }
}

GH_REGISTER(ParticlesPlayback)

}  // namespace gh::game
