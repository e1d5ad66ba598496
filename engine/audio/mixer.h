// The seam between the engine's audio sources and whatever makes sound. A backend implements
// Mixer (SDL_mixer on a desktop, the recording mixer when headless); the world's AudioSystem
// hands every source's calls to the current one.
//
// A channel is one voice, owned by one audio source: starting a clip on a channel replaces
// whatever that channel was playing. Channel ids are handed out by the AudioSystem and never
// reused in a process, so a mixer can key its voices by them.
#pragma once
#include "engine/core/value.h"

namespace gh {

class Mixer {
 public:
  virtual ~Mixer();

  /// Game time in seconds, given before each of the calls below. A mixer that plays real
  /// sound may ignore it; the recording mixer ends one-shot sounds by it.
  virtual void setTime(double seconds) {}
  /// Starts the clip from its beginning on the channel, replacing what it played.
  /// volume is 0..1; with loop the clip repeats until stopped or looping is switched off.
  virtual void play(int channel, const ClipPtr& clip, float volume, bool loop) = 0;
  virtual void stop(int channel) = 0;
  /// Applies at once to the sound the channel is playing.
  virtual void setVolume(int channel, float volume) = 0;
  /// Switching looping off lets the current play-through finish, then the channel is silent.
  virtual void setLoop(int channel, bool loop) = 0;
  virtual bool isPlaying(int channel) const = 0;
  /// The channel's source is gone: stop it and forget it.
  virtual void release(int channel) { stop(channel); }
};

}  // namespace gh
