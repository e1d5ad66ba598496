// Channel bookkeeping and forwarding to the mixer.
#include "engine/audio/audio_system.h"

#include <atomic>

#include "engine/audio/recording_mixer.h"

namespace gh {

// Tracks the open channel ids and forwards the sources' calls to the current mixer through now(),
// which sets the game time first. mixer_ is never null: it starts as a recording mixer, and
// setMixer() swaps a null argument for a new one.
AudioSystem::AudioSystem(World& world) : world_(world), mixer_(std::make_shared<RecordingMixer>()) {}

AudioSystem::~AudioSystem() {
  // A world going away takes its sounds with it, also on a mixer that outlives it.
  for (int ch : open_) mixer_->release(ch);
}

void AudioSystem::setMixer(std::shared_ptr<Mixer> mixer) {
  if (!mixer) mixer = std::make_shared<RecordingMixer>();
  if (mixer == mixer_) return;
  // open_ keeps its ids: sources hold on to them and use them on the new mixer from their next
  // play().
  for (int ch : open_) mixer_->release(ch);
  mixer_ = std::move(mixer);
}

Mixer& AudioSystem::mixer() { return *mixer_; }

RecordingMixer* AudioSystem::recorder() { return dynamic_cast<RecordingMixer*>(mixer_.get()); }

Mixer& AudioSystem::now() {
  mixer_->setTime(world_.time().time);
  return *mixer_;
}

int AudioSystem::openChannel() {
  // Static, so worlds share one sequence; starting at 1 leaves 0 to mean no channel in
  // AudioSource.
  static std::atomic<int> next{1};
  int ch = next++;
  open_.insert(ch);
  return ch;
}

void AudioSystem::closeChannel(int channel) {
  if (open_.erase(channel)) now().release(channel);
}

void AudioSystem::play(int channel, const ClipPtr& clip, float volume, bool loop) {
  now().play(channel, clip, volume, loop);
}
void AudioSystem::stop(int channel) { now().stop(channel); }
void AudioSystem::setVolume(int channel, float volume) { now().setVolume(channel, volume); }
void AudioSystem::setLoop(int channel, bool loop) { now().setLoop(channel, loop); }
bool AudioSystem::isPlaying(int channel) { return now().isPlaying(channel); }

}  // namespace gh
