// Particle bursts: emission, simulation on the frame clock, one quad per particle.
#include "engine/components/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"

namespace gh {

// Simulates particles in world space and emits a quad for each living one. play() fires a burst at
// once or, when looping, leaves emission to update(), which moves and expires the old particles
// before adding new ones. Drawing only reads the particle list, so it does not advance the
// simulation.
GH_REGISTER(ParticleEffect)

void ParticleEffect::describe(Reflect<ParticleEffect>& r) {
  r.field("playOnAwake", &ParticleEffect::playOnAwake);
  r.field("loop", &ParticleEffect::loop);
  r.field("count", &ParticleEffect::count);
  r.field("lifetime", &ParticleEffect::lifetime);
  r.field("speed", &ParticleEffect::speed);
  r.field("startSize", &ParticleEffect::startSize);
  r.field("startColor", &ParticleEffect::startColor);
  r.field("gravity", &ParticleEffect::gravity);
  r.field("sprite", &ParticleEffect::sprite);
  r.field("sortingOrder", &ParticleEffect::sortingOrder);
  r.method("play", &ParticleEffect::play);
  r.method("stop", &ParticleEffect::stop);
}

void ParticleEffect::awake() {
  if (playOnAwake) play();
}

float ParticleEffect::worldScale() const {
  Vec3 s = node()->lossyScale();
  return std::fabs(s.x);
}

// Particles still in flight are kept, so replaying a burst adds to them.
void ParticleEffect::play() {
  playing_ = true;
  emitDebt_ = 0;
  if (!loop) emit(count);
}

void ParticleEffect::stop() {
  playing_ = false;
  emitDebt_ = 0;
}

void ParticleEffect::emit(int n) {
  if (!node() || !world()) return;
  Random& rnd = world()->random();
  float k = worldScale();
  Vec3 origin = node()->position();
  for (int i = 0; i < n; ++i) {
    // Directions spread evenly round the circle with a little jitter, speeds between half and
    // full: a burst reads as a burst, not as a clump.
    float slot = n > 0 ? 360.0f * i / n : 0;
    // With 12 particles the slots are 30 degrees apart, and jitter of up to 15 either way keeps
    // each in its own sector. The order of random draws matters: changing it changes what a seed
    // replays.
    float angle = (slot + rnd.range(-15.0f, 15.0f)) * kDegToRad;
    float v = speed * rnd.range(0.5f, 1.0f) * k;
    Particle p;
    p.position = origin;
    p.velocity = {std::cos(angle) * v, std::sin(angle) * v, 0};
    p.size = startSize * k * rnd.range(0.7f, 1.0f);
    particles_.push_back(p);
  }
}

void ParticleEffect::update() {
  float dt = time().deltaTime;
  float g = gravity * worldScale();
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so this frame's gravity already affects the move.
    p.velocity.y -= g * dt;
    p.position += p.velocity * dt;
  }
  // A zero or negative lifetime becomes a tiny one, keeping the division below finite.
  float life = lifetime > 0 ? lifetime : 0.0001f;
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [life](const Particle& p) { return p.age >= life; }),
                   particles_.end());
  if (playing_ && loop) {
    // Fractions carry over between frames: 12 particles per 0.8 s at dt 0.02 add 0.3 a frame, so
    // the fourth frame reaches 1.2, emits one and keeps 0.2.
    emitDebt_ += dt * static_cast<float>(count) / life;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    emit(n);
  }
  if (playing_ && !loop && particles_.empty()) playing_ = false;
}

void ParticleEffect::emitDraw(DrawContext& ctx) const {
  if (ctx.raycastOnly || particles_.empty() || !isActiveAndEnabled()) return;
  float life = lifetime > 0 ? lifetime : 0.0001f;
  for (const Particle& p : particles_) {
    DrawCommand& c = ctx.add(DrawKind::Quad, *node(), sortingOrder);
    // Position and size are already in world units, so applying the node's matrix would scale and
    // move them twice.
    c.transform = Mat4::trs(p.position, {}, Vec3::one());
    float h = p.size * 0.5f;
    c.rectMin = {-h, -h};
    c.rectMax = {h, h};
    // Fades out over its life.
    c.color = startColor.withAlpha(startColor.a * clamp01(1 - p.age / life));
    if (sprite) {
      c.texture = sprite->texture;
      if (const Texture* t = sprite->texture.get(); t && t->width > 0 && t->height > 0) {
        c.uvMin = {sprite->x / t->width, sprite->y / t->height};
        c.uvMax = {(sprite->x + sprite->w) / t->width, (sprite->y + sprite->h) / t->height};
      }
    }
  }
}

}  // namespace gh
