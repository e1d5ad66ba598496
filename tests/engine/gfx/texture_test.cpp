// Texture pixel access: bottom-up addressing, bounds, whole-array get/set, copies, and the
// changed regions a backend uploads.
#include <gtest/gtest.h>

#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"

namespace gh {
namespace {

TEST(Texture, PixelsAreStoredBottomRowFirst) {
  auto t = Texture::create(3, 2);
  t->setPixel32(2, 1, {1, 2, 3, 4});  // top-right
  t->setPixel32(0, 0, {5, 6, 7, 8});  // bottom-left
  EXPECT_EQ(t->pixels[0], (Color32{5, 6, 7, 8}));
  EXPECT_EQ(t->pixels[1 * 3 + 2], (Color32{1, 2, 3, 4}));
}

TEST(Texture, OutOfRangeReadsAreClearAndWritesIgnored) {
  auto t = Texture::create(2, 2, {9, 9, 9, 9});
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
    EXPECT_EQ(t->getPixel32(x, y), (Color32{})) << x << "," << y;
    t->setPixel32(x, y, {1, 1, 1, 1});
  }
  for (auto p : t->pixels) EXPECT_EQ(p, (Color32{9, 9, 9, 9}));
}

TEST(Texture, SetPixelsRefusesAListOfTheWrongLength) {
  auto t = Texture::create(2, 2, {7, 7, 7, 7});
  EXPECT_FALSE(t->setPixels32(std::vector<Color32>(3)));
  EXPECT_FALSE(t->setPixels(std::vector<Color>(5)));
  for (auto p : t->pixels) EXPECT_EQ(p, (Color32{7, 7, 7, 7}));

  std::vector<Color32> four{{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}};
  ASSERT_TRUE(t->setPixels32(four));
  EXPECT_EQ(t->getPixels32(), four);
  EXPECT_EQ(t->getPixel32(1, 1), (Color32{4, 0, 0, 255}));
}

TEST(Texture, FloatColoursRoundToTheNearestByte) {
  auto t = Texture::create(1, 1);
  t->setPixel(0, 0, Color(0.5f, 1.2f, -0.1f, 0.25f));
  EXPECT_EQ(t->getPixel32(0, 0), (Color32{128, 255, 0, 64}));
}

TEST(Texture, CopyIsIndependentAndStartsAtVersionOne) {
  auto t = Texture::create(2, 1, {1, 1, 1, 1});
  t->apply();
  t->apply();
  auto c = t->copy();
  c->setPixel32(0, 0, {2, 2, 2, 2});
  EXPECT_EQ(t->getPixel32(0, 0), (Color32{1, 1, 1, 1}));
  EXPECT_EQ(c->version, 1u);
  EXPECT_EQ(t->version, 3u);
}

// What a backend that uploaded version v must upload again: only the regions applied since,
// united; the whole picture after a whole change or when it fell too far behind.
TEST(Texture, ChangedSinceUnitesRegionsAndFallsBackToTheWholePicture) {
  auto t = Texture::create(64, 32);
  uint64_t uploaded = t->version;
  PixelRect r;
  EXPECT_TRUE(t->changedSince(uploaded, r));
  EXPECT_TRUE(r.empty());

  t->applyRegion({10, 4, 5, 6});
  t->applyRegion({30, 2, 2, 2});
  ASSERT_TRUE(t->changedSince(uploaded, r));
  EXPECT_EQ(r, (PixelRect{10, 2, 22, 8}));
  ASSERT_TRUE(t->changedSince(t->version - 1, r));  // a backend that kept up
  EXPECT_EQ(r, (PixelRect{30, 2, 2, 2}));

  // Clipped at the edges; a region wholly outside changes nothing.
  uint64_t before = t->version;
  t->applyRegion({60, -3, 10, 5});
  ASSERT_TRUE(t->changedSince(before, r));
  EXPECT_EQ(r, (PixelRect{60, 0, 4, 2}));
  before = t->version;
  t->applyRegion({100, 100, 4, 4});
  EXPECT_EQ(t->version, before);

  t->apply();
  EXPECT_FALSE(t->changedSince(uploaded, r));
  uploaded = t->version;
  for (int i = 0; i < 20; ++i) t->applyRegion({i, 0, 1, 1});
  EXPECT_FALSE(t->changedSince(uploaded, r)) << "twenty regions later the history is gone";
  ASSERT_TRUE(t->changedSince(t->version - 3, r));
  EXPECT_EQ(r, (PixelRect{17, 0, 3, 1}));
}

TEST(Texture, RegionCopyRunsTopDownAndRepeatsTexels) {
  auto t = Texture::create(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) t->setPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
  std::vector<Color32> out;
  copyRegionTopDown(*t, {1, 0, 2, 2}, out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], (Color32{1, 1, 0, 255}));  // the region's top-left first
  EXPECT_EQ(out[1], (Color32{2, 1, 0, 255}));
  EXPECT_EQ(out[2], (Color32{1, 0, 0, 255}));
  copyRegionTopDown(*t, {3, 2, 1, 1}, out, 2);
  EXPECT_EQ(out, (std::vector<Color32>(4, Color32{3, 2, 0, 255})));
}

TEST(Texture, ShrinkingKeepsTheShapeAndAveragesEachBlock) {
  struct Case {
    int w, h, maxSide, wantW, wantH;
  } cases[] = {
      {1920, 1080, 256, 256, 144},  // a full-screen backdrop
      {100, 400, 50, 13, 50},       // tall: the height is the side that fits
      {3000, 2, 100, 100, 1},       // a thin strip keeps one row
      {40, 30, 64, 40, 30},         // already small: a copy of the same size
  };
  for (const Case& c : cases) {
    auto t = Texture::create(c.w, c.h, {10, 200, 30, 255});
    auto s = shrunkToFit(*t, c.maxSide);
    EXPECT_EQ(s->width, c.wantW) << c.w << "x" << c.h;
    EXPECT_EQ(s->height, c.wantH) << c.w << "x" << c.h;
    EXPECT_NE(s, t);
    EXPECT_EQ(s->getPixel32(s->width - 1, s->height - 1), (Color32{10, 200, 30, 255})) << "a flat colour stays flat";
  }

  // 4 x 2 halved: each new pixel is a 2 x 2 block. A half-clear block keeps its colour (clear
  // pixels add no black) at half the alpha.
  auto t = Texture::create(4, 2);
  for (int y = 0; y < 2; ++y) {
    t->setPixel32(0, y, {200, 0, 0, 255});
    t->setPixel32(1, y, {100, 0, 0, 255});
    t->setPixel32(2, y, {0, 0, 80, 255});
  }
  auto s = shrunkToFit(*t, 2);
  ASSERT_EQ(s->width, 2);
  ASSERT_EQ(s->height, 1);
  EXPECT_EQ(s->getPixel32(0, 0), (Color32{150, 0, 0, 255}));
  EXPECT_EQ(s->getPixel32(1, 0), (Color32{0, 0, 80, 128}));
  EXPECT_EQ(t->getPixel32(3, 0), (Color32{})) << "the picture itself is left as it was";
}

TEST(Sprite, WorldSizeFollowsPixelsPerUnit) {
  auto s = Sprite::fromTexture(Texture::create(300, 50), 2 * kSourcePixelsPerUnit);
  EXPECT_FLOAT_EQ(s->worldSize().x, 1.5f);
  EXPECT_FLOAT_EQ(s->worldSize().y, 0.25f);
}

TEST(Sprite, NameIsTheLastSegmentOfItsPath) {
  auto tex = Texture::create(1, 1);
  EXPECT_EQ(Sprite::fromTexture(tex, 100, {0.5f, 0.5f}, "Castle/Castle/7")->name(), "7");
  EXPECT_EQ(Sprite::fromTexture(tex, 100, {0.5f, 0.5f}, "Pattern")->name(), "Pattern");
  EXPECT_EQ(Sprite::fromTexture(tex)->name(), "");
}

}  // namespace
}  // namespace gh
