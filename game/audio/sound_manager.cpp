// SoundManager: music, effects and jingle under the two sound switches.
#include "game/audio/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scenes/prefab.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"

namespace gh::game {
// By name, "BackgroundMusic" and "VFXSounds" lead to the versions that take a path, so a caller by
// name passes a string and never a clip.
void SoundManager::describe(Reflect<SoundManager>& r) {
  r.method("BackgroundMusic", &SoundManager::BackgroundMusicAt);
  r.method("VFXSounds", &SoundManager::VFXSoundsAt);
  r.method("StopSounds", &SoundManager::StopSounds);
  r.method("StopVFX", &SoundManager::StopVFX);
  r.method("CompletionSounds", &SoundManager::CompletionSounds);
}

// Each manager that wakes takes over gameSounds, so the static calls go to the latest one. The
// volumes are applied here too, so the saved levels hold before the first sound is asked for.
void SoundManager::awake() {
  gameSounds = CompRef<SoundManager>(node()->ref());
  if (AudioSource* music = musicChannel()) music->setGroup(AudioGroup::Music);
  applyVolumes(*world());
}

// The preferences hold percentages and the audio system takes fractions: 60 becomes 0.6. Dividing
// by 100.0f keeps the fraction, which a whole-number division would drop.
void SoundManager::applyVolumes(World& world) {
  const Preferences& prefs = services(world).prefs();
  auto& audio = world.service<AudioSystem>();
  audio.setGroupVolume(AudioGroup::Music, musicVolumePercent(prefs) / 100.0f);
  audio.setGroupVolume(AudioGroup::Effects, effectsVolumePercent(prefs) / 100.0f);
}

// Any value but 0 counts as off. The switch is read afresh on each call, so a change counts from
// the next call and does not by itself stop a sound already playing.
bool SoundManager::musicOff() const { return musicSwitch(services(*world()).prefs()) != 0; }
bool SoundManager::effectsOff() const { return effectsSwitch(services(*world()).prefs()) != 0; }

AudioSource* SoundManager::musicChannel() const { return node()->getComponent<AudioSource>(); }

// Channels are found by child index, not by name, so the order of the children must stay: 0
// effects, 1 jingle, 2 voice.
AudioSource* SoundManager::effectsChannel() const {
  Node* c = node()->child(0);
  return c ? c->getComponent<AudioSource>() : nullptr;
}

AudioSource* SoundManager::jingleChannel() const {
  Node* c = node()->child(1);
  return c ? c->getComponent<AudioSource>() : nullptr;
}

void SoundManager::BackgroundMusic(ClipPtr BgSound) {
  // Returning before setClip means a missing clip leaves the current piece playing.
  if (musicOff() || !BgSound) return;
  if (AudioSource* music = musicChannel()) {
    music->setClip(std::move(BgSound));
    music->play();
  }
}

void SoundManager::VFXSounds(ClipPtr VFXSound) {
  if (effectsOff() || !VFXSound) return;
  if (AudioSource* fx = effectsChannel()) {
    // StopVFX leaves this channel at volume 0; without this line every later effect would be
    // silent.
    fx->setVolume(1);
    fx->setClip(std::move(VFXSound));
    fx->play();
  }
}

void SoundManager::StopSounds() {
  if (AudioSource* music = musicChannel()) music->stop();
}

void SoundManager::StopVFX() {
  // Only the volume drops, which is why VFXSounds has to raise it again.
  if (AudioSource* fx = effectsChannel()) fx->setVolume(0);
}

void SoundManager::CompletionSounds() {
  if (effectsOff()) return;
  // No clip is set here: the channel plays the one it already carries.
  if (AudioSource* jingle = jingleChannel()) jingle->play();
}

// The switch is looked at before loading, so a silenced call loads nothing.
void SoundManager::BackgroundMusicAt(std::string path) {
  if (musicOff()) return;
  BackgroundMusic(loadClip(*world(), path));
}

void SoundManager::VFXSoundsAt(std::string path) {
  if (effectsOff()) return;
  VFXSounds(loadClip(*world(), path));
}

// The lookup goes by index 2, so a child added here is found again only if the effects and jingle
// children already stand before it.
AudioSource* SoundManager::voiceChannel() {
  Node* c = node()->child(2);
  if (!c) {
    c = node()->createChild("Voice");
    c->addComponent<AudioSource>();
  }
  return c->getComponent<AudioSource>();
}

void SoundManager::VoiceAt(std::string path) {
  if (effectsOff()) return;
  ClipPtr clip = loadClip(*world(), path);
  // Checked before the channel is touched, so a path without a clip does not cut off the line
  // being spoken.
  if (!clip) return;
  if (AudioSource* voice = voiceChannel()) {
    voice->setClip(std::move(clip));
    voice->play();
  }
}

void SoundManager::PlayVoice(std::string_view path) {
  if (SoundManager* m = gameSounds.get()) m->VoiceAt(std::string(path));
}

void SoundManager::PlayMusic(std::string_view path) {
  if (SoundManager* m = gameSounds.get()) m->BackgroundMusicAt(std::string(path));
}

void SoundManager::PlayVFX(std::string_view path) {
  if (SoundManager* m = gameSounds.get()) m->VFXSoundsAt(std::string(path));
}

Node* createSoundManagerNode(World& world, Scene& scene) {
  Resources* res = resourcesOf(world);
  // A missing resource service and a failed copy both give null here and lead to the same fallback
  // below.
  if (Node* n = res ? instantiate(res->prefab(kSoundManagerPrefab), scene) : nullptr) return n;
  logWarning(std::string("SoundManager: no template \"") + kSoundManagerPrefab + "\"; built in code");
  Node* root = scene.createRoot("SoundManager");
  auto* music = root->addComponent<AudioSource>();
  music->setLoop(true);
  // The channel's own level, multiplied by the music group's: with the slider at 50 percent the
  // piece sounds at 0.6 * 0.5 = 0.3.
  music->setVolume(0.6f);
  // These three children must be made in this order, because the channel getters count them as 0,
  // 1 and 2.
  root->createChild("VFX")->addComponent<AudioSource>();
  root->createChild("Completion")->addComponent<AudioSource>()->setClip(loadClip(world, kCompletionJinglePath));
  root->createChild("Voice")->addComponent<AudioSource>();
  // Added after the music source, because awake looks that source up on this node to put it in the
  // music group.
  root->addComponent<SoundManager>();
  return root;
}

GH_REGISTER(SoundManager)

}  // namespace gh::game
