// The one seeded random source. The draw rules: a whole-number draw between a and b yields
// a, a+1, ..., b-1 (never b, unless a == b); a fractional draw yields any value in [a, b],
// both ends included. The generator is our own (xoshiro128**), so a seed replays the same
// draws on every platform and standard library.
#pragma once
#include <cstdint>

namespace gh {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);
  /// Whole number in [a, b); a when b <= a.
  int range(int a, int b);
  /// Fraction in [a, b].
  float range(float a, float b);
  /// Fraction in [0, 1].
  float value() { return range(0.0f, 1.0f); }
  uint32_t next();

 private:
  uint32_t s_[4];
};

}  // namespace gh
