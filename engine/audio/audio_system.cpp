// Channel bookkeeping and forwarding to the mixer.
#include "engine/audio/audio_system.h"

#include <atomic>

#include "engine/audio/recording_mixer.h"

namespace gh {

// Remembers each channel's own volume and group in open_, so that a group's slider can be applied
// again without asking the sources. Calls made for a source reach the mixer through now(), which
// sets the game time first.
AudioSystem::AudioSystem(World& world) : world_(world), mixer_(std::make_shared<RecordingMixer>()) {}

AudioSystem::~AudioSystem() {
  // A world going away takes its sounds with it, also on a mixer that outlives it.
  for (auto& [ch, level] : open_) mixer_->release(ch);
}

void AudioSystem::setMixer(std::shared_ptr<Mixer> mixer) {
  if (!mixer) mixer = std::make_shared<RecordingMixer>();
  if (mixer == mixer_) return;
  // The ids stay in open_ because sources keep using them: their next play() sounds on the new
  // mixer, but sounds under way are not carried over.
  for (auto& [ch, level] : open_) mixer_->release(ch);
  mixer_ = std::move(mixer);
}

Mixer& AudioSystem::mixer() { return *mixer_; }

RecordingMixer* AudioSystem::recorder() { return dynamic_cast<RecordingMixer*>(mixer_.get()); }

Mixer& AudioSystem::now() {
  mixer_->setTime(world_.time().time);
  return *mixer_;
}

int AudioSystem::openChannel() {
  static std::atomic<int> next{1};
  // Counting starts at 1 because a source takes channel 0 to mean it has none yet.
  int ch = next++;
  open_.emplace(ch, ChannelLevel{});
  return ch;
}

void AudioSystem::closeChannel(int channel) {
  // An unknown or already closed channel erases nothing and never reaches the mixer.
  if (open_.erase(channel)) now().release(channel);
}

void AudioSystem::play(int channel, const ClipPtr& clip, float volume, bool loop, AudioGroup group) {
  // The unscaled volume is stored: 0.5 in a group at 0.4 plays at 0.2, and returns to 0.5 when the
  // group goes back to 1.
  open_[channel] = ChannelLevel{volume, group};
  now().play(channel, clip, volume * groupVolume(group), loop);
}
void AudioSystem::stop(int channel) { now().stop(channel); }
void AudioSystem::setVolume(int channel, float volume, AudioGroup group) {
  open_[channel] = ChannelLevel{volume, group};
  now().setVolume(channel, volume * groupVolume(group));
}

void AudioSystem::setGroupVolume(AudioGroup group, float volume) {
  volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  if (groupVolume_[static_cast<size_t>(group)] == volume) return;
  groupVolume_[static_cast<size_t>(group)] = volume;
  Mixer& m = now();
  for (auto& [ch, level] : open_)
    if (level.group == group) m.setVolume(ch, level.volume * volume);
}
void AudioSystem::setLoop(int channel, bool loop) { now().setLoop(channel, loop); }
bool AudioSystem::isPlaying(int channel) { return now().isPlaying(channel); }

}  // namespace gh
