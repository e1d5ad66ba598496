// SDL_mixer voices. Clips are decoded on first play and kept with the clip.
#include "engine/backends/sdl/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace gh {

namespace {
// Plays engine sound channels through SDL_mixer, giving each one a mixer channel of its own. The
// first play of a clip loads its chunk and stores it on the clip, so later plays skip the disk.
// The table of voices ties the methods together: play creates or reuses an entry, stop, setVolume,
// setLoop and isPlaying look it up, and release drops it. If the audio device did not open, play
// returns before adding a voice, so the other calls find nothing to act on.
Mix_Chunk* chunkOf(const ClipPtr& clip) {
  if (!clip || clip->file.empty()) return nullptr;
  if (clip->backendData) return static_cast<Mix_Chunk*>(clip->backendData.get());
  // SDL_mixer opens the file by name: anything but a regular file of a clip's size is turned
  // away first (a FIFO would block the game's thread, /dev/zero fill its memory).
  if (std::string why; !checkRegularFile(clip->file, kMaxSoundFileBytes, &why)) {
    logOnce("mixload:" + clip->path, LogLevel::Warning, "cannot load sound " + clip->file.string() + ": " + why);
    return nullptr;
  }
  Mix_Chunk* c = Mix_LoadWAV(clip->file.string().c_str());
  if (!c) {
    // A failed load leaves backendData empty, so the next play tries the file again, while the log
    // key holds the message to one per clip path.
    logOnce("mixload:" + clip->path, LogLevel::Warning, "cannot decode sound " + clip->file.string() + ": " + Mix_GetError());
    return nullptr;
  }
  clip->backendData = std::shared_ptr<void>(c, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
  return c;
}
int toMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlMixer::SdlMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    logWarning(std::string("no sound: ") + SDL_GetError());
    return;
  }
  allocated_ = Mix_AllocateChannels(32);
  ready_ = true;
}

SdlMixer::~SdlMixer() {
  if (ready_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
}

int SdlMixer::mixChannelFor(int channel) {
  auto it = voices_.find(channel);
  if (it != voices_.end() && it->second.mixChannel >= 0) return it->second.mixChannel;
  // The lowest mixer channel no voice holds.
  std::vector<bool> used(static_cast<size_t>(allocated_), false);
  for (auto& [id, v] : voices_)
    if (v.mixChannel >= 0 && v.mixChannel < allocated_) used[static_cast<size_t>(v.mixChannel)] = true;
  for (int i = 0; i < allocated_; ++i)
    if (!used[static_cast<size_t>(i)]) return voices_[channel].mixChannel = i;
  // All channels are held, so the pool doubles and the first new index is taken: 32 grows to 64
  // and the voice gets channel 32.
  allocated_ = Mix_AllocateChannels(allocated_ * 2);
  return voices_[channel].mixChannel = allocated_ / 2;
}

void SdlMixer::play(int channel, const ClipPtr& clip, float volume, bool loop) {
  if (!ready_) return;
  Mix_Chunk* chunk = chunkOf(clip);
  int mc = mixChannelFor(channel);
  // Halting comes before the chunk check, so playing a clip that cannot be loaded still silences
  // what the channel played before.
  Mix_HaltChannel(mc);
  Voice& v = voices_[channel];
  v.volume = volume;
  v.loop = loop;
  v.length = clip ? clip->length : 0;
  v.startedMs = SDL_GetTicks();
  if (!chunk) return;
  Mix_Volume(mc, toMixVolume(volume));
  Mix_PlayChannel(mc, chunk, loop ? -1 : 0);
}

// The voice keeps its mixer channel after a stop; only release makes it free for another voice.
void SdlMixer::stop(int channel) {
  auto it = voices_.find(channel);
  if (!ready_ || it == voices_.end() || it->second.mixChannel < 0) return;
  Mix_HaltChannel(it->second.mixChannel);
}

void SdlMixer::setVolume(int channel, float volume) {
  auto it = voices_.find(channel);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  if (ready_ && it->second.mixChannel >= 0) Mix_Volume(it->second.mixChannel, toMixVolume(volume));
}

void SdlMixer::setLoop(int channel, bool loop) {
  auto it = voices_.find(channel);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  if (v.loop == loop) return;
  v.loop = loop;
  if (!ready_ || v.mixChannel < 0 || !Mix_Playing(v.mixChannel)) return;
  if (!loop && v.length > 0) {
    // SDL_mixer cannot change a playing chunk's loops; let the current pass end instead.
    uint32_t pass = static_cast<uint32_t>(v.length * 1000);
    // The remainder is the position within the current pass. With a 2 s clip started 5300 ms ago,
    // elapsed is 1300 and the channel expires in 700 ms. The fallback to 1 avoids dividing by zero
    // when a length under a millisecond truncates to 0.
    uint32_t elapsed = (SDL_GetTicks() - v.startedMs) % (pass ? pass : 1);
    Mix_ExpireChannel(v.mixChannel, static_cast<int>(pass - elapsed));
  } else if (loop) {
    Mix_ExpireChannel(v.mixChannel, -1);
  }
}

bool SdlMixer::isPlaying(int channel) const {
  auto it = voices_.find(channel);
  if (!ready_ || it == voices_.end() || it->second.mixChannel < 0) return false;
  return Mix_Playing(it->second.mixChannel) != 0;
}

void SdlMixer::release(int channel) {
  // Must come before the erase, because stop finds the mixer channel through the voice.
  stop(channel);
  voices_.erase(channel);
}

}  // namespace gh
