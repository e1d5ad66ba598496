// WAV reading and writing, little-endian RIFF with a single fmt and data chunk.
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace soundgen {
namespace {

void put16(std::string& b, uint16_t v) {
  b.push_back(char(v & 0xff));
  b.push_back(char(v >> 8));
}
void put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xff));
}
// Each byte passes through uint8_t first, since a plain char of 0x80 or more may be negative and
// would spread its sign over the higher bits. The caller checks that at + 4 stays within b.
uint32_t get32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t get16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

}  // namespace

void writeWav(const std::string& path, const Audio& audio) {
  // Two bytes per sample, so three samples give 6 data bytes, a RIFF size of 42 and a 50-byte
  // file. The count is always even, so the data chunk needs no pad byte.
  const uint32_t bytes = uint32_t(audio.samples.size() * 2);
  std::string b;
  b.reserve(44 + bytes);
  b += "RIFF";
  put32(b, 36 + bytes);
  b += "WAVEfmt ";
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 1);  // mono
  put32(b, uint32_t(audio.rate));
  put32(b, uint32_t(audio.rate * 2));
  put16(b, 2);
  put16(b, 16);
  b += "data";
  put32(b, bytes);
  for (float s : audio.samples) {
    // Clamping comes before scaling so the rounded value fits int16_t: 1.0 becomes 32767 and -1.0
    // becomes -32767.
    double v = std::clamp(double(s), -1.0, 1.0) * 32767.0;
    put16(b, uint16_t(int16_t(std::lround(v))));
  }
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  // Write beside the target and rename, so an interrupted build never leaves half a file.
  std::string tmp = path + ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out.write(b.data(), std::streamsize(b.size()))) throw std::runtime_error("cannot write " + tmp);
  }
  // The stream's block has ended by now, so the file is closed before it takes the target's name.
  std::filesystem::rename(tmp, path);
}

bool readWav(const std::string& path, Audio& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    error = path + " is not a WAV file";
    return false;
  }
  int channels = 0, bits = 0;
  size_t at = 12;
  // Walks the chunks in file order, entering only when a full 8-byte header is left. Unknown
  // chunks are skipped, and fmt must precede data because the samples are decoded as soon as data
  // is met.
  while (at + 8 <= b.size()) {
    std::string id = b.substr(at, 4);
    size_t size = get32(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt " && body + 16 <= b.size()) {
      if (get16(b, body) != 1) {
        error = path + " is not PCM";
        return false;
      }
      channels = get16(b, body + 2);
      out.rate = int(get32(b, body + 4));
      bits = get16(b, body + 14);
    } else if (id == "data") {
      if (channels <= 0 || (bits != 16 && bits != 8)) {
        error = path + " has no usable format chunk";
        return false;
      }
      // The loop condition keeps body within b, so this subtraction cannot wrap.
      size = std::min(size, b.size() - body);
      const size_t frame = size_t(channels) * size_t(bits / 8);
      out.samples.clear();
      // A partial frame at the end is dropped.
      for (size_t f = body; f + frame <= body + size; f += frame) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
          // 16-bit samples are signed, 8-bit ones unsigned around 128: byte 128 gives 0 and byte 0
          // gives -1.
          if (bits == 16) sum += int16_t(get16(b, f + size_t(c) * 2)) / 32768.0;
          else sum += (uint8_t(b[f + size_t(c)]) - 128) / 128.0;
        }
        out.samples.push_back(float(sum / channels));
      }
      return true;
    }
    // Chunks are padded to even length: a body at 20 with size 5 puts the next header at 26.
    at = body + size + (size & 1);
  }
  error = path + " has no data chunk";
  return false;
}

}  // namespace soundgen
