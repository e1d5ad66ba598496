// An audio source: one voice on a node, with a clip, a volume and looping. Each source owns
// one mixer channel, so starting its clip again cuts off what it was playing, and two sources
// never cut each other off.
//
// It is a behaviour so that it follows its node's life: with playOnAwake it starts its clip
// whenever it becomes enabled on an active node; it falls silent when disabled, deactivated
// or destroyed.
//
// Its volume is scaled by its group's (effects unless it is set to music), so the player's
// sliders reach every sound.
//
// Scene fields: "clip", "volume" (0..1), "loop", "playOnAwake", "music" (in the music group).
// Methods by name: "play", "stop".
#pragma once
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {

class AudioSystem;

class AudioSource : public Behaviour {
  GH_CLASS(AudioSource, Behaviour)
 public:
  static void describe(Reflect<AudioSource>& r);
  ~AudioSource() override;

  /// Starts the clip from its beginning (a clip that is playing restarts). A source without a
  /// clip plays nothing; a disabled or inactive one plays nothing and says so in the log once.
  void play();
  void stop();
  bool isPlaying() const;

  const ClipPtr& clip() const { return clip_; }
  /// A different clip stops the sound that is playing; play() starts the new one.
  void setClip(ClipPtr clip);
  float volume() const { return volume_; }
  /// Clamped to 0..1; applies at once to the sound that is playing.
  void setVolume(float volume);
  bool loop() const { return loop_; }
  /// Applies to the sound that is playing: switched off, the current play-through finishes.
  void setLoop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }
  AudioGroup group() const { return music_ ? AudioGroup::Music : AudioGroup::Effects; }
  /// Applies at once to the sound that is playing.
  void setGroup(AudioGroup group);
  /// The mixer channel; 0 until the source first plays.
  int channel() const { return channel_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  AudioSystem* system();
  ClipPtr clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;
  bool music_ = false;
  int channel_ = 0;
  // The world's audio service, kept once found: the world destroys its nodes before its
  // services, so it outlives every source.
  AudioSystem* system_ = nullptr;
};

}  // namespace gh
