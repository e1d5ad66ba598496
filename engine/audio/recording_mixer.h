// A silent mixer that keeps a record of every sound started, for tests and playtests
// ("expect sound"), and plays each channel out on the game clock: a one-shot clip plays for
// its length, a looping clip until stopped. A clip of unknown length (0) plays until it is
// stopped or replaced.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/mixer.h"

namespace gh {

class RecordingMixer : public Mixer {
 public:
  /// One start of a clip on a channel.
  struct Start {
    std::string path;  ///< the clip's resource path
    int channel = 0;
    float volume = 1;
    bool loop = false;
    double time = 0;   ///< game time of the start
  };

  void setTime(double seconds) override { now_ = seconds; }
  void play(int channel, const ClipPtr& clip, float volume, bool loop) override;
  void stop(int channel) override;
  void setVolume(int channel, float volume) override;
  void setLoop(int channel, bool loop) override;
  bool isPlaying(int channel) const override;
  void release(int channel) override;

  /// Every start so far, in order.
  const std::vector<Start>& starts() const { return starts_; }
  /// Whether a clip of that path (letter case ignored, as resource paths are) was started at
  /// or after index `since` of starts(); a playtest's sound window keeps that index.
  bool wasStarted(std::string_view path, size_t since = 0) const;
  /// The volume a channel plays at now (0 when it plays nothing).
  float volumeOf(int channel) const;
  /// The volume a sound of that path (letter case ignored) plays at now, the loudest of the
  /// channels playing it; -1 when none plays it.
  float volumeOfPath(std::string_view path) const;
  /// The resource path a channel plays now; empty when silent.
  std::string playingPath(int channel) const;
  void clear() { starts_.clear(); }

 private:
  struct Voice {
    ClipPtr clip;
    float volume = 1;
    bool loop = false;
    double start = 0;
    double end = -1;  // game time at which a one-shot falls silent; < 0: not by itself
  };
  const Voice* live(int channel) const;

  double now_ = 0;
  std::unordered_map<int, Voice> voices_;
  std::vector<Start> starts_;
};

}  // namespace gh
