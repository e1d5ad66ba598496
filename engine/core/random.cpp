// xoshiro128** seeded through splitmix64.
#include "engine/core/random.h"

namespace gh {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
inline uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::setSeed(uint64_t seed) {
  uint64_t x = seed;
  // Both outputs come from different x values through a one-to-one mix, so they differ and the
  // state is never all zero, where next() would return 0 forever.
  uint64_t a = splitmix(x), b = splitmix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::next() {
  uint32_t result = rotl(s_[1] * 5, 7) * 9;
  // Saved before s_[1] changes below.
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int Random::range(int a, int b) {
  // Returns without drawing, so an empty range does not advance the sequence.
  if (b <= a) return a;
  // Widened first because b - a can overflow int. For range(3, 7) span is 4; a draw of 0x80000000
  // gives r = 2, hence 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Multiply-shift keeps the draw free of the modulo's bias for small spans.
  uint64_t r = (static_cast<uint64_t>(next()) * span) >> 32;
  return static_cast<int>(a + static_cast<int64_t>(r));
}

// Dropping 8 bits leaves an integer that a float holds exactly.
float Random::range(float a, float b) {
  // 24 random bits over [0, 2^24 - 1] mapped onto [0, 1] inclusive.
  float t = static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
  return a + (b - a) * t;
}

}  // namespace gh
