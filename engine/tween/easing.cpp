// The easing curves and their names. Each curve is a plain function of t in [0, 1]; the table
// is indexed by EaseKind so the per-frame cost of a tween's ease is one indirect call.
#include "engine/tween/easing.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/text.h"

namespace gh {
namespace {

float clampT(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

float linear(float t) { return clampT(t); }

// Powers: "in" is t^n, "out" mirrors it, "in-out" joins a half of each at t = 0.5.
template <int N>
float powIn(float t) {
  t = clampT(t);
  float r = 1;
  for (int i = 0; i < N; ++i) r *= t;
  return r;
}
template <int N>
float powOut(float t) {
  return 1 - powIn<N>(1 - clampT(t));
}
template <int N>
float powInOut(float t) {
  t = clampT(t);
  return t < 0.5f ? 0.5f * powIn<N>(2 * t) : 1 - 0.5f * powIn<N>(2 - 2 * t);
}

float inSine(float t) { return 1 - std::cos(clampT(t) * kPi * 0.5f); }
float outSine(float t) { return std::sin(clampT(t) * kPi * 0.5f); }
float inOutSine(float t) { return 0.5f * (1 - std::cos(clampT(t) * kPi)); }

// Exponential curves reach their ends exactly (2^-10 is not 0 on its own).
float inExpo(float t) {
  t = clampT(t);
  return t <= 0 ? 0 : std::exp2(10 * t - 10);
}
float outExpo(float t) {
  t = clampT(t);
  return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
}
float inOutExpo(float t) {
  t = clampT(t);
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? 0.5f * std::exp2(20 * t - 10) : 1 - 0.5f * std::exp2(10 - 20 * t);
}

float inCirc(float t) {
  t = clampT(t);
  return 1 - std::sqrt(1 - t * t);
}
float outCirc(float t) {
  t = clampT(t) - 1;
  return std::sqrt(1 - t * t);
}
float inOutCirc(float t) {
  t = clampT(t);
  float u = t < 0.5f ? 2 * t : 2 - 2 * t;
  float half = 0.5f * (1 - std::sqrt(1 - u * u));
  return t < 0.5f ? half : 1 - half;
}

// Back: a cubic that first pulls back by about 10 % (the classic overshoot constant).
constexpr float kBack = 1.70158f;
float inBack(float t) {
  t = clampT(t);
  return t * t * ((kBack + 1) * t - kBack);
}
float outBack(float t) { return 1 - inBack(1 - clampT(t)); }
float inOutBack(float t) {
  // The in-out variant uses a stronger constant so each half overshoots like the single curve.
  constexpr float s = kBack * 1.525f;
  t = clampT(t);
  float u = t < 0.5f ? 2 * t : 2 - 2 * t;
  float half = 0.5f * u * u * ((s + 1) * u - s);
  return t < 0.5f ? half : 1 - half;
}

// Elastic: a sine under an exponential envelope; period 0.3 of the duration (0.45 for the
// in-out curve, spread over both halves), amplitude 1.
float outElastic(float t) {
  t = clampT(t);
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float p = 0.3f;
  return std::exp2(-10 * t) * std::sin((t - p / 4) * (2 * kPi / p)) + 1;
}
float inElastic(float t) { return 1 - outElastic(1 - clampT(t)); }
float inOutElastic(float t) {
  t = clampT(t);
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float p = 0.45f;
  float u = 2 * t - 1;  // -1..1 around the middle
  float wave = std::sin((u - p / 4) * (2 * kPi / p));
  return u < 0 ? -0.5f * std::exp2(10 * u) * wave : 0.5f * std::exp2(-10 * u) * wave + 1;
}

// Bounce: four parabolic arcs of falling height that meet the top at 1.
float outBounce(float t) {
  t = clampT(t);
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}
float inBounce(float t) { return 1 - outBounce(1 - clampT(t)); }
float inOutBounce(float t) {
  t = clampT(t);
  return t < 0.5f ? 0.5f * (1 - outBounce(1 - 2 * t)) : 0.5f * (1 + outBounce(2 * t - 1));
}

// Spring: a sine whose frequency rises with time, damped towards the end, on top of a linear
// ramp, and scaled so it overshoots early and settles on exactly 1.
float spring(float t) {
  t = clampT(t);
  float u = 1 - t;
  return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1 + 1.2f * u);
}

// Punch: three swings around the start, shrinking to nothing at the end. The damped sine
// sin(6 pi t) (1 - t)^2 peaks at 0.84588 (near t = 0.08); dividing by that peak makes the first
// swing reach the tween's whole amount.
float punch(float t) {
  t = clampT(t);
  constexpr float kPeak = 0.84587583f;
  float u = 1 - t;
  return std::sin(6 * kPi * t) * u * u / kPeak;
}

constexpr EaseFn kCurves[] = {
    linear,
    powIn<2>, powOut<2>, powInOut<2>,
    powIn<3>, powOut<3>, powInOut<3>,
    powIn<4>, powOut<4>, powInOut<4>,
    powIn<5>, powOut<5>, powInOut<5>,
    inSine, outSine, inOutSine,
    inExpo, outExpo, inOutExpo,
    inCirc, outCirc, inOutCirc,
    inBack, outBack, inOutBack,
    inElastic, outElastic, inOutElastic,
    inBounce, outBounce, inOutBounce,
    spring,
    punch,
};
static_assert(sizeof(kCurves) / sizeof(kCurves[0]) == static_cast<size_t>(EaseKind::Count));

constexpr const char* kNames[] = {
    "linear",
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInQuart", "easeOutQuart", "easeInOutQuart",
    "easeInQuint", "easeOutQuint", "easeInOutQuint",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInCirc", "easeOutCirc", "easeInOutCirc",
    "easeInBack", "easeOutBack", "easeInOutBack",
    "easeInElastic", "easeOutElastic", "easeInOutElastic",
    "easeInBounce", "easeOutBounce", "easeInOutBounce",
    "spring",
    "punch",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(EaseKind::Count));

}  // namespace

namespace detail {
const EaseFn* const kEaseTable = kCurves;
}

EaseFn easeFunction(EaseKind kind) {
  auto i = static_cast<size_t>(kind);
  return i < static_cast<size_t>(EaseKind::Count) ? kCurves[i] : linear;
}

const char* easeName(EaseKind kind) {
  auto i = static_cast<size_t>(kind);
  return i < static_cast<size_t>(EaseKind::Count) ? kNames[i] : "linear";
}

bool findEase(std::string_view name, EaseKind& out) {
  for (size_t i = 0; i < static_cast<size_t>(EaseKind::Count); ++i)
    if (equalsIgnoreCase(name, kNames[i])) {
      out = static_cast<EaseKind>(i);
      return true;
    }
  return false;
}

EaseKind easeByName(std::string_view name) {
  EaseKind k = EaseKind::Linear;
  if (findEase(name, k)) return k;
  logOnce("tween-ease:" + toLower(name), LogLevel::Warning,
          "tween: unknown ease type \"" + std::string(name) + "\"; linear is used");
  return EaseKind::Linear;
}

}  // namespace gh
