// Prepared pictures: the file gives back exactly the texture it was made from, only for the
// source, scale and rasteriser it was made for, and any damage is refused, never overread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/image_codec.h"
#include "engine/gfx/prepared_picture.h"
#include "engine/gfx/texture.h"

namespace gh {
namespace {

// Encodes small generated textures together with the bytes of a pretend source picture, then
// decodes them and compares status and pixels. The decoder has to be given the same source and the
// same last number as the encoder; a sound file with other inputs gives Stale, and damaged bytes
// give Corrupt. The tests share one source and build their own textures, so they can run in any
// order.
std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Flat areas (long runs), single odd pixels and noisy stretches (literals), so both kinds of
// run and their limits (129 repeats, 128 literals) are crossed.
TexturePtr mixed(int w, int h) {
  auto t = Texture::create(w, h, {10, 20, 30, 0});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The red byte steps by 37 and wraps at 256 (x = 7 gives 259, stored as 3), so no two
      // neighbours in such a row are equal.
      if (y % 3 == 0) t->setPixel32(x, y, {uint8_t(x * 37), uint8_t(y * 53), uint8_t(x ^ y), uint8_t(x + y)});
      else if ((x + y) % 17 == 0) t->setPixel32(x, y, {255, 0, 0, 255});
    }
  return t;
}

const std::vector<uint8_t> kSource = bytesOf("<svg width=\"300\" height=\"7\"></svg>");

TEST(PreparedPicture, RoundTripsPixelForPixelWithItsRasterScale) {
  // In row 0 all neighbours differ, so width 129 is one pixel over the 128-literal limit and width
  // 128 just fits it.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {300, 7}, {129, 2}, {128, 3}, {7, 300}}) {
    auto t = mixed(w, h);
    auto file = encodePreparedPicture(*t, 1.25f, 1, kSource);
    PreparedPicture p = decodePreparedPicture(file, kSource, 1);
    // ASSERT leaves the test here, before a missing texture could be dereferenced below.
    ASSERT_EQ(p.status, PreparedStatus::Ok) << w << "x" << h << ": " << p.picture.error;
    EXPECT_EQ(p.picture.texture->width, w);
    EXPECT_EQ(p.picture.texture->height, h);
    // The fill has alpha 0 but a colour of 10, 20, 30, so equality also demands that fully clear
    // pixels keep their colour.
    EXPECT_EQ(p.picture.texture->pixels, t->pixels) << w << "x" << h;
    EXPECT_FLOAT_EQ(p.picture.rasterScale, 1.25f);
  }
}

TEST(PreparedPicture, FlatPicturesAreSmall) {
  auto t = Texture::create(1920, 1080, {0, 0, 0, 0});
  auto file = encodePreparedPicture(*t, 1, 1, kSource);
  // The limit is 165,888 bytes. At 129 repeats a run the 2,073,600 pixels need about 16,000 runs,
  // which leaves roughly ten bytes for each.
  EXPECT_LT(file.size(), 1920u * 1080u * 4u / 50u);
}

TEST(PreparedPicture, IsStaleForAnotherSourceOrScale) {
  auto t = mixed(20, 20);
  auto file = encodePreparedPicture(*t, 1, 1, kSource);
  auto edited = kSource;
  // Index 12 is the first digit of the width, so 300 becomes 400.
  edited[12] = '4';  // same size, other content
  auto longer = kSource;
  longer.push_back(' ');
  EXPECT_EQ(decodePreparedPicture(file, edited, 1).status, PreparedStatus::Stale);
  EXPECT_EQ(decodePreparedPicture(file, longer, 1).status, PreparedStatus::Stale);
  EXPECT_EQ(decodePreparedPicture(file, kSource, 2).status, PreparedStatus::Stale);
  // The header alone is enough to tell whether a file is current, without its pixels; a piece
  // shorter than the header counts as not current.
  EXPECT_TRUE(preparedPictureIsCurrent(std::span(file).first(kPreparedHeaderSize), kSource, 1));
  EXPECT_FALSE(preparedPictureIsCurrent(std::span(file).first(kPreparedHeaderSize), edited, 1));
  EXPECT_FALSE(preparedPictureIsCurrent(std::span(file).first(10), kSource, 1));
}

TEST(PreparedPicture, DamagedOrTruncatedFilesAreRefused) {
  auto t = mixed(40, 30);
  const auto good = encodePreparedPicture(*t, 1, 1, kSource);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + kPreparedHeaderSize)});
  cases.push_back({"cut in the pixels", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)});
  cases.push_back({"last byte missing", std::vector<uint8_t>(good.begin(), good.end() - 1)});
  auto longer = good;
  longer.push_back(0);
  cases.push_back({"trailing byte", longer});
  auto flipped = good;
  // XOR with a non-zero value changes the byte whatever it was, and the file length stays right,
  // so a length check alone would not notice.
  flipped[kPreparedHeaderSize + 40] ^= 0x5A;
  cases.push_back({"a pixel byte changed", flipped});
  auto magic = good;
  magic[0] = 'X';
  cases.push_back({"bad magic", magic});
  auto huge = good;
  // The width is stored low byte first from offset 8, so 40 becomes 2,130,706,472.
  huge[8 + 3] = 0x7F;  // width's top byte
  cases.push_back({"absurd width", huge});
  auto wide = good;
  // 41 x 30 asks for 1,230 pixels while the runs hold 1,200.
  wide[8] += 1;  // one more column: the runs no longer fill it
  cases.push_back({"size disagreeing with the runs", wide});
  cases.push_back({"not a prepared file at all", kSource});
  for (const auto& c : cases) {
    // Source and number match the encoding, so only the damage can cause the refusal.
    PreparedPicture p = decodePreparedPicture(c.bytes, kSource, 1);
    EXPECT_EQ(p.status, PreparedStatus::Corrupt) << c.what;
    EXPECT_FALSE(p.picture) << c.what;
    EXPECT_FALSE(p.picture.error.empty()) << c.what;
  }
}

TEST(PreparedPicture, HashTellsVersionsApart) {
  std::vector<uint8_t> a(1000, 7);
  auto b = a;
  b[999] = 8;  // the tail
  auto c = a;
  c[3] = 8;  // a full word
  EXPECT_EQ(preparedHash(a), preparedHash(std::vector<uint8_t>(1000, 7)));
  EXPECT_NE(preparedHash(a), preparedHash(b));
  EXPECT_NE(preparedHash(a), preparedHash(c));
  // Both inputs are all zeros and differ only in count, so the length has to affect the hash.
  EXPECT_NE(preparedHash(std::vector<uint8_t>(8, 0)), preparedHash(std::vector<uint8_t>(9, 0)));
}

}  // namespace
}  // namespace gh
