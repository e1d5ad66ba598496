// Audio sources through the world's audio system onto a recording mixer, on the headless
// clock (frames of 1/60 s).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_mixer.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace gh {
namespace {

// Sounds are started, changed and stopped through sources in a small world, and the checks read
// what reached a mixer that only records. Time moves only when a test steps the world, so each
// length is a count of frames and the results do not depend on the machine's speed. The fixture
// gives each test its own world, mixer, source and log lines; the tests of the audio system itself
// build their own worlds, and the last one uses the mixer alone or the fixture's source beside a
// music source.
constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    // Messages logged once are remembered outside the fixture, so without this an earlier test
    // could use up the warning that a later one counts.
    resetLogOnce();
    listener = addLogListener([this](LogLevel, const std::string& line) { logs.push_back(line); });
    mixer = std::make_shared<RecordingMixer>();
    world.service<AudioSystem>().setMixer(mixer);
    scene = world.createScene("Test");
    node = scene->createRoot("Speaker");
    source = node->addComponent<AudioSource>();
  }
  void TearDown() override {
    // The listener writes into logs through this fixture, so it must be gone before the members
    // are destroyed.
    removeLogListener(listener);
    setLogToStderr(true);
  }
  void seconds(float s) {
    // The half rounds to the nearest frame: 0.45 s is 27 frames even if the division comes out
    // slightly below 27.
    for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i) world.step(kFrame);
  }

  World world;
  Scene* scene = nullptr;
  Node* node = nullptr;
  AudioSource* source = nullptr;
  std::shared_ptr<RecordingMixer> mixer;
  std::vector<std::string> logs;
  int listener = 0;
  ClipPtr click = AudioClip::make("Sounds/Click", 0.5f);
  ClipPtr tune = AudioClip::make("Sounds/Bed Room", 2.0f);
};

TEST_F(AudioSourceTest, PlayRecordsPathChannelVolumeLoopAndTime) {
  // Moves the clock off zero, so a start stamped with no time at all would be noticed.
  seconds(1);
  source->setClip(tune);
  source->setVolume(0.4f);
  source->setLoop(true);
  source->play();
  ASSERT_EQ(mixer->starts().size(), 1u);
  const auto& s = mixer->starts()[0];
  EXPECT_EQ(s.path, "Sounds/Bed Room");
  EXPECT_EQ(s.channel, source->channel());
  EXPECT_NE(s.channel, 0);
  EXPECT_FLOAT_EQ(s.volume, 0.4f);
  EXPECT_TRUE(s.loop);
  EXPECT_NEAR(s.time, world.time().time, 1e-9);
  EXPECT_NEAR(s.time, 1.0, 1e-3);
}

TEST_F(AudioSourceTest, AOneShotEndsAfterItsLengthOfGameTime) {
  source->setClip(click);  // 0.5 s
  source->play();
  EXPECT_TRUE(source->isPlaying());
  seconds(0.45f);
  EXPECT_TRUE(source->isPlaying());
  // 33 frames in all, or 0.55 s, just past the clip's 0.5 s.
  seconds(0.1f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, GameTimeScaleStretchesTheHeadlessSound) {
  world.setTimeScale(0.5f);
  source->setClip(click);
  source->play();
  seconds(0.9f);  // 0.45 s of game time
  EXPECT_TRUE(source->isPlaying());
  // 1.1 s of frames is now 0.55 s of game time, past the end of the clip.
  seconds(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheBeginning) {
  source->setClip(click);
  source->play();
  seconds(0.4f);
  source->play();  // restarts: another full 0.5 s from here
  // 0.8 s after the first start, so the sound would be over by now had the second play() not begun
  // it again.
  seconds(0.4f);
  EXPECT_TRUE(source->isPlaying());
  seconds(0.15f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer->starts().size(), 2u);
}

TEST_F(AudioSourceTest, ALoopPlaysOnAndSwitchedOffFinishesItsCurrentPlayThrough) {
  source->setClip(click);
  source->setLoop(true);
  source->play();
  seconds(1.6f);  // in the fourth cycle (1.5 .. 2.0)
  EXPECT_TRUE(source->isPlaying());
  // Switching the loop off lets the pass that began at 1.5 run to its end at 2.0, as the checks at
  // 1.95 and 2.05 show.
  source->setLoop(false);
  seconds(0.35f);  // 1.95
  EXPECT_TRUE(source->isPlaying());
  seconds(0.1f);  // 2.05
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingSwitchedOnDuringAOneShotKeepsItPlaying) {
  source->setClip(click);
  source->play();
  seconds(0.2f);
  source->setLoop(true);
  // 2.2 s in all, more than four times the clip's length.
  seconds(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(mixer->starts().size(), 1u) << "looping is not a new start";
}

TEST_F(AudioSourceTest, VolumeAppliesAtOnceAndIsClamped) {
  source->setClip(tune);
  source->play();
  EXPECT_FLOAT_EQ(mixer->volumeOf(source->channel()), 1);
  source->setVolume(0);
  EXPECT_FLOAT_EQ(mixer->volumeOf(source->channel()), 0);
  EXPECT_TRUE(source->isPlaying()) << "silenced, not stopped";
  // The list takes its type from the first entry, so only that one has to spell out std::pair.
  for (auto [in, out] : {std::pair{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.25f, 0.25f}}) {
    source->setVolume(in);
    EXPECT_FLOAT_EQ(source->volume(), out);
    EXPECT_FLOAT_EQ(mixer->volumeOf(source->channel()), out);
  }
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnChannel) {
  auto* other = scene->createRoot("Other")->addComponent<AudioSource>();
  source->setClip(tune);
  other->setClip(click);
  source->play();
  other->play();
  EXPECT_NE(source->channel(), other->channel());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(other->isPlaying());
  // Stopping one source must not reach the other's channel.
  other->stop();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(mixer->playingPath(source->channel()), "Sounds/Bed Room");
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOneAndANullClipPlaysNothing) {
  source->setClip(tune);
  source->play();
  source->setClip(tune);  // the same clip: no change
  EXPECT_TRUE(source->isPlaying());
  source->setClip(click);
  EXPECT_FALSE(source->isPlaying());
  source->play();
  EXPECT_EQ(mixer->playingPath(source->channel()), "Sounds/Click");

  source->setClip(nullptr);
  source->play();
  EXPECT_FALSE(source->isPlaying());
  // The two starts are the tune and the click; playing with no clip adds none.
  EXPECT_EQ(mixer->starts().size(), 2u);
}

TEST_F(AudioSourceTest, AClipOfUnknownLengthPlaysUntilStopped) {
  // A length of 0 stands for unknown, not for a sound that is over at once.
  source->setClip(AudioClip::make("Sounds/Mystery", 0));
  source->play();
  seconds(30);
  EXPECT_TRUE(source->isPlaying());
  source->stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourcesPlayNothingAndSaySoOnce) {
  source->setClip(click);
  // The first refusal comes from the component being off, the second from its node being inactive.
  source->setEnabled(false);
  source->play();
  node->setActive(true);
  source->setEnabled(true);
  node->setActive(false);
  source->play();
  EXPECT_TRUE(mixer->starts().empty());
  int warnings = 0;
  for (auto& l : logs) warnings += l.find("cannot play a disabled or inactive audio source") != std::string::npos;
  // Two plays were refused, but they share one warning.
  EXPECT_EQ(warnings, 1);
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsTheSound) {
  source->setClip(tune);
  // Looping rules out the tune's own end as a reason for silence in the checks below.
  source->setLoop(true);

  source->play();
  source->setEnabled(false);
  EXPECT_FALSE(mixer->isPlaying(source->channel()));

  source->setEnabled(true);
  source->play();
  node->setActive(false);
  EXPECT_FALSE(mixer->isPlaying(source->channel()));

  node->setActive(true);
  source->play();
  // Copied now, because the source must not be asked for it once its node is destroyed.
  int channel = source->channel();
  world.destroy(node);
  // The step gives the world the chance to carry out the destroy before the mixer is asked.
  world.step(kFrame);
  EXPECT_FALSE(mixer->isPlaying(channel));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledOnAnActiveNode) {
  source->setClip(click);  // default: no play on awake
  EXPECT_TRUE(mixer->starts().empty());

  auto* n = scene->createRoot("Jingle");
  // The node is off before the source is added, so setting the flag starts nothing until the node
  // is switched on.
  n->setActive(false);
  auto* s = n->addComponent<AudioSource>();
  s->setClip(tune);
  s->setPlayOnAwake(true);
  EXPECT_TRUE(mixer->starts().empty());
  n->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  s->setEnabled(false);
  // Each enabling counts as an awakening, so this is the second start.
  s->setEnabled(true);
  EXPECT_EQ(mixer->starts().size(), 2u);
}

TEST_F(AudioSourceTest, SceneFieldsAndMethodsByName) {
  // As a scene file builds it: fields set while loading, hooks once the scene exists.
  world.beginLoad();
  Node* n = scene->createRoot("Music");
  const ClassInfo* cls = findClass("AudioSource");
  ASSERT_NE(cls, nullptr);
  Component* c = n->attach(cls->factory());
  // Fields are set by their registered names, so renaming one breaks this test along with scenes
  // that use the name.
  cls->findField("clip")->set(*c, FieldValue(tune));
  cls->findField("volume")->set(*c, FieldValue(0.5f));
  cls->findField("loop")->set(*c, FieldValue(true));
  cls->findField("playOnAwake")->set(*c, FieldValue(true));
  EXPECT_TRUE(mixer->starts().empty());
  // The start waits until here, so it already carries the volume and loop set above, whatever
  // order the fields came in.
  world.endLoad();
  ASSERT_EQ(mixer->starts().size(), 1u);
  EXPECT_FLOAT_EQ(mixer->starts()[0].volume, 0.5f);
  EXPECT_TRUE(mixer->starts()[0].loop);

  // Returns true when the class has a method registered under that name.
  EXPECT_TRUE(c->callMethod("stop"));
  EXPECT_FALSE(static_cast<AudioSource*>(c)->isPlaying());
  EXPECT_TRUE(c->callMethod("play"));
  EXPECT_TRUE(static_cast<AudioSource*>(c)->isPlaying());
}

TEST(AudioSystem, StandsInWithARecordingMixerUntilOneIsInstalled) {
  World world;
  auto& audio = world.service<AudioSystem>();
  // No mixer has been set, yet the system already has one that records, so a world can play sounds
  // without any setup.
  ASSERT_NE(audio.recorder(), nullptr);
  auto* src = world.createScene("S")->createRoot("N")->addComponent<AudioSource>();
  src->setClip(AudioClip::make("Sounds/Pick", 1));
  src->play();
  EXPECT_TRUE(audio.recorder()->wasStarted("Sounds/Pick"));

}

TEST(AudioSystem, ANewMixerTakesOverAndTheOldOneFallsSilent) {
  World world;
  auto& audio = world.service<AudioSystem>();
  auto first = std::make_shared<RecordingMixer>(), second = std::make_shared<RecordingMixer>();
  audio.setMixer(first);
  auto* src = world.createScene("S")->createRoot("N")->addComponent<AudioSource>();
  src->setClip(AudioClip::make("Sounds/Castle", 10));
  src->play();
  EXPECT_TRUE(first->isPlaying(src->channel()));

  audio.setMixer(second);
  // The playing sound is stopped and not moved across: the source reports silence and has to be
  // played again to be heard on the new mixer.
  EXPECT_FALSE(first->isPlaying(src->channel()));
  EXPECT_FALSE(src->isPlaying());
  src->play();
  EXPECT_TRUE(second->isPlaying(src->channel()));
  EXPECT_TRUE(second->wasStarted("Sounds/Castle"));
}

TEST(AudioSystem, AWorldTakesItsSoundsWithItFromASharedMixer) {
  auto shared = std::make_shared<RecordingMixer>();
  // Kept outside the block, because the source that owns the number goes away with its world.
  int channel = 0;
  {
    World world;
    world.service<AudioSystem>().setMixer(shared);
    auto* src = world.createScene("S")->createRoot("N")->addComponent<AudioSource>();
    src->setClip(AudioClip::make("Sounds/Castle", 10));
    src->setLoop(true);
    src->play();
    channel = src->channel();
    EXPECT_TRUE(shared->isPlaying(channel));
  }
  // The test still holds the mixer, so only the end of the world can have stopped this endless
  // loop.
  EXPECT_FALSE(shared->isPlaying(channel));
}

TEST(RecordingMixer, WasStartedIgnoresCaseAndLooksOnlyFromTheWindowStart) {
  RecordingMixer m;
  m.play(1, AudioClip::make("Sounds/Click", 0.1f), 1, false);
  // The number of starts so far serves as the index from which the later searches begin, which
  // leaves out the click at 0.
  size_t window = m.starts().size();
  m.play(1, AudioClip::make("Sounds/Pick", 0.1f), 1, false);
  EXPECT_TRUE(m.wasStarted("sounds/CLICK"));
  EXPECT_FALSE(m.wasStarted("Sounds/Click", window));
  EXPECT_TRUE(m.wasStarted("Sounds/Pick", window));
  // The whole path must match; the beginning of one is not enough.
  EXPECT_FALSE(m.wasStarted("Sounds/Pic"));
}

}  // namespace
}  // namespace gh

namespace gh {
namespace {

// The player's music and effects sliders are group volumes: each sound reaches the mixer at
// its source's volume times its group's, at once for what is already playing and for what
// starts later, and a group's volume leaves the other group alone.
TEST_F(AudioSourceTest, GroupVolumesScaleWhatPlaysAndWhatStartsLater) {
  Node* musicNode = scene->createRoot("Music");
  auto* music = musicNode->addComponent<AudioSource>();
  music->setGroup(AudioGroup::Music);
  music->setClip(tune);
  music->setVolume(0.6f);
  music->setLoop(true);
  music->play();
  // This source is given no group, and the cases below show that it follows the effects level.
  source->setClip(click);
  source->play();
  auto& audio = world.service<AudioSystem>();

  struct Case {
    float musicLevel, effectsLevel;
    float musicHeard, effectHeard;
  };
  // Each row sets both levels, so it does not lean on the row before. In the second, music at 0.6
  // times 0.5 is heard at 0.3 while the effect stays at 1.
  for (const Case& c : {Case{1, 1, 0.6f, 1}, Case{0.5f, 1, 0.3f, 1}, Case{0.5f, 0.25f, 0.3f, 0.25f},
                        Case{0, 0.25f, 0, 0.25f}, Case{1, 0, 0.6f, 0}}) {
    audio.setGroupVolume(AudioGroup::Music, c.musicLevel);
    audio.setGroupVolume(AudioGroup::Effects, c.effectsLevel);
    EXPECT_FLOAT_EQ(mixer->volumeOf(music->channel()), c.musicHeard) << c.musicLevel << " " << c.effectsLevel;
    EXPECT_FLOAT_EQ(mixer->volumeOf(source->channel()), c.effectHeard) << c.musicLevel << " " << c.effectsLevel;
  }

  // A new start and a new source volume are scaled too; out-of-range levels are clamped.
  audio.setGroupVolume(AudioGroup::Effects, 0.5f);
  // 0.8 times the group's 0.5 gives 0.4, both for the click's channel now and for the new start
  // below.
  source->setVolume(0.8f);
  EXPECT_FLOAT_EQ(mixer->volumeOf(source->channel()), 0.4f);
  source->play();
  EXPECT_FLOAT_EQ(mixer->starts().back().volume, 0.4f);
  EXPECT_FLOAT_EQ(mixer->volumeOfPath("Sounds/Click"), 0.4f);
  // 7 is held to 1 and -1 to 0, so a level can neither amplify a sound nor turn its volume
  // negative.
  audio.setGroupVolume(AudioGroup::Music, 7);
  EXPECT_FLOAT_EQ(audio.groupVolume(AudioGroup::Music), 1);
  audio.setGroupVolume(AudioGroup::Music, -1);
  EXPECT_FLOAT_EQ(mixer->volumeOf(music->channel()), 0);
  // The source keeps its own volume: the group gives back what it took.
  audio.setGroupVolume(AudioGroup::Music, 1);
  // The music returns to 0.6 after being silenced, which works only because the group's level is
  // never multiplied into the source's own volume.
  EXPECT_FLOAT_EQ(mixer->volumeOf(music->channel()), 0.6f);
  EXPECT_FLOAT_EQ(music->volume(), 0.6f);
}

}  // namespace
}  // namespace gh
