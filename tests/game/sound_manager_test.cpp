// The sound manager: the template, the two switches, one effect at a time, and sounds loaded
// by path just before they play.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_prefs.h"
#include "game_fixture.h"

namespace gh::game {
namespace {

namespace fs = std::filesystem;

// Drives the sound manager against a recording mixer, so each test checks what was started, on
// which channel and how loud. SetUp writes the sound files, rescans the resources and only then
// builds the manager from its prefab; tests reach it through sm or through the static shorthands.
// Clips made in memory have chosen lengths, while sounds named by a string are looked up among the
// resources. The mixer's list of starts grows through a test, so expectations about a later step
// must clear it or index into it.
class SoundManagerTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Sound files of the test's own, so that loading by path does not depend on the build
    // having rendered the game's sounds (files of unknown length play until replaced).
    for (const char* f : {"Sounds/Click.wav", "Sounds/Bed Room.wav", "Sounds/Completion Jingle.wav"}) {
      // An output stream creates no directories, so without this the write below would fail
      // silently.
      fs::create_directories((testResources() / f).parent_path());
      std::ofstream(testResources() / f) << "";
    }
    // Must follow the writes and precede any load by path, so that the new files are found.
    game().resources->rescan();
    manager = game().instantiatePrefab(kSoundManagerPrefab);
    ASSERT_NE(manager, nullptr);
    sm = manager->getComponent<SoundManager>();
    ASSERT_NE(sm, nullptr);
  }

  // A missing source reads as channel 0 instead of being dereferenced.
  int channelOf(AudioSource* s) const { return s ? s->channel() : 0; }
  RecordingMixer& mixer() { return *game().mixer; }

  Node* manager = nullptr;
  SoundManager* sm = nullptr;
  ClipPtr tune = AudioClip::make("Sounds/Bed Room", 30);
  ClipPtr pop = AudioClip::make("Sounds/Pick", 0.3f);
  ClipPtr bell = AudioClip::make("Sounds/Bell Transition", 0.5f);
};

TEST_F(SoundManagerTest, TheTemplateGivesThreeChannelsAndSetsTheSingleton) {
  EXPECT_EQ(SoundManager::gameSounds.get(), sm);
  ASSERT_NE(sm->musicChannel(), nullptr);
  ASSERT_NE(sm->effectsChannel(), nullptr);
  ASSERT_NE(sm->jingleChannel(), nullptr);
  EXPECT_TRUE(sm->musicChannel()->loop());
  EXPECT_FALSE(sm->effectsChannel()->loop());
  ASSERT_NE(sm->jingleChannel()->clip(), nullptr);
  EXPECT_EQ(sm->jingleChannel()->clip()->path, "Sounds/Completion Jingle");
}

TEST_F(SoundManagerTest, ACallerWithoutATemplateGetsTheSameNodes) {
  // The fixture's manager is still alive here, so two exist and the later one must take over the
  // singleton.
  Node* other = createSoundManagerNode(world(), *world().persistentScene());
  ASSERT_NE(other, nullptr);
  auto* second = other->getComponent<SoundManager>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(SoundManager::gameSounds.get(), second);  // the newest manager is the one
  ASSERT_NE(second->jingleChannel(), nullptr);
  ASSERT_NE(second->jingleChannel()->clip(), nullptr);
  EXPECT_TRUE(second->musicChannel()->loop());
}

TEST_F(SoundManagerTest, SwitchesSilenceMusicOrEffectsAtTheMomentOfEachCall) {
  struct Case {
    int sound, vfx;
    bool music, effect, jingle;
  };
  // A switch set to 1 means off. The jingle follows the effects switch, not the music one: with 0
  // and 1, music starts but pop and jingle stay silent.
  for (Case c : {Case{0, 0, true, true, true}, Case{1, 0, false, true, true}, Case{0, 1, true, false, false},
                 Case{1, 1, false, false, false}}) {
    // Without this, the starts of the first row, where everything plays, would still be found in
    // the rows that expect silence.
    mixer().clear();
    game().prefs->setInt(kPrefMusicOff, c.sound);
    game().prefs->setInt(kPrefEffectsOff, c.vfx);
    sm->BackgroundMusic(tune);
    sm->VFXSounds(pop);
    sm->CompletionSounds();
    SCOPED_TRACE("Sound " + std::to_string(c.sound) + " VFX " + std::to_string(c.vfx));
    EXPECT_EQ(mixer().wasStarted("Sounds/Bed Room"), c.music);
    EXPECT_EQ(mixer().wasStarted("Sounds/Pick"), c.effect);
    EXPECT_EQ(mixer().wasStarted("Sounds/Completion Jingle"), c.jingle);
  }
}

TEST_F(SoundManagerTest, MusicGoesOnAcrossASwitchUntilStopped) {
  sm->BackgroundMusic(tune);
  game().prefs->setInt(kPrefMusicOff, 1);  // the switch alone stops nothing
  // Ten frames give a manager that watched the switch time to react, so music still playing shows
  // that it does not.
  game().step(10);
  EXPECT_EQ(mixer().playingPath(channelOf(sm->musicChannel())), "Sounds/Bed Room");
  sm->StopSounds();
  EXPECT_EQ(mixer().playingPath(channelOf(sm->musicChannel())), "");
}

TEST_F(SoundManagerTest, StopVFXSilencesTheEffectButLetsItRunAndTheNextPlaysAtFullVolume) {
  sm->VFXSounds(AudioClip::make("Sounds/Water Sucking", 5));
  game().step(3);
  sm->StopVFX();
  const int fx = channelOf(sm->effectsChannel());
  // Muted, not stopped: the mixer still reports the clip on the channel, at volume 0.
  EXPECT_EQ(mixer().playingPath(fx), "Sounds/Water Sucking");
  EXPECT_FLOAT_EQ(mixer().volumeOf(fx), 0);
  // A volume set by a caller before an effect does not reach it.
  sm->effectsChannel()->setVolume(0.3f);
  sm->VFXSounds(pop);
  EXPECT_FLOAT_EQ(mixer().volumeOf(fx), 1);
  // The volume recorded at the start is checked too, so an effect that began quiet and was raised
  // afterwards would fail.
  EXPECT_FLOAT_EQ(mixer().starts().back().volume, 1);
}

TEST_F(SoundManagerTest, ANewEffectCutsOffTheOneBefore) {
  sm->VFXSounds(bell);
  sm->VFXSounds(pop);
  // No frame has passed since the bell started, so only the second call can have ended it.
  EXPECT_EQ(mixer().playingPath(channelOf(sm->effectsChannel())), "Sounds/Pick");
  // Music and jingle have channels of their own.
  sm->BackgroundMusic(tune);
  sm->CompletionSounds();
  EXPECT_EQ(mixer().playingPath(channelOf(sm->effectsChannel())), "Sounds/Pick");
  EXPECT_EQ(mixer().playingPath(channelOf(sm->musicChannel())), "Sounds/Bed Room");
}

TEST_F(SoundManagerTest, ThePlayingPieceRestartsFromTheBeginning) {
  sm->BackgroundMusic(tune);
  game().stepSeconds(2);
  sm->BackgroundMusic(tune);
  // Fatal on failure, because the lines below index the second start.
  ASSERT_EQ(mixer().starts().size(), 2u);
  EXPECT_EQ(mixer().starts()[1].path, "Sounds/Bed Room");
  // Two seconds were stepped; the 0.1 of slack allows for frame rounding.
  EXPECT_GT(mixer().starts()[1].time, mixer().starts()[0].time + 1.9);
}

TEST_F(SoundManagerTest, SoundsAreLoadedByPathWithoutRegardToCase) {
  SoundManager::PlayVFX("Sounds/Click");
  // The mixer reports the file's own spelling, not the one asked for.
  SoundManager::PlayMusic("sounds/bed room");
  EXPECT_TRUE(mixer().wasStarted("Sounds/Click"));
  EXPECT_TRUE(mixer().wasStarted("Sounds/Bed Room"));
  // And by name, as a button calls them.
  mixer().clear();
  // The message carries a path string, where the direct calls above pass a clip.
  EXPECT_TRUE(manager->sendMessage("VFXSounds", std::string("Sounds/Click")));
  EXPECT_TRUE(mixer().wasStarted("Sounds/Click"));
}

TEST_F(SoundManagerTest, APathThatNamesNothingPlaysNothingAndCutsNothing) {
  test::LogLines log;
  sm->VFXSounds(bell);
  SoundManager::PlayVFX("Sounds/No Such Sound");
  SoundManager::PlayMusic("Sounds/No Such Music");
  game().step();
  // The one start is the bell's; neither missing path added another.
  EXPECT_EQ(mixer().starts().size(), 1u);
  EXPECT_EQ(mixer().playingPath(channelOf(sm->effectsChannel())), "Sounds/Bell Transition");
  EXPECT_EQ(log.containing("No Such Sound"), 1);
}

TEST_F(SoundManagerTest, WithoutAManagerTheShorthandsDoNothing) {
  world().destroy(manager);
  // Lets the destruction finish before the singleton is read.
  game().step();
  EXPECT_EQ(SoundManager::gameSounds.get(), nullptr);
  // SetUp wrote this file, so the silence comes from the absent manager and not from an unknown
  // path.
  SoundManager::PlayVFX("Sounds/Click");
  EXPECT_TRUE(mixer().starts().empty());
}

}  // namespace
}  // namespace gh::game
