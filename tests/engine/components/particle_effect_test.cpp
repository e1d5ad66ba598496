// Particle effects on the engine clock: bursts, looping emission, determinism by seed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/components/camera.h"
#include "engine/components/draw_list.h"
#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace gh {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Fixture {
  World w;
  Node* n = w.createScene("room")->createRoot("dust");
  ParticleEffect* fx = n->addComponent<ParticleEffect>();
  Fixture() {
    fx->count = 10;
    fx->lifetime = 0.5f;
    fx->speed = 4;
    n->setLocalPosition({3, 2, 0});
  }
  void frames(int k) {
    for (int i = 0; i < k; ++i) w.step(kFrame);
  }
};

TEST(ParticleEffect, BurstFliesOutFadesAndEnds) {
  Fixture f;
  f.frames(1);
  EXPECT_FALSE(f.fx->isPlaying());
  f.fx->play();
  EXPECT_TRUE(f.fx->isPlaying());
  ASSERT_EQ(f.fx->particles().size(), 10u);
  f.frames(15);  // 0.25 s: half their life
  ASSERT_EQ(f.fx->particles().size(), 10u);
  for (auto& p : f.fx->particles()) {
    float d = distance(p.position, {3, 2, 0});
    EXPECT_GE(d, 4 * 0.5f * 0.25f - 1e-3f);  // speeds are between half and full
    EXPECT_LE(d, 4 * 0.25f + 1e-3f);
  }
  // The drawn particles are half faded.
  f.w.createScene("cam")->createRoot("cam")->addComponent<Camera>();
  DrawList list;
  list.build(f.w);
  EXPECT_EQ(list.size(), 0u);  // the camera is in another scene: the effect's scene has none
  f.n->scene()->createRoot("cam")->addComponent<Camera>();
  list.build(f.w);
  ASSERT_EQ(list.size(), 10u);
  EXPECT_NEAR(list.commands()[0].color.a, 0.5f, 0.05f);

  f.frames(16);
  EXPECT_TRUE(f.fx->particles().empty());
  EXPECT_FALSE(f.fx->isPlaying());
}

TEST(ParticleEffect, LoopingEmitsEvenlyUntilStopped) {
  Fixture f;
  f.fx->loop = true;
  f.fx->play();
  f.frames(60);  // one second: 10 per half second
  EXPECT_NEAR(static_cast<int>(f.fx->particles().size()), 10, 1);
  EXPECT_TRUE(f.fx->isPlaying());
  f.fx->stop();
  EXPECT_FALSE(f.fx->isPlaying());
  f.frames(31);
  EXPECT_TRUE(f.fx->particles().empty());
}

TEST(ParticleEffect, SameSeedSameParticles) {
  auto run = [](uint64_t seed) {
    Fixture f;
    f.w.random().setSeed(seed);
    f.fx->play();
    f.frames(10);
    std::vector<Vec3> out;
    for (auto& p : f.fx->particles()) out.push_back(p.position);
    return out;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace gh
