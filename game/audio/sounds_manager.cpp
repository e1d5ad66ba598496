// SoundsManager: music, effects and jingle under the two sound switches.
#include "game/audio/sounds_manager.h"

#include "engine/audio/audio_source.h"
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
// Plays sounds on three channels found by their place in the node tree, with two stored switches
// deciding whether a call does anything. The static Play calls go through gameSounds to the
// by-path methods, which check the switch, load the clip and hand it to the clip methods. Those
// check again, because they can also be called directly. Stopping the music or muting the effects
// does not depend on the switches.
void SoundsManager::describe(Reflect<SoundsManager>& r) {
  r.method("BackgroundMusic", &SoundsManager::BackgroundMusicAt);
  r.method("VFXSounds", &SoundsManager::VFXSoundsAt);
  r.method("StopSounds", &SoundsManager::StopSounds);
  r.method("StopVFX", &SoundsManager::StopVFX);
  r.method("CompletionSounds", &SoundsManager::CompletionSounds);
}

// The latest manager to awake takes over gameSounds, as an earlier one is not looked for.
void SoundsManager::awake() { gameSounds = CompRef<SoundsManager>(node()->ref()); }

bool SoundsManager::musicOff() const { return soundSwitch(services(*world()).prefs()) != 0; }
bool SoundsManager::effectsOff() const { return vfxSwitch(services(*world()).prefs()) != 0; }

AudioSource* SoundsManager::musicChannel() const { return node()->getComponent<AudioSource>(); }

AudioSource* SoundsManager::effectsChannel() const {
  // Found by position, so reordering the children would swap effects and jingle.
  Node* c = node()->child(0);
  return c ? c->getComponent<AudioSource>() : nullptr;
}

AudioSource* SoundsManager::jingleChannel() const {
  Node* c = node()->child(1);
  return c ? c->getComponent<AudioSource>() : nullptr;
}

void SoundsManager::BackgroundMusic(ClipPtr BgSound) {
  // A refused call returns before touching the channel, so music already playing goes on.
  if (musicOff() || !BgSound) return;
  if (AudioSource* music = musicChannel()) {
    music->setClip(std::move(BgSound));
    music->play();
  }
}

void SoundsManager::VFXSounds(ClipPtr VFXSound) {
  if (effectsOff() || !VFXSound) return;
  if (AudioSource* fx = effectsChannel()) {
    // StopVFX leaves the volume at 0, so without this the next effect would be silent.
    fx->setVolume(1);
    fx->setClip(std::move(VFXSound));
    fx->play();
  }
}

void SoundsManager::StopSounds() {
  if (AudioSource* music = musicChannel()) music->stop();
}

void SoundsManager::StopVFX() {
  if (AudioSource* fx = effectsChannel()) fx->setVolume(0);
}

void SoundsManager::CompletionSounds() {
  if (effectsOff()) return;
  if (AudioSource* jingle = jingleChannel()) jingle->play();
}

// The switch is looked at before loading, so a silenced call loads nothing.
void SoundsManager::BackgroundMusicAt(std::string path) {
  if (musicOff()) return;
  BackgroundMusic(loadClip(*world(), path));
}

void SoundsManager::VFXSoundsAt(std::string path) {
  if (effectsOff()) return;
  VFXSounds(loadClip(*world(), path));
}

void SoundsManager::PlayMusic(std::string_view path) {
  if (SoundsManager* m = gameSounds.get()) m->BackgroundMusicAt(std::string(path));
}

void SoundsManager::PlayVFX(std::string_view path) {
  if (SoundsManager* m = gameSounds.get()) m->VFXSoundsAt(std::string(path));
}

Node* createSoundsManagerNode(World& world, Scene& scene) {
  Resources* res = resourcesOf(world);
  // With no resource store, or when no copy results, control falls through to building the nodes
  // below.
  if (Node* n = res ? instantiate(res->prefab(kSoundsManagerPrefab), scene) : nullptr) return n;
  logWarning(std::string("SoundsManager: no template \"") + kSoundsManagerPrefab + "\"; built in code");
  Node* root = scene.createRoot("SoundsManager");
  auto* music = root->addComponent<AudioSource>();
  music->setLoop(true);
  music->setVolume(0.6f);
  // Creation order matters: this becomes child 0 and the next one child 1, as effectsChannel and
  // jingleChannel expect.
  root->createChild("VFX")->addComponent<AudioSource>();
  root->createChild("Completion")->addComponent<AudioSource>()->setClip(loadClip(world, kCompletionJinglePath));
  root->addComponent<SoundsManager>();
  return root;
}

GH_REGISTER(SoundsManager)

}  // namespace gh::game
