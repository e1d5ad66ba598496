// Sound through SDL_mixer: one mixer channel per engine channel (one per audio source).
#pragma once
#include <memory>
#include <unordered_map>

#include "engine/audio/mixer.h"

namespace gh {

class SdlMixer : public Mixer {
 public:
  /// Opens the audio device; without one (no sound card, a server) it stays silent and
  /// says so once.
  SdlMixer();
  ~SdlMixer() override;
  bool ready() const { return ready_; }

  void play(int channel, const ClipPtr& clip, float volume, bool loop) override;
  void stop(int channel) override;
  void setVolume(int channel, float volume) override;
  void setLoop(int channel, bool loop) override;
  bool isPlaying(int channel) const override;
  void release(int channel) override;

 private:
  struct Voice {
    int mixChannel = -1;
    float volume = 1;
    bool loop = false;
    float length = 0;       // seconds of one pass, 0 when unknown
    uint32_t startedMs = 0;  // SDL ticks when it started
  };
  int mixChannelFor(int channel);
  bool ready_ = false;
  std::unordered_map<int, Voice> voices_;
  int allocated_ = 0;
};

}  // namespace gh
