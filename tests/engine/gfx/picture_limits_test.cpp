// Pictures from the player's disk: the decoder reads the header first and takes only the
// format the file is meant to be, at a size the game can use; whatever lies at the path
// (a FIFO, a folder, an endless device) is refused at once. A progress picture of another
// size than its picture is refused before it is decoded.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/image_codec.h"
#include "engine/gfx/texture.h"

namespace gh {
namespace {

namespace fs = std::filesystem;

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  put32(png, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  put32(png, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A valid, complete PNG of a white picture, 1 bit per pixel, so that even 20000 x 20000 is a
// few hundred kilobytes on the disk (and gigabytes once decoded).
std::vector<uint8_t> whitePng(uint32_t w, uint32_t h) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, w);
  put32(ihdr, h);
  ihdr.insert(ihdr.end(), {1, 0, 0, 0, 0});  // 1-bit greyscale, deflate, no filter, no interlace
  chunk(png, "IHDR", ihdr);
  const size_t rowBytes = 1 + (w + 7) / 8;
  std::vector<uint8_t> row(rowBytes, 0xFF);
  row[0] = 0;  // filter: none
  z_stream z{};
  deflateInit(&z, 9);
  std::vector<uint8_t> idat;
  std::vector<uint8_t> buf(1 << 16);
  for (uint32_t y = 0; y <= h; ++y) {
    z.next_in = row.data();
    z.avail_in = y < h ? static_cast<uInt>(row.size()) : 0;
    int flush = y < h ? Z_NO_FLUSH : Z_FINISH;
    do {
      z.next_out = buf.data();
      z.avail_out = static_cast<uInt>(buf.size());
      deflate(&z, flush);
      idat.insert(idat.end(), buf.data(), buf.data() + (buf.size() - z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  chunk(png, "IDAT", idat);
  chunk(png, "IEND", {});
  return png;
}

class PictureLimitsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "gh_limits_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
  }
  fs::path dir;
};

long peakResidentMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

// The 29-byte BMP header that asked SDL_image for 16 GB, and a real 20000 x 20000 PNG (3.6 GB
// decoded): both refused from their header, at once, with the process staying small.
TEST_F(PictureLimitsFiles, AHugeOrForeignPictureIsRefusedFromItsHeader) {
  std::vector<uint8_t> bmp = {'B', 'M', 0x1D, 0, 0, 0, 0, 0, 0, 0, 0x1A, 0, 0, 0, 0x0C, 0, 0, 0,
                              0xFF, 0x7F, 0xFF, 0x7F, 1, 0, 32, 0, 0, 0, 0};
  ASSERT_EQ(bmp.size(), 29u);
  write(dir / "0grey.png", bmp);
  write(dir / "noext", bmp);
  std::vector<uint8_t> huge = whitePng(20000, 20000);
  ASSERT_LT(huge.size(), 2u << 20);
  write(dir / "huge.png", huge);
  write(dir / "huge.jpg", huge);  // a PNG named as a JPG is not a JPG

  struct Case {
    const char* file;
    const char* reason;
  } cases[] = {
      {"0grey.png", "neither a PNG nor a JPG"},
      {"noext", "neither a PNG nor a JPG"},
      {"huge.png", "20000x20000 is larger than 8192 pixels a side"},
      {"huge.jpg", "not a JPG"},
  };
  const auto start = std::chrono::steady_clock::now();
  for (const Case& c : cases) {
    PictureResult r = loadPicture(dir / c.file);
    EXPECT_FALSE(r) << c.file;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.file << ": " << r.error;
    EXPECT_NE(r.error.find(c.file), std::string::npos) << "the message names the file: " << r.error;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_LT(peakResidentMb(), 200);
}

// The ceilings hold both ways: a picture at the edge decodes, one pixel more is refused; an
// exact size takes only that size; the pixel-count ceiling catches a long thin picture.
TEST_F(PictureLimitsFiles, CeilingsAndExactSizes) {
  std::vector<uint8_t> png = whitePng(30, 20);
  EXPECT_TRUE(decodePicture(png, PictureFormat::Png));
  EXPECT_TRUE(decodePicture(png, PictureFormat::Unknown, 1, PictureLimits::exactly(30, 20)));
  PictureResult other = decodePicture(png, PictureFormat::Png, 1, PictureLimits::exactly(30, 21));
  EXPECT_FALSE(other);
  EXPECT_NE(other.error.find("it is 30x20, not 30x21"), std::string::npos) << other.error;

  PictureLimits small;
  small.maxEdge = 30;
  EXPECT_TRUE(decodePicture(png, PictureFormat::Png, 1, small));
  small.maxEdge = 29;
  EXPECT_FALSE(decodePicture(png, PictureFormat::Png, 1, small));
  small.maxEdge = 100;
  small.maxPixels = 599;
  EXPECT_FALSE(decodePicture(png, PictureFormat::Png, 1, small));

  // SVG: the declared size times the scale is what is checked, before rasterising.
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5000\" height=\"10\"><rect width=\"5\" height=\"5\"/></svg>";
  std::span<const uint8_t> svgBytes(reinterpret_cast<const uint8_t*>(svg.data()), svg.size());
  PictureResult big = decodePicture(svgBytes, PictureFormat::Svg, 2);
  EXPECT_FALSE(big);
  EXPECT_NE(big.error.find("10000x20 is larger than 8192"), std::string::npos) << big.error;
  const std::string sizeless = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\" height=\"5\"/></svg>";
  EXPECT_FALSE(decodePicture({reinterpret_cast<const uint8_t*>(sizeless.data()), sizeless.size()}));
}

TEST(PictureHeader, ReadsPngAndJpgSizesAndRefusesTheRest) {
  auto t = Texture::create(7, 5);
  std::vector<uint8_t> png = encodePng(*t), jpg = encodeJpg(*t);
  PictureHeader p = readPictureHeader(png), j = readPictureHeader(jpg);
  ASSERT_TRUE(p) << p.error;
  ASSERT_TRUE(j) << j.error;
  EXPECT_EQ(p.format, PictureFormat::Png);
  EXPECT_EQ(j.format, PictureFormat::Jpg);
  EXPECT_EQ(p.width, 7);
  EXPECT_EQ(p.height, 5);
  EXPECT_EQ(j.width, 7);
  EXPECT_EQ(j.height, 5);
  // Cut short, every prefix of either is refused or read right, never read past its end.
  for (size_t n = 0; n < 40; ++n) {
    for (auto* bytes : {&png, &jpg}) {
      PictureHeader h = readPictureHeader(std::span<const uint8_t>(bytes->data(), std::min(n, bytes->size())));
      if (h) EXPECT_TRUE(h.width == 7 && h.height == 5);
    }
  }
  const uint8_t zeroSize[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                              0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_FALSE(readPictureHeader(zeroSize));
  // A JPG whose frame header says 0 rows (a "define number of lines" picture).
  const uint8_t noRows[] = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 0, 0, 4, 1, 1, 0x11, 0};
  EXPECT_FALSE(readPictureHeader(noRows));
}

// Not a file at the path: a FIFO with no writer, a folder, an endless device. Each is refused
// at once (the alarm ends the test if a read waits or never ends).
TEST_F(PictureLimitsFiles, AFifoAFolderOrADeviceIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.png");
  fs::create_symlink("/dev/zero", dir / "zero.png");
  ::alarm(20);
  for (const char* name : {"fifo.png", "folder.png", "zero.png"}) {
    PictureResult r = loadPicture(dir / name);
    EXPECT_FALSE(r) << name;
    EXPECT_NE(r.error.find("not a regular file"), std::string::npos) << name << ": " << r.error;
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(readFileBytes(dir / name, bytes)) << name;
    // Fonts and sounds, which their libraries open by name, are looked at the same way.
    EXPECT_FALSE(checkRegularFile(dir / name, kMaxSoundFileBytes)) << name;
  }
  // A regular file over the picture ceiling is not read either.
  {
    FILE* f = std::fopen((dir / "big.png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(::ftruncate(fileno(f), static_cast<off_t>(kMaxPictureFileBytes) + 1), 0);
    std::fclose(f);
  }
  PictureResult big = loadPicture(dir / "big.png");
  EXPECT_FALSE(big);
  EXPECT_NE(big.error.find("larger than"), std::string::npos) << big.error;
  ::alarm(0);
}

}  // namespace
}  // namespace gh
