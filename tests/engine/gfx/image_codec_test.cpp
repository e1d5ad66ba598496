// Picture codecs: PNG round trips pixel for pixel (rows flipped to and from files), JPG
// approximately, SVG rasterised at a scale, and failures reported instead of claimed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/gfx/image_codec.h"
#include "engine/gfx/texture.h"

namespace gh {
namespace {

namespace fs = std::filesystem;

// Encodes textures to PNG and JPG, decodes pictures from memory and from disk, and checks pixels,
// sizes and error texts. encodePng and encodeJpg turn a texture into bytes; decodePicture turns
// bytes into a result with a texture, the raster scale used and, on failure, a reason. Texture row
// 0 is the bottom of the picture while the files begin with the top row, so several tests pin that
// flip. Tests on PictureFiles take the same path through a temporary folder. bytesOf only views
// its string, which must outlive the use of the span.
std::span<const uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// A texture whose every pixel differs, with alpha running through 0..255.
TexturePtr gradient(int w, int h) {
  auto t = Texture::create(w, h);
  // The casts keep the low eight bits, so in a wide picture the red ramp wraps: x = 7 gives 259,
  // stored as 3. Such jumps are hard for JPG to compress, which suits the quality test.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->setPixel32(x, y, {static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53),
                           static_cast<uint8_t>((x + y) * 11), static_cast<uint8_t>((x * 7 + y * 31) % 256)});
  return t;
}

// Gives each test a new folder of its own, so files left by one test cannot affect another.
class PictureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, and dir is
    // taken from that string only afterwards.
    std::string tmpl = (fs::temp_directory_path() / "gh_gfx_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// With the decoder's row order pinned by the hand-made file below, a pixel-exact round trip
// also pins the encoder's: pixel (0, 0) of a texture is the bottom-left pixel of its PNG.
TEST(PngCodec, RoundTripKeepsEveryPixelAndAlpha) {
  // Unequal sides make a mix-up of width and height show.
  auto t = gradient(7, 5);
  std::string err;
  auto png = encodePng(*t, &err);
  ASSERT_FALSE(png.empty()) << err;
  // No format is passed, so the bytes themselves must identify the picture.
  auto back = decodePicture(png);
  ASSERT_TRUE(back) << back.error;
  ASSERT_EQ(back.texture->width, 7);
  ASSERT_EQ(back.texture->height, 5);
  // Compares the whole pixel buffer. Many pixels are partly transparent, so multiplying colour by
  // alpha on the way would lose low bits and fail here.
  EXPECT_EQ(back.texture->pixels, t->pixels);
  EXPECT_FLOAT_EQ(back.rasterScale, 1);
}

TEST(PngCodec, DecodesAHandMadeTopDownFile) {
  // A 1x2 RGBA PNG written by hand: first (top) row opaque blue, second (bottom) row
  // half-transparent red. Texture row 0 must be the red one.
  // (Made with zlib outside the engine, so the decoder is checked against an independent file.)
  const uint8_t file[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
      0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x99, 0x81, 0xb6,
      0x27, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0xf8, 0xff,
      0x9f, 0xe1, 0x3f, 0x03, 0x43, 0x03, 0x00, 0x11, 0x79, 0x03, 0x7e, 0xb2, 0x11, 0xca, 0x33, 0x00,
      0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  auto r = decodePicture({file, sizeof file});
  ASSERT_TRUE(r) << r.error;
  ASSERT_EQ(r.texture->width, 1);
  ASSERT_EQ(r.texture->height, 2);
  EXPECT_EQ(r.texture->getPixel32(0, 0), (Color32{255, 0, 0, 128}));
  EXPECT_EQ(r.texture->getPixel32(0, 1), (Color32{0, 0, 255, 255}));
}

TEST(JpgCodec, RoundTripIsCloseAndOpaque) {
  // Smooth content: JPG keeps it within a few levels at high quality.
  auto t = Texture::create(16, 16);
  // Red and green climb by 8 a pixel up to 120, so nothing wraps and there are no sharp edges for
  // JPG to blur.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      t->setPixel32(x, y, {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), 100, 255});
  std::string err;
  auto jpg = encodeJpg(*t, 95, &err);
  ASSERT_FALSE(jpg.empty()) << err;
  ASSERT_GE(jpg.size(), 2u);
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);  // JPG start-of-image
  auto back = decodePicture(jpg);
  ASSERT_TRUE(back) << back.error;
  ASSERT_EQ(back.texture->width, 16);
  ASSERT_EQ(back.texture->height, 16);
  int worst = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      Color32 a = t->getPixel32(x, y), b = back.texture->getPixel32(x, y);
      // The largest error over all pixels and the three colour channels; alpha is checked
      // separately.
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      // JPG stores no alpha, so the decoder has to fill in 255.
      EXPECT_EQ(b.a, 255);
    }
  EXPECT_LE(worst, 12);
  // The flip survives JPG too: the bottom-left stays dark red-free, the top-right bright.
  EXPECT_LT(back.texture->getPixel32(0, 0).g, 30);
  // Row 15 was written with green 15 * 8 = 120 and row 0 with 0. The limits 90 and 30 leave room
  // for JPG loss, and both checks would fail if the rows came back upside down.
  EXPECT_GT(back.texture->getPixel32(0, 15).g, 90);
}

TEST(JpgCodec, LowerQualityGivesSmallerFiles) {
  auto t = gradient(32, 32);
  auto hi = encodeJpg(*t, 95), lo = encodeJpg(*t, 10);
  ASSERT_FALSE(hi.empty());
  ASSERT_FALSE(lo.empty());
  EXPECT_LT(lo.size(), hi.size());
}

TEST(PictureDecode, GarbageFailsWithAReason) {
  // The last two strings start with real PNG and JPG signature bytes, so looking at the first
  // bytes alone is not enough to reject them.
  const std::string cases[] = {"", "not a picture at all", std::string("\x89PNG\r\n\x1a\n broken", 16),
                               std::string("\xFF\xD8\xFF\xE0 broken jpg", 16)};
  for (const auto& bytes : cases) {
    // Unknown leaves the choice to the bytes; the other two name a decoder even when the bytes
    // belong to something else.
    for (auto fmt : {PictureFormat::Unknown, PictureFormat::Png, PictureFormat::Jpg}) {
      auto r = decodePicture(bytesOf(bytes), fmt);
      EXPECT_FALSE(r) << "bytes of size " << bytes.size();
      EXPECT_FALSE(r.error.empty());
    }
  }
  for (const char* text : {"<svg this is not closed", "plain words"}) {
    // The text becomes a temporary string that lives until the end of this statement, so the span
    // stays valid during the decode.
    auto svg = decodePicture(bytesOf(text), PictureFormat::Svg, 2);
    EXPECT_FALSE(svg) << text;
    EXPECT_FALSE(svg.error.empty());
  }
}

TEST(PictureDecode, EncodingAnEmptyTextureFails) {
  Texture empty;
  std::string err;
  EXPECT_TRUE(encodePng(empty, &err).empty());
  EXPECT_FALSE(err.empty());
  // The error pointer may be left out; an empty result is then the only sign of failure.
  EXPECT_TRUE(encodeJpg(empty).empty());
}

// Red fills the left half and blue the upper right quarter. The lower right quarter is left
// uncovered so that tests can check for transparency and for the row flip.
const char* kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
    "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#ff0000\"/>"
    "<rect x=\"20\" y=\"0\" width=\"20\" height=\"10\" fill=\"#0000ff\"/></svg>";

TEST(SvgDecode, RasterisesAtItsOwnSize) {
  auto r = decodePicture(bytesOf(kSvg));
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.texture->width, 40);
  EXPECT_EQ(r.texture->height, 20);
  EXPECT_FLOAT_EQ(r.rasterScale, 1);
  // Left half red; the blue block is in the top half of the SVG, so in texture rows 10..19.
  EXPECT_EQ(r.texture->getPixel32(5, 5), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(r.texture->getPixel32(30, 15), (Color32{0, 0, 255, 255}));
  // This point lies in the uncovered quarter, which must stay transparent instead of getting a
  // background colour.
  EXPECT_EQ(r.texture->getPixel32(30, 5).a, 0);
}

TEST(SvgDecode, AScaleRasterisesABiggerPictureOfTheSameDrawing) {
  auto r = decodePicture(bytesOf(kSvg), PictureFormat::Svg, 2.5f);
  ASSERT_TRUE(r) << r.error;
  // 40 * 2.5 = 100 and 20 * 2.5 = 50.
  EXPECT_EQ(r.texture->width, 100);
  EXPECT_EQ(r.texture->height, 50);
  EXPECT_FLOAT_EQ(r.rasterScale, 2.5f);
  // Divided by 2.5 this point is (30,16) in the unscaled picture, inside the blue block; (75,10)
  // is (30,4), in the uncovered part.
  EXPECT_EQ(r.texture->getPixel32(75, 40), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(r.texture->getPixel32(75, 10).a, 0);
}

TEST(SvgDecode, ScaleWorksFromAViewBoxOrWithoutAnyDeclaredSize) {
  const std::string viewBox =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 30 10\"><rect width=\"30\" height=\"10\"/></svg>";
  auto r = decodePicture(bytesOf(viewBox), PictureFormat::Unknown, 2);
  ASSERT_TRUE(r) << r.error;
  // There is no width or height attribute, so the size comes from the viewBox: 30 by 10, doubled
  // by the scale.
  EXPECT_EQ(r.texture->width, 60);
  EXPECT_EQ(r.texture->height, 20);
  EXPECT_FLOAT_EQ(r.rasterScale, 2);
}

TEST(SvgDecode, DeclaredSizeReadsUnitsAndViewBox) {
  struct Case {
    const char* svg;
    bool ok;
    float w, h;
  } cases[] = {
      {"<svg width=\"40\" height=\"20\">", true, 40, 20},
      {"<svg height='12px' width='30px'>", true, 30, 12},
      {"<svg width=\"1in\" height=\"72pt\">", true, 96, 96},
      {"<svg viewBox=\"0,0,64,32\">", true, 64, 32},
      {"<svg width=\"100%\" height=\"50%\">", false, 0, 0},
      {"<svg stroke-width=\"3\">", false, 0, 0},
      // What the rasteriser would read another way (and size as nothing, or otherwise) is no
      // size: a number after spaces, two <svg> elements, an attribute twice, a viewBox with
      // units or a space first, a tag that is no <svg> tag, a broken attribute list.
      {"<svg width=\"  10\" height=\"10\">", false, 0, 0},
      {"<svg width=\"inf\" height=\"10\">", false, 0, 0},
      {"<svg width=\"10\" height=\"10\"><svg width=\"9000\" height=\"9000\">", false, 0, 0},
      {"<!-- <svg width=\"1\" height=\"1\"> --><svg width=\"10\" height=\"10\">", true, 10, 10},
      {"<svg width=\"10\" width=\"20\" height=\"10\">", false, 0, 0},
      {"<svg viewBox=\"0 1 2in 2\">", false, 0, 0},
      {"<svg viewBox=\" 0 0 20 20\">", false, 0, 0},
      {"<svg viewBox=\"0 000\" width=\"10\" height=\"10\">", false, 0, 0},
      {"<svgF width=\"10\" height=\"10\">", false, 0, 0},
      {"<s <svg width=\"10\" height=\"10\">", false, 0, 0},
      {"<svg xmlns=\"a\"180\" width=\"10\" height=\"10\">", false, 0, 0},
      {"<html>", false, 0, 0},
  };
  for (auto& c : cases) {
    float w = 0, h = 0;
    EXPECT_EQ(svgDeclaredSize(bytesOf(c.svg), w, h), c.ok) << c.svg;
    if (c.ok) {
      EXPECT_FLOAT_EQ(w, c.w) << c.svg;
      EXPECT_FLOAT_EQ(h, c.h) << c.svg;
    }
  }
}

TEST(PictureFormat, ComesFromTheExtensionInAnyCase) {
  EXPECT_EQ(pictureFormatOf("a/b.PNG"), PictureFormat::Png);
  EXPECT_EQ(pictureFormatOf("x.jpeg"), PictureFormat::Jpg);
  EXPECT_EQ(pictureFormatOf("x.Jpg"), PictureFormat::Jpg);
  EXPECT_EQ(pictureFormatOf("x.svg"), PictureFormat::Svg);
  EXPECT_EQ(pictureFormatOf("x.wav"), PictureFormat::Unknown);
  // A name without a dot has no extension, even when the whole name spells one.
  EXPECT_EQ(pictureFormatOf("png"), PictureFormat::Unknown);
}

TEST_F(PictureFiles, SavedPngLoadsBackFromTheFile) {
  auto t = gradient(4, 3);
  fs::path file = dir / "12grey.png";
  IoResult w = savePng(*t, file);
  ASSERT_TRUE(w) << w.error;
  auto r = loadPicture(file);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.texture->pixels, t->pixels);
  // The texture is named after the file without its folder or extension.
  EXPECT_EQ(r.texture->name, "12grey");
}

TEST_F(PictureFiles, SavingOverAnExistingFileTruncatesIt) {
  fs::path file = dir / "a.png";
  // The old file is far larger than a 1x1 PNG. If saving only overwrote the beginning, the size
  // would stay at 100000 bytes.
  std::vector<uint8_t> big(100000, 7);
  ASSERT_TRUE(writeFileBytes(file, big));
  ASSERT_TRUE(savePng(*Texture::create(1, 1), file));
  EXPECT_LT(fs::file_size(file), 1000u);
  EXPECT_TRUE(loadPicture(file));
}

TEST_F(PictureFiles, WritingIntoAMissingFolderReportsFailure) {
  fs::path file = dir / "no such folder" / "x.png";
  IoResult w = savePng(*Texture::create(2, 2), file);
  EXPECT_FALSE(w);
  // The message has to contain the path, so that a user can tell which file could not be written.
  EXPECT_NE(w.error.find("no such folder"), std::string::npos) << w.error;
  EXPECT_FALSE(fs::exists(file));

  const uint8_t one[] = {1};
  EXPECT_FALSE(writeFileBytes(dir, one)) << "a folder is not a file";
}

TEST_F(PictureFiles, ReadingFailsForMissingFilesAndFolders) {
  // Starts with content so that the check below proves a failed read empties the buffer and leaves
  // no old bytes behind.
  std::vector<uint8_t> out{1, 2, 3};
  IoResult r = readFileBytes(dir / "missing.png", out);
  EXPECT_FALSE(r);
  EXPECT_TRUE(out.empty());
  // On Linux a folder can be opened for reading and only the read itself fails, so a successful
  // open is not proof of a file.
  EXPECT_FALSE(readFileBytes(dir, out));
  auto p = loadPicture(dir / "missing.png");
  EXPECT_FALSE(p);
  EXPECT_NE(p.error.find("missing.png"), std::string::npos);
}

TEST_F(PictureFiles, WriteAndReadBackBytesExactly) {
  std::vector<uint8_t> bytes;
  // 31 is odd, so the low byte runs through all 256 values, including zero and the line-end bytes
  // that a text-mode file could alter.
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<uint8_t>(i * 31));
  ASSERT_TRUE(writeFileBytes(dir / "b.bin", bytes));
  std::vector<uint8_t> back;
  ASSERT_TRUE(readFileBytes(dir / "b.bin", back));
  EXPECT_EQ(back, bytes);
  ASSERT_TRUE(writeFileBytes(dir / "empty.bin", {}));
  // back still holds the 200000 bytes read before, so reading an empty file must succeed and also
  // clear them.
  ASSERT_TRUE(readFileBytes(dir / "empty.bin", back));
  EXPECT_TRUE(back.empty());
}

}  // namespace
}  // namespace gh
