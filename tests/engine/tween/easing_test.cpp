// Easing curves: every curve at fixed sample points against reference values, the names, and
// the shape of the curves that overshoot or must not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/easing.h"

namespace gh {
namespace {

// Reference values at t = 0, 0.25, 0.5 and 1, worked out separately in double precision from
// the textbook forms of the curves (spring and punch from their own definitions; punch divided
// by the peak of sin(6 pi t) (1 - t)^2, found by a fine search).
struct Sample {
  const char* name;
  // Values at t = 0, 0.25, 0.5 and 1; the number in each name is t in hundredths.
  double at0, at25, at50, at100;
};
constexpr Sample kSamples[] = {
    {"linear", 0, 0.25, 0.5, 1},
    {"easeInQuad", 0, 0.0625, 0.25, 1},
    {"easeOutQuad", 0, 0.4375, 0.75, 1},
    {"easeInOutQuad", 0, 0.125, 0.5, 1},
    {"easeInCubic", 0, 0.015625, 0.125, 1},
    {"easeOutCubic", 0, 0.578125, 0.875, 1},
    {"easeInOutCubic", 0, 0.0625, 0.5, 1},
    {"easeInQuart", 0, 0.00390625, 0.0625, 1},
    {"easeOutQuart", 0, 0.68359375, 0.9375, 1},
    {"easeInOutQuart", 0, 0.03125, 0.5, 1},
    {"easeInQuint", 0, 0.0009765625, 0.03125, 1},
    {"easeOutQuint", 0, 0.762695312, 0.96875, 1},
    {"easeInOutQuint", 0, 0.015625, 0.5, 1},
    {"easeInSine", 0, 0.0761204675, 0.292893219, 1},
    {"easeOutSine", 0, 0.382683432, 0.707106781, 1},
    {"easeInOutSine", 0, 0.146446609, 0.5, 1},
    {"easeInExpo", 0, 0.00552427173, 0.03125, 1},
    {"easeOutExpo", 0, 0.823223305, 0.96875, 1},
    {"easeInOutExpo", 0, 0.015625, 0.5, 1},
    {"easeInCirc", 0, 0.0317541634, 0.133974596, 1},
    {"easeOutCirc", 0, 0.661437828, 0.866025404, 1},
    {"easeInOutCirc", 0, 0.0669872981, 0.5, 1},
    {"easeInBack", 0, -0.0641365625, -0.0876975, 1},
    {"easeOutBack", 0, 0.817409688, 1.0876975, 1},
    {"easeInOutBack", 0, -0.0996818437, 0.5, 1},
    {"easeInElastic", 0, -0.00552427173, -0.015625, 1},
    {"easeOutElastic", 0, 0.911611652, 1.015625, 1},
    {"easeInOutElastic", 0, 0.0119694444, 0.5, 1},
    {"easeInBounce", 0, 0.02734375, 0.234375, 1},
    {"easeOutBounce", 0, 0.47265625, 0.765625, 1},
    {"easeInOutBounce", 0, 0.1171875, 0.5, 1},
    {"spring", 0, 0.663336709, 1.0510158, 1},
    {"punch", 0, -0.664991221, 0, 0},
};

TEST(Easing, EveryCurveMatchesItsReferenceAtTheSamplePoints) {
  // Count follows the last curve and so equals their number. A curve added to the enum without a
  // row here stops the test at once.
  ASSERT_EQ(std::size(kSamples), static_cast<size_t>(EaseKind::Count)) << "a curve has no reference row";
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    EaseKind k{};
    // If the lookup failed, k would stay at its zero value and the row would be compared with the
    // wrong curve, so the test stops here.
    ASSERT_TRUE(findEase(s.name, k));
    // The curves are computed in float and the table in double; the tolerance covers that
    // difference and the rounding of the table.
    EXPECT_NEAR(ease(k, 0.0f), s.at0, 1e-5);
    EXPECT_NEAR(ease(k, 0.25f), s.at25, 1e-5);
    EXPECT_NEAR(ease(k, 0.5f), s.at50, 1e-5);
    EXPECT_NEAR(ease(k, 1.0f), s.at100, 1e-5);
  }
}

TEST(Easing, NamesRoundTripAndIgnoreCase) {
  // Walks the enum as numbers, which needs its values to run from 0 to Count without gaps.
  for (int i = 0; i < static_cast<int>(EaseKind::Count); ++i) {
    auto k = static_cast<EaseKind>(i);
    std::string upper = easeName(k);
    // toupper is undefined for negative values other than EOF, and plain char may be signed, hence
    // the step through unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EaseKind found{};
    ASSERT_TRUE(findEase(upper, found)) << upper;
    EXPECT_EQ(found, k) << upper;
  }
  EXPECT_EQ(easeByName("EASEOUTBACK"), EaseKind::OutBack);
  EXPECT_EQ(easeByName("Spring"), EaseKind::Spring);
}

TEST(Easing, UnknownNameFallsBackToLinearAndIsLoggedOnce) {
  std::vector<std::string> lines;
  setLogToStderr(false);
  int id = addLogListener([&](LogLevel, const std::string& s) { lines.push_back(s); });
  // This call and the next differ only in case and share one log line; the third call adds the
  // second line. What has been reported is remembered between calls, so these names should not be
  // asked for elsewhere in the same test program.
  EXPECT_EQ(easeByName("easeOutWobble"), EaseKind::Linear);
  EXPECT_EQ(easeByName("EaseOutWobble"), EaseKind::Linear);
  EXPECT_EQ(easeByName(""), EaseKind::Linear);
  // The listener refers to the local vector and must be gone before the function returns.
  removeLogListener(id);
  setLogToStderr(true);
  ASSERT_EQ(lines.size(), 2u) << "one line per unknown name, whatever its case";
  // The line quotes the name as first written, not in a lowered form.
  EXPECT_NE(lines[0].find("easeOutWobble"), std::string::npos);
}

// Largest and smallest value over a fine sweep of t.
std::pair<float, float> range(EaseKind k) {
  // Both start far outside what a curve returns, so the first sample replaces them.
  float hi = -1e9f, lo = 1e9f;
  // Takes 20001 samples, 0.00005 apart, with both ends included, so that a narrow peak is hardly
  // cut.
  for (int i = 0; i <= 20000; ++i) {
    float v = ease(k, static_cast<float>(i) / 20000.0f);
    hi = std::max(hi, v);
    lo = std::min(lo, v);
  }
  return {lo, hi};
}

TEST(Easing, OvershootingCurvesGoPastTheirEndsByTheirKnownAmounts) {
  // The plain 0 and 1 are the curve's own ends, for a side on which it does not overshoot. The
  // in-out curves mirror around 0.5: InOutBack goes 0.1001514 below 0 and as far above 1.
  struct Case { EaseKind k; double lo, hi; } cases[] = {
      {EaseKind::InBack, -0.1000041, 1},        {EaseKind::OutBack, 0, 1.1000041},
      {EaseKind::InOutBack, -0.1001514, 1.1001514},
      {EaseKind::InElastic, -0.3730980, 1},     {EaseKind::OutElastic, 0, 1.3730980},
      {EaseKind::InOutElastic, -0.1183479, 1.1183479},
      {EaseKind::Spring, 0, 1.0842135},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(easeName(c.k));
    auto [lo, hi] = range(c.k);
    // Wider than at the fixed points, because the sweep may step just past the true extreme.
    EXPECT_NEAR(lo, c.lo, 2e-4);
    EXPECT_NEAR(hi, c.hi, 2e-4);
  }
}

TEST(Easing, BouncesStayWithinZeroAndOne) {
  for (EaseKind k : {EaseKind::InBounce, EaseKind::OutBounce, EaseKind::InOutBounce}) {
    auto [lo, hi] = range(k);
    EXPECT_GE(lo, 0.0f) << easeName(k);
    // A little room for float rounding at the top; the lower bound is exact.
    EXPECT_LE(hi, 1.0f + 1e-6f) << easeName(k);
  }
}

TEST(Easing, PunchSwingsBothWaysByTheWholeAmountAndComesBack) {
  auto [lo, hi] = range(EaseKind::Punch);
  // Punch is divided by its own peak, so its largest swing is 1 and the tweened amount is reached
  // in full.
  EXPECT_NEAR(hi, 1.0f, 1e-3f);
  // The first swing back is already about -0.665 at t = 0.25.
  EXPECT_LT(lo, -0.5f);
  EXPECT_NEAR(ease(EaseKind::Punch, 1.0f), 0.0f, 1e-6f);
  // The swings shrink: the last one is far smaller than the first.
  EXPECT_LT(std::abs(ease(EaseKind::Punch, 0.92f)), 0.05f);
}

TEST(Easing, TimeOutsideZeroToOneIsClamped) {
  for (int i = 0; i < static_cast<int>(EaseKind::Count); ++i) {
    auto k = static_cast<EaseKind>(i);
    // Compared with the curve's own ends and not with 0 and 1, so the check holds for punch too,
    // which ends at 0.
    EXPECT_FLOAT_EQ(ease(k, -0.5f), ease(k, 0.0f)) << easeName(k);
    EXPECT_FLOAT_EQ(ease(k, 1.5f), ease(k, 1.0f)) << easeName(k);
  }
}

}  // namespace
}  // namespace gh
