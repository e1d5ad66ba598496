// Audio sources: their state, and their calls handed to the world's audio system.
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace gh {

// Keeps a source's settings in its own fields and passes them on to the audio system once a
// channel exists, so anything set before the first play simply waits until play() hands it all
// over together. The channel is opened by the first play() that has a clip, kept through later
// stops and given back by the destructor.
GH_REGISTER(AudioSource)

void AudioSource::describe(Reflect<AudioSource>& r) {
  r.field("clip", &AudioSource::clip_);
  r.field("volume", &AudioSource::volume_);
  r.field("loop", &AudioSource::loop_);
  r.field("playOnAwake", &AudioSource::playOnAwake_);
  r.field("music", &AudioSource::music_);
  r.method("play", &AudioSource::play);
  r.method("stop", &AudioSource::stop);
}

AudioSource::~AudioSource() {
  if (system_ && channel_) system_->closeChannel(channel_);
}

AudioSystem* AudioSource::system() {
  // Looked up from play() alone; the other calls test system_ directly, so a source that never
  // played does not fetch the service.
  if (!system_ && world()) system_ = &world()->service<AudioSystem>();
  return system_;
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    logOnce("AudioSource.play:inactive", LogLevel::Warning,
            "cannot play a disabled or inactive audio source" +
                (node() ? " (" + node()->path() + ")" : std::string()));
    return;
  }
  AudioSystem* sys = system();
  if (!sys) return;
  if (!clip_) {
    // The clip field is also exposed by describe() without going through setClip(), so an earlier
    // sound may still be running when the clip is null.
    stop();
    return;
  }
  if (!channel_) channel_ = sys->openChannel();
  sys->play(channel_, clip_, volume_, loop_, group());
}

void AudioSource::stop() {
  if (system_ && channel_) system_->stop(channel_);
}

bool AudioSource::isPlaying() const { return system_ && channel_ && system_->isPlaying(channel_); }

void AudioSource::setClip(ClipPtr clip) {
  // Setting the same clip again leaves its sound running.
  if (clip == clip_) return;
  stop();
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  if (system_ && channel_) system_->setVolume(channel_, volume_, group());
}

void AudioSource::setGroup(AudioGroup group) {
  music_ = group == AudioGroup::Music;
  if (system_ && channel_) system_->setVolume(channel_, volume_, this->group());
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (system_ && channel_) system_->setLoop(channel_, loop_);
}

void AudioSource::onEnable() {
  if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace gh
