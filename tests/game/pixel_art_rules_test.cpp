// The colour-by-number arithmetic on small tables: rounding to one decimal with halves to
// even, the palette's numbers, the pattern tile's shifting column, caption contrast and the
// grid's lines.
#include <gtest/gtest.h>

#include "game/pixelart/grid.h"
#include "game/pixelart/pixel_rules.h"

namespace gh::game::test {
namespace {

using namespace gh::game::pixelart;

TEST(PixelArtRules, ChannelsRoundToOneDecimalWithHalvesToEven) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {
      {0.25f, 0.2f},   // an exact half goes to the even tenth
      {0.75f, 0.8f},
      {0.125f, 0.1f},  // 1.25 tenths
      {0.45f, 0.4f},   // stored a hair below 0.45
      {0.35f, 0.3f},   // stored a hair below 0.35
      {0.05f, 0.1f},   // stored a hair above 0.05
      {0.5f, 0.5f},
      {0.0f, 0.0f},
      {1.0f, 1.0f},
      {0.96f, 1.0f},
      {0.04f, 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(roundToTenth(c.in), c.out) << c.in;
}

TEST(PixelArtRules, ColoursEqualAfterRoundingShareANumberInOrderFirstMetFromTheBottomRow) {
  Texture t(3, 2);
  // Bottom row (y 0): red, near-red (rounds to the same), transparent; top row: blue, red,
  // a half-transparent green that still counts (alpha 128).
  t.setPixel32(0, 0, {255, 0, 0, 255});
  t.setPixel32(1, 0, {250, 10, 5, 255});
  t.setPixel32(2, 0, {0, 255, 0, 127});
  t.setPixel32(0, 1, {0, 0, 255, 255});
  t.setPixel32(1, 1, {255, 0, 0, 255});
  t.setPixel32(2, 1, {0, 255, 0, 128});
  Numbering n = numberPicture(t);
  ASSERT_EQ(n.palette.size(), 3u);
  EXPECT_EQ(n.palette[0], Vec3(1, 0, 0));
  EXPECT_EQ(n.palette[1], Vec3(0, 0, 1));
  EXPECT_EQ(n.palette[2], Vec3(0, 1, 0));
  EXPECT_EQ(n.numbers, (std::vector<int>{0, 0, -1, 1, 0, 2}));
  PaletteIndex index(n.palette);
  EXPECT_EQ(index.find(roundedRgb(toColor({251, 3, 2, 255}))), 0);
  EXPECT_EQ(index.find(Vec3(0.5f, 0.5f, 0.5f)), -1);
}

TEST(PixelArtRules, TheTilesColumnRunsOnAcrossRows) {
  // A 4 x 4 tile whose pixel is column + 10 * row, on a 10 x 3 picture.
  std::vector<Color32> tile(16);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) tile[static_cast<size_t>(c + r * 4)] = {static_cast<uint8_t>(c + 10 * r), 0, 0, 255};
  std::vector<Color32> out;
  tilePattern(tile, 4, 4, out, 10, 3);
  ASSERT_EQ(out.size(), 30u);
  const int rowStarts[] = {0, 2, 0};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 10; ++c)
      EXPECT_EQ(out[static_cast<size_t>(c + r * 10)].r, (rowStarts[r] + c) % 4 + 10 * r) << "row " << r << " column " << c;
}

TEST(PixelArtRules, CaptionsAreDarkOnLightColoursAndLightOnDarkOnes) {
  struct Case {
    Vec3 rgb;
    bool dark;
  };
  const Case cases[] = {
      {{1, 1, 1}, true}, {{0, 0, 0}, false}, {{1, 1, 0}, true}, {{0, 0, 1}, false}, {{0.5f, 0.5f, 0.5f}, false}, {{0.6f, 0.6f, 0.6f}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(wantsDarkText(c.rgb), c.dark) << c.rgb.x << " " << c.rgb.y << " " << c.rgb.z;
}

TEST(PixelArtRules, AGridOfSideTenHasTenLinesEachWayAndNoneAtItsFarEdge) {
  struct Case {
    int side, cell;
    std::vector<float> at;
  };
  const Case cases[] = {{10, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {10, 3, {0, 3, 6}}, {4, 5, {}}};
  for (const Case& c : cases) {
    std::vector<Vec3> pts = GridMesh::gridPoints(c.side, c.cell);
    ASSERT_EQ(pts.size(), c.at.size() * 4) << c.side << "/" << c.cell;
    for (size_t k = 0; k < c.at.size(); ++k) {
      // A line along z at x = k c, then one along x at z = k c, both the grid's length.
      EXPECT_EQ(pts[4 * k], Vec3(c.at[k], 0, 0));
      EXPECT_EQ(pts[4 * k + 1], Vec3(c.at[k], 0, static_cast<float>(c.side)));
      EXPECT_EQ(pts[4 * k + 2], Vec3(0, 0, c.at[k]));
      EXPECT_EQ(pts[4 * k + 3], Vec3(static_cast<float>(c.side), 0, c.at[k]));
    }
  }
}

}  // namespace
}  // namespace gh::game::test
