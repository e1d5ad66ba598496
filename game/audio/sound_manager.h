// SoundManager: the game's one sound player.
//
// It sits on a node with four audio sources: the node's own plays the music, child 0's the
// effects, child 1's the completion jingle (its clip comes with the template and is never
// changed by code), child 2's the princess's spoken guidance. The main menu creates it once and marks it to survive scene loads, so the
// music goes on across scenes until another piece replaces it. Everyone reaches it through
// `gameSounds`.
//
// The two switches of the preferences store are read at each call: "Sound" = 1 silences the
// music calls, "VFX" = 1 the effect, jingle and voice calls. Only one effect plays at a time.
// The music and effects volumes of the grown-ups' corner are the audio system's group volumes,
// so they scale every sound on its way to the mixer (the voice goes with the effects); an
// effect starts at the channel's own full volume (1), which the effects group then scales.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {
class AudioSource;
class Scene;
}  // namespace gh

namespace gh::game {

class SoundManager : public Behaviour {
  GH_CLASS(SoundManager, Behaviour)
 public:
  static void describe(Reflect<SoundManager>& r);

  /// The one sound manager; set when its node is created.
  static inline CompRef<SoundManager> gameSounds;

  /// Unless "Sound" is 1: the music channel plays BgSound from its beginning (the piece that
  /// is playing restarts). A missing clip plays nothing.
  void BackgroundMusic(ClipPtr BgSound);
  /// Unless "VFX" is 1: the effects channel plays VFXSound from its beginning at volume 1,
  /// cutting off the effect before. A missing clip plays nothing.
  void VFXSounds(ClipPtr VFXSound);
  /// Stops the music.
  void StopSounds();
  /// Sets the effects volume to 0; the effect goes on silently until the next VFXSounds.
  void StopVFX();
  /// Unless "VFX" is 1: the completion jingle plays.
  void CompletionSounds();

  /// The same, loading the clip by resource path just before it plays (a path that names
  /// nothing plays nothing). Buttons call these by name with the path as argument.
  void BackgroundMusicAt(std::string path);
  void VFXSoundsAt(std::string path);

  /// Shorthand for the callers: the manager's calls, doing nothing while there is no manager.
  static void PlayMusic(std::string_view path);
  static void PlayVFX(std::string_view path);
  /// Unless "VFX" is 1: the voice channel says the spoken line at `path` from its beginning,
  /// cutting off the line before. It is a channel of its own, so the clicks and drops of the
  /// chores never cut a line off, and a line never cuts off an effect.
  void VoiceAt(std::string path);
  static void PlayVoice(std::string_view path);

  /// Sets the audio system's music and effects volumes from the preferences (the grown-ups'
  /// corner's sliders); applies at once to what is playing.
  static void applyVolumes(World& world);

  AudioSource* musicChannel() const;
  AudioSource* effectsChannel() const;
  AudioSource* jingleChannel() const;
  /// Child 2; made when first needed where the template has none.
  AudioSource* voiceChannel();

  void awake() override;

 private:
  bool musicOff() const;    // "Sound" is not 0
  bool effectsOff() const;  // "VFX" is not 0
};

/// The sound manager's template (music looping at volume 0.6, the effects channel, the
/// completion jingle "Sounds/Completion Jingle").
inline constexpr const char* kSoundManagerPrefab = "Prefabs/Sound Manager";
inline constexpr const char* kCompletionJinglePath = "Sounds/Completion Jingle";

/// A sound manager at the root of `scene`, for a caller without a template of its own: a copy
/// of kSoundManagerPrefab, or, when that cannot be loaded, the same nodes built in code. The
/// caller still marks it to survive scene loads.
Node* createSoundManagerNode(World& world, Scene& scene);

}  // namespace gh::game
