// Clip lengths read from file headers: WAV chunk walking and Ogg granule positions.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace gh {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Low byte first, the order both RIFF and Ogg use for integers: 8000 (0x1F40) is stored as 40 1F
// 00 00.
void put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void put64(Bytes& b, uint64_t v) {
  put32(b, static_cast<uint32_t>(v));
  put32(b, static_cast<uint32_t>(v >> 32));
}
void putTag(Bytes& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}

// The tests fill this by position, as in {1, 8000, 16, 2000, true}, so reordering the fields
// changes what those lists mean.
struct WavLayout {
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  uint32_t frames = 4000;
  bool listChunkFirst = false;  // an odd-sized chunk before "data" (padded to even)
  bool streamedSize = false;    // data size left at 0xFFFFFFFF
};

Bytes wav(const WavLayout& s) {
  Bytes b;
  // Bytes per frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4, so 88200 frames at
  // 44100 Hz are 352800 bytes, or 2 s.
  uint32_t block = s.channels * s.bits / 8;
  uint32_t dataBytes = s.frames * block;
  putTag(b, "RIFF");
  put32(b, 0);  // riff size: readers must not need it
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);
  put16(b, s.channels);
  put32(b, s.rate);
  put32(b, s.rate * block);
  put16(b, static_cast<uint16_t>(block));
  put16(b, s.bits);
  if (s.listChunkFirst) {
    putTag(b, "LIST");
    // The size leaves out the pad byte. A reader that steps 5 bytes instead of 6 lands on the pad
    // and misses the "data" tag.
    put32(b, 5);
    b.insert(b.end(), {'I', 'N', 'F', 'O', 'x', 0});  // 5 bytes + 1 pad
  }
  putTag(b, "data");
  // The streamed size claims far more than the file holds, so the right length can come only from
  // the bytes present: 16000 at 16000 a second is 1 s.
  put32(b, s.streamedSize ? 0xFFFFFFFFu : dataBytes);
  b.insert(b.end(), dataBytes, 0);
  return b;
}

// One Ogg page header followed by a packet (CRC left zero: length readers do not check it).
void oggPage(Bytes& b, uint64_t granule, const Bytes& packet) {
  putTag(b, "OggS");
  b.push_back(0);  // version
  b.push_back(0);  // flags
  put64(b, granule);
  put32(b, 1);  // serial
  put32(b, 0);  // page number
  put32(b, 0);  // crc
  b.push_back(1);
  // The single entry of the segment table. Packets must stay below 255 bytes, since 255 means that
  // the packet continues and larger sizes do not fit the byte.
  b.push_back(static_cast<uint8_t>(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
}

Bytes oggVorbis(uint32_t rate, uint64_t samples, size_t middleBytes) {
  Bytes id{1, 'v', 'o', 'r', 'b', 'i', 's'};
  put32(id, 0);
  id.push_back(2);
  put32(id, rate);
  id.resize(30, 0);
  Bytes b;
  oggPage(b, 0, id);
  Bytes filler(200, 0x55);
  // A filler page takes 28 header bytes plus 200, so n is also the count of filler bytes so far.
  // As a granule it climbs to 199956 in the long test, above the final page's 77175: a reader must
  // take the last granule, not the largest.
  for (size_t n = 0; n < middleBytes; n += 200 + 28) oggPage(b, n, filler);
  oggPage(b, samples, Bytes(10, 0));
  return b;
}

Bytes oggOpus(uint16_t preSkip, uint64_t granule) {
  Bytes id{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2};
  put16(id, preSkip);
  put32(id, 44100);  // the input rate: informational only
  // Pads to the 19 bytes of an Opus identification header; the pre-skip sits at offset 10.
  id.resize(19, 0);
  Bytes b;
  oggPage(b, 0, id);
  oggPage(b, granule, Bytes(10, 0));
  return b;
}

class ClipLength : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "gh_clip_XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own buffer, and tmpl holds the
    // real directory name only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path write(const std::string& name, const Bytes& b) {
    fs::path p = dir / name;
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the caller reads the path.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return p;
  }
  fs::path dir;
};

TEST_F(ClipLength, WavLengthIsDataBytesOverByteRate) {
  struct Case {
    const char* name;
    WavLayout layout;
    float seconds;
  } cases[] = {
      {"mono", {1, 8000, 16, 4000}, 0.5f},
      {"stereo", {2, 44100, 16, 44100 * 2}, 2.0f},
      {"8bit", {1, 22050, 8, 11025}, 0.5f},
      {"list first", {1, 8000, 16, 2000, true}, 0.25f},
      {"streamed", {1, 8000, 16, 8000, false, true}, 1.0f},
  };
  for (auto& c : cases) EXPECT_NEAR(readClipLength(write(std::string(c.name) + ".wav", wav(c.layout))), c.seconds, 1e-5) << c.name;
}

TEST_F(ClipLength, OggLengthIsTheLastGranuleOverTheRate) {
  EXPECT_NEAR(readClipLength(write("v.ogg", oggVorbis(44100, 44100 * 3, 0))), 3.0f, 1e-5);
  // A long file: the last page lies beyond the first 64 KB.
  EXPECT_NEAR(readClipLength(write("long.ogg", oggVorbis(22050, 22050 * 7 / 2, 200000))), 3.5f, 1e-5);
  // Opus counts 48 kHz samples and starts after its pre-skip.
  EXPECT_NEAR(readClipLength(write("o.ogg", oggOpus(312, 48000 + 312))), 1.0f, 1e-5);
}

TEST_F(ClipLength, UnknownOrBrokenFilesHaveNoLength) {
  EXPECT_EQ(readClipLength(dir / "missing.wav"), 0);
  EXPECT_EQ(readClipLength(write("text.wav", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'})), 0);
  Bytes noFmt;
  putTag(noFmt, "RIFF");
  put32(noFmt, 0);
  putTag(noFmt, "WAVE");
  putTag(noFmt, "data");
  put32(noFmt, 100);
  // The 100 promised data bytes do follow, which leaves the absent fmt chunk as the reason for a
  // zero length.
  noFmt.resize(noFmt.size() + 100);
  EXPECT_EQ(readClipLength(write("nofmt.wav", noFmt)), 0);
  Bytes cut = wav({});
  // The fmt body starts at byte 20, so the cut falls after the sample rate and halfway through the
  // byte rate.
  cut.resize(30);  // ends inside the fmt chunk
  EXPECT_EQ(readClipLength(write("cut.wav", cut)), 0);
}

TEST_F(ClipLength, ClipFromFileKeepsPathFileAndLength) {
  // 800 frames at 8000 Hz last 0.1 s. The file name differs from the clip path below, which shows
  // that the path is kept as passed.
  fs::path f = write("Click.wav", wav({1, 8000, 16, 800}));
  ClipPtr c = AudioClip::fromFile("Sounds/Click", f);
  EXPECT_EQ(c->path, "Sounds/Click");
  EXPECT_EQ(c->file, f);
  EXPECT_NEAR(c->length, 0.1f, 1e-6);
  EXPECT_EQ(c->backendData, nullptr);
}

}  // namespace
}  // namespace gh
