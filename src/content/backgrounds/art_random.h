#pragma once
// A private random source for procedural art (splitmix64). Backgrounds and weathers draw from
// their own seeded sequence, never from eng::Random: they look the same every time, and building
// them does not shift the game's seeded draws (spawns, drops) of a repeatable headless run.

#include <cstdint>

namespace content {

class ArtRandom {
 public:
  explicit ArtRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  /// Float in [0, 1).
  float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }
  /// Float in [min, max).
  float Range(float min, float max) { return min + (max - min) * Value(); }
  /// Integer in [min, max): the upper bound excluded, as everywhere in the game.
  int Range(int min, int max) {
    if (max <= min) return min;
    return min + static_cast<int>(Next() % static_cast<std::uint64_t>(max - min));
  }
  bool Chance(float p) { return Value() < p; }

  /// A stable hash of an integer, for per-slot decisions made at draw time (lightning).
  static std::uint64_t Hash(std::uint64_t x) {
    ArtRandom r(x * 0x2545f4914f6cdd1dull + 0x1234567ull);
    return r.Next();
  }
  static float HashValue(std::uint64_t x) { return static_cast<float>(Hash(x) >> 40) / static_cast<float>(1u << 24); }

 private:
  std::uint64_t state_;
};

}  // namespace content
