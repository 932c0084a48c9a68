/*
 * Keeps one shared state of four words that Seed fills and Next advances. Value and both Range
 * forms draw through Next, so the order of calls decides what each gets.
 */
#include "engine/core/random.h"

namespace eng {
namespace {

std::uint64_t g_state[4];

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Seeds during static initialisation, so a run that never calls Seed repeats too.
struct AutoSeed {
  AutoSeed() { Random::Seed(0x5eed); }
} g_autoSeed;

}  // namespace

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances seed by reference, so the four words differ and cannot all be zero, a state
  // Next could never leave.
  for (auto& s : g_state) s = SplitMix(seed);
}

std::uint64_t Random::Next() {
  const std::uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
  const std::uint64_t t = g_state[1] << 17;
  g_state[2] ^= g_state[0];
  g_state[3] ^= g_state[1];
  g_state[1] ^= g_state[2];
  g_state[0] ^= g_state[3];
  g_state[2] ^= t;
  g_state[3] = Rotl(g_state[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-shift: unbiased enough for spans this small (bias < 2^-32).
  const std::uint64_t draw = (Next() >> 32) * span >> 32;
  // For Range(3, 7) span is 4; high bits of 0x80000000 give draw 2, so 5.
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace eng
