// The recording mixer's voices on the game clock.
#include "engine/audio/recording_mixer.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/text.h"

namespace gh {
// Keeps one voice per channel and works out whether it still sounds by comparing its end with
// now_, the time last given to setTime(). A one-shot that has run out stays in voices_ until it is
// replaced, stopped or released, so the queries ask live() rather than trust the map.
void RecordingMixer::play(int channel, const ClipPtr& clip, float volume, bool loop) {
  if (!clip) {
    voices_.erase(channel);
    return;
  }
  Voice v;
  v.clip = clip;
  v.volume = volume;
  v.loop = loop;
  v.start = now_;
  // A one-shot of 2.5 s started at 10 ends at 12.5; a loop or a clip of unknown length gets -1.
  v.end = !loop && clip->length > 0 ? now_ + clip->length : -1;
  voices_[channel] = v;
  starts_.push_back({clip->path, channel, volume, loop, now_});
}

void RecordingMixer::stop(int channel) { voices_.erase(channel); }
void RecordingMixer::release(int channel) { voices_.erase(channel); }

void RecordingMixer::setVolume(int channel, float volume) {
  auto it = voices_.find(channel);
  if (it != voices_.end()) it->second.volume = volume;
}

void RecordingMixer::setLoop(int channel, bool loop) {
  auto it = voices_.find(channel);
  // A one-shot that has already ended must not come back to life by being set to loop.
  if (it == voices_.end() || !live(channel)) return;
  Voice& v = it->second;
  if (v.loop == loop) return;
  v.loop = loop;
  float len = v.clip->length;
  if (len <= 0) {
    v.end = -1;
  } else if (loop) {
    v.end = -1;
  } else {
    // The play-through under way finishes: the end of the current cycle.
    double cycles = std::floor((now_ - v.start) / len) + 1;
    // Started at 10 with a length of 2 and switched off at 15: floor(2.5) + 1 = 3 cycles, so it
    // ends at 16.
    v.end = v.start + cycles * len;
  }
}

const RecordingMixer::Voice* RecordingMixer::live(int channel) const {
  auto it = voices_.find(channel);
  if (it == voices_.end()) return nullptr;
  const Voice& v = it->second;
  // The end itself counts as silent.
  if (v.end >= 0 && now_ >= v.end) return nullptr;
  return &v;
}

bool RecordingMixer::isPlaying(int channel) const { return live(channel) != nullptr; }

float RecordingMixer::volumeOf(int channel) const {
  const Voice* v = live(channel);
  return v ? v->volume : 0;
}

float RecordingMixer::volumeOfPath(std::string_view path) const {
  // Below any real volume, so a sound playing at 0 still differs from none playing.
  float loudest = -1;
  for (auto& [ch, v] : voices_)
    if (live(ch) && equalsIgnoreCase(v.clip->path, path) && v.volume > loudest) loudest = v.volume;
  return loudest;
}

std::string RecordingMixer::playingPath(int channel) const {
  const Voice* v = live(channel);
  return v ? v->clip->path : std::string();
}

bool RecordingMixer::wasStarted(std::string_view path, size_t since) const {
  for (size_t i = since; i < starts_.size(); ++i)
    if (equalsIgnoreCase(starts_[i].path, path)) return true;
  return false;
}

}  // namespace gh
