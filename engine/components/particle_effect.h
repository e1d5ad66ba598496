// A simple particle effect: bursts of coloured squares (or a sprite) that fly out from the
// node, fade and die, simulated on the engine clock with the world's seeded random source, so
// a seed replays the same particles.
//
// A burst effect (loop off) emits `count` particles at once on play(). A looping effect emits
// `count` particles per `lifetime`, evenly, until stop(). Sizes and speeds are in the node's
// local units, scaled by its world scale (an effect on a canvas with scale 0.01 and startSize
// 20 makes particles 0.2 world units wide). Particles move in world space: moving the node
// after emitting does not drag them along.
#pragma once
#include <vector>

#include "engine/components/drawable.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {

class ParticleEffect : public Behaviour, public Drawable {
  GH_CLASS(ParticleEffect, Behaviour)

 public:
  struct Particle {
    Vec3 position;  ///< world
    Vec3 velocity;  ///< world units per second
    float age = 0;  ///< seconds
    float size = 0; ///< world units
  };

  static void describe(Reflect<ParticleEffect>& r);

  bool playOnAwake = false;
  bool loop = false;
  int count = 12;          ///< per burst, or per lifetime when looping
  float lifetime = 0.8f;   ///< seconds
  float speed = 2;         ///< local units per second (the fastest particles)
  float startSize = 0.25f; ///< local units
  Color startColor{1, 1, 1, 1};
  float gravity = 0;       ///< local units per second squared, downwards
  SpritePtr sprite;        ///< null: plain squares
  int sortingOrder = 0;

  void play();
  /// Stops emitting; the particles in flight live out their lifetime.
  void stop();
  /// Removes every particle at once.
  void clear() { particles_.clear(); }
  /// From play() until stop(), or until the last particle of a burst has died.
  bool isPlaying() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void awake() override;
  void update() override;
  void emitDraw(DrawContext& ctx) const override;

 private:
  void emit(int n);
  float worldScale() const;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitDebt_ = 0;  // particles owed to a looping effect
};

}  // namespace gh
