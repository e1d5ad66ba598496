// The headless backend: a world driven by it advances in fixed 1/60 s frames, whatever the
// wall clock does, and its mixer records sounds and plays them out on that clock.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/components/camera.h"
#include "engine/components/draw_list.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace gh {
namespace {

// One frame as the program runs it: events, then the world's step with the backend's times.
void frame(HeadlessBackend& b, World& w) {
  ASSERT_TRUE(b.pumpEvents(w));
  w.step(b.frameSeconds(), b.realSeconds());
}

TEST(HeadlessBackend, FramesAreFixedSixtiethsOfASecond) {
  HeadlessBackend b;
  World w;
  EXPECT_TRUE(b.headless());
  for (int i = 0; i < 30; ++i) frame(b, w);
  double t0 = w.time().time, r0 = w.time().realtimeSinceStartup;
  for (int i = 0; i < 90; ++i) {
    EXPECT_FLOAT_EQ(b.frameSeconds(), 1.0f / 60);
    EXPECT_FLOAT_EQ(b.realSeconds(), 1.0f / 60);
    frame(b, w);
    EXPECT_FLOAT_EQ(w.time().deltaTime, 1.0f / 60);
  }
  EXPECT_EQ(w.time().frameCount, 120u);
  // 90 frames are 1.5 s of game time and of real time, however long they took.
  EXPECT_NEAR(w.time().time - t0, 1.5, 1e-4);
  EXPECT_NEAR(w.time().realtimeSinceStartup - r0, 1.5, 1e-4);
}

TEST(HeadlessBackend, MixerRecordsAndPlaysOutOnTheGameClock) {
  setLogToStderr(false);
  HeadlessBackend b;
  World w;
  w.service<AudioSystem>().setMixer(b.mixer());
  ASSERT_EQ(b.mixer().get(), b.recorder().get());
  Scene* s = w.createScene("s");
  auto* pop = s->createRoot("pop")->addComponent<AudioSource>();
  pop->setClip(AudioClip::make("Sounds/Pop", 0.5f));
  auto* tune = s->createRoot("tune")->addComponent<AudioSource>();
  tune->setClip(AudioClip::make("Sounds/Tune", 0.25f));
  tune->setLoop(true);

  for (int i = 0; i < 6; ++i) frame(b, w);  // 0.1 s in
  pop->play();
  tune->play();
  ASSERT_EQ(b.recorder()->starts().size(), 2u);
  EXPECT_EQ(b.recorder()->starts()[0].path, "Sounds/Pop");
  EXPECT_NEAR(b.recorder()->starts()[0].time, 0.1, 1e-3);
  EXPECT_TRUE(b.recorder()->wasStarted("sounds/tune"));

  for (int i = 0; i < 28; ++i) frame(b, w);  // 0.47 s after the start
  EXPECT_TRUE(pop->isPlaying());
  for (int i = 0; i < 3; ++i) frame(b, w);  // 0.52 s: the half-second pop is over
  EXPECT_FALSE(pop->isPlaying());
  EXPECT_TRUE(tune->isPlaying()) << "a loop plays on past its length";
  tune->stop();
  EXPECT_FALSE(tune->isPlaying());
  EXPECT_EQ(b.recorder()->starts().size(), 2u) << "nothing restarts by itself";
  setLogToStderr(true);
}

TEST(HeadlessBackend, CapturesTheListAtTheAskedSize) {
  HeadlessBackend b;
  World w;
  Scene* s = w.createScene("s");
  Node* n = s->createRoot("Camera");
  n->setLocalPosition({0, 0, -10});
  n->addComponent<Camera>()->backgroundColor = Color{1, 0, 0, 1};
  DrawList list;
  list.build(w);
  Texture shot;
  ASSERT_TRUE(b.capture(list, 64, 36, shot));
  EXPECT_EQ(shot.width, 64);
  EXPECT_EQ(shot.height, 36);
  EXPECT_EQ(shot.getPixel32(10, 30), (Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace gh
