// Clip lengths from file headers: the WAV "fmt " and "data" chunks, or the first and last
// pages of an Ogg stream (the last granule position is the sample count).
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/file_read.h"

namespace gh {
namespace {

uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t le64(const uint8_t* p) { return le32(p) | (uint64_t(le32(p + 4)) << 32); }

float wavLength(std::ifstream& in, uint64_t fileSize) {
  uint8_t head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12)) return 0;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return 0;
  uint32_t byteRate = 0;
  uint64_t pos = 12;
  while (pos + 8 <= fileSize) {
    uint8_t ch[8];
    in.seekg(static_cast<std::streamoff>(pos));
    if (!in.read(reinterpret_cast<char*>(ch), 8)) return 0;
    uint32_t size = le32(ch + 4);
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      uint8_t fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
      byteRate = le32(fmt + 8);
    } else if (std::memcmp(ch, "data", 4) == 0) {
      if (byteRate == 0) return 0;
      // Streamed writers leave the size at its maximum; the data then runs to the end.
      uint64_t dataBytes = std::min<uint64_t>(size, fileSize - (pos + 8));
      return static_cast<float>(static_cast<double>(dataBytes) / byteRate);
    }
    pos += 8 + uint64_t(size) + (size & 1);  // chunks are padded to an even size
  }
  return 0;
}

float oggLength(std::ifstream& in, uint64_t fileSize) {
  // First page: the identification header says the sample rate (and Opus's pre-skip).
  uint8_t page[27 + 255 + 64];
  in.seekg(0);
  in.read(reinterpret_cast<char*>(page), sizeof page);
  size_t got = static_cast<size_t>(in.gcount());
  if (got < 28 || std::memcmp(page, "OggS", 4) != 0) return 0;
  size_t segments = page[26];
  size_t body = 27 + segments;
  if (body + 19 > got) return 0;
  const uint8_t* id = page + body;
  double rate = 0, preSkip = 0;
  if (id[0] == 1 && std::memcmp(id + 1, "vorbis", 6) == 0) {
    rate = le32(id + 12);
  } else if (std::memcmp(id, "OpusHead", 8) == 0) {
    rate = 48000;  // Opus granule positions always count 48 kHz samples
    preSkip = le16(id + 10);
  }
  if (rate <= 0) return 0;

  // Last page: scan the tail backwards for the final page header with a granule position.
  uint64_t tail = std::min<uint64_t>(fileSize, 65536 + 27);
  std::vector<uint8_t> buf(tail);
  in.clear();
  in.seekg(static_cast<std::streamoff>(fileSize - tail));
  if (!in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(tail))) return 0;
  for (size_t i = tail >= 27 ? tail - 27 : 0;; --i) {
    if (std::memcmp(&buf[i], "OggS", 4) == 0 && buf[i + 4] == 0) {
      uint64_t granule = le64(&buf[i + 6]);
      if (granule != ~uint64_t(0)) return static_cast<float>(std::max(0.0, (granule - preSkip) / rate));
    }
    if (i == 0) break;
  }
  return 0;
}

}  // namespace

float readClipLength(const std::filesystem::path& file) {
  // A FIFO or a device in place of a clip would hang the stream below.
  if (!checkRegularFile(file, kMaxSoundFileBytes)) return 0;
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(file, ec);
  if (ec || size < 12) return 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  char magic[4];
  if (!in.read(magic, 4)) return 0;
  in.seekg(0);
  if (std::memcmp(magic, "RIFF", 4) == 0) return wavLength(in, size);
  if (std::memcmp(magic, "OggS", 4) == 0) return oggLength(in, size);
  return 0;
}

ClipPtr AudioClip::fromFile(std::string path, std::filesystem::path file) {
  auto c = std::make_shared<AudioClip>();
  c->path = std::move(path);
  c->length = readClipLength(file);
  c->file = std::move(file);
  return c;
}

ClipPtr AudioClip::make(std::string path, float lengthSeconds) {
  auto c = std::make_shared<AudioClip>();
  c->path = std::move(path);
  c->length = lengthSeconds;
  return c;
}

}  // namespace gh
