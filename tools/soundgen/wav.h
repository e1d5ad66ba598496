// 16-bit PCM WAV files: writing mono sounds and reading back what espeak-ng (or we) wrote.
#pragma once
#include <string>
#include <vector>

namespace soundgen {

struct Audio {
  int rate = 44100;
  std::vector<float> samples;  // mono, nominally in [-1, 1]
};

/// Writes 16-bit mono PCM; samples are clamped to [-1, 1]. Creates parent folders. Throws
/// std::runtime_error when the file cannot be written.
void writeWav(const std::string& path, const Audio& audio);

/// Reads 8/16-bit PCM WAV (any channel count, mixed down to mono). Tolerates a data chunk
/// whose size field overstates the file (as streamed writers leave it). Returns false and sets
/// `error` when the file is missing or not a PCM WAV.
bool readWav(const std::string& path, Audio& out, std::string& error);

}  // namespace soundgen
