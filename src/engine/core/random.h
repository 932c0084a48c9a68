#pragma once
// The engine's one seedable random source (xoshiro256**), identical on every platform, so a
// headless run with a seed is repeatable.

#include <cstdint>

namespace eng {

class Random {
 public:
  /// Restarts the sequence; the same seed gives the same draws.
  static void Seed(std::uint64_t seed);
  /// Integer in [min, max): the upper bound is excluded. Returns min when max <= min.
  static int Range(int min, int max);
  /// Float in [min, max]: both ends included.
  static float Range(float min, float max);
  /// Float in [0, 1].
  static float Value();
  /// Raw 64 bits.
  static std::uint64_t Next();
};

}  // namespace eng
