// The world's audio service: hands out channels to audio sources and passes their calls to
// the current mixer, telling it the game time first. Until a backend installs its mixer, a
// recording mixer of the system's own stands in, so worlds built in tests are heard by it.
//
//   auto rec = std::make_shared<RecordingMixer>();
//   world.service<AudioSystem>().setMixer(rec);
//   ... step ...
//   EXPECT_TRUE(rec->wasStarted("Sounds/Click"));
#pragma once
#include <memory>
#include <unordered_set>

#include "engine/audio/mixer.h"
#include "engine/core/world.h"

namespace gh {

class RecordingMixer;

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

  void play(int channel, const ClipPtr& clip, float volume, bool loop);
  void stop(int channel);
  void setVolume(int channel, float volume);
  void setLoop(int channel, bool loop);
  bool isPlaying(int channel);

 private:
  Mixer& now();  // the mixer, told the current game time
  World& world_;
  std::shared_ptr<Mixer> mixer_;
  std::unordered_set<int> open_;
};

}  // namespace gh
