// The world's audio service: hands out channels to audio sources and passes their calls to
// the current mixer, telling it the game time first. Until a backend installs its mixer, a
// recording mixer of the system's own stands in, so worlds built in tests are heard by it.
//
//   auto rec = std::make_shared<RecordingMixer>();
//   world.service<AudioSystem>().setMixer(rec);
//   ... step ...
//   EXPECT_TRUE(rec->wasStarted("Sounds/Click"));
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/mixer.h"
#include "engine/core/world.h"

namespace gh {

class RecordingMixer;

/// The group a sound belongs to; each group has a volume of its own that scales every sound
/// of the group on its way to the mixer (a player's music and effects sliders).
enum class AudioGroup : uint8_t { Effects, Music };
inline constexpr size_t kAudioGroupCount = 2;

class AudioSystem : public WorldService {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  /// Installs the mixer later calls go to; the channels open on the old one are stopped.
  /// Null puts back a recording mixer of the system's own.
  void setMixer(std::shared_ptr<Mixer> mixer);
  Mixer& mixer();
  /// The current mixer when it is a recording one; null otherwise.
  RecordingMixer* recorder();

  /// A new channel id, unique in the process.
  int openChannel();
  /// Stops the channel and forgets it.
  void closeChannel(int channel);

  /// volume is the source's own (0..1); the mixer gets it times the group's volume.
  void play(int channel, const ClipPtr& clip, float volume, bool loop, AudioGroup group = AudioGroup::Effects);
  void stop(int channel);
  void setVolume(int channel, float volume, AudioGroup group = AudioGroup::Effects);
  void setLoop(int channel, bool loop);
  bool isPlaying(int channel);

  /// The volume of a group (0..1, default 1); applies at once to the group's channels.
  void setGroupVolume(AudioGroup group, float volume);
  float groupVolume(AudioGroup group) const { return groupVolume_[static_cast<size_t>(group)]; }

 private:
  struct ChannelLevel {
    float volume = 1;  // the source's own
    AudioGroup group = AudioGroup::Effects;
  };
  Mixer& now();  // the mixer, told the current game time
  World& world_;
  std::shared_ptr<Mixer> mixer_;
  std::unordered_map<int, ChannelLevel> open_;
  std::array<float, kAudioGroupCount> groupVolume_{1, 1};
};

}  // namespace gh
