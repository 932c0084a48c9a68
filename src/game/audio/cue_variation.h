#pragma once
// CueVariation: how one play of a cue differs from the last, so repeats do not sound like a
// machine gun: a pitch within ±1 semitone and a gain within ±1.5 dB of -1.5 dB. It keeps its own random
// sequence (the battle's seeded one is for the game's outcome, which sound must never shift),
// and a play's pitch always lands at least a sixth of a semitone from the previous play's.

#include <cstdint>

namespace game {

class CueVariation {
 public:
  static constexpr float kSemitones = 1.0f;
  static constexpr float kGainDb = 1.5f;
  static constexpr float kMinStepSemitones = 1.0f / 6;

  struct Play {
    float pitch = 1;   // playback rate
    float gain = 1;    // linear, 0.5 .. 1
    float semitones = 0;
  };

  explicit CueVariation(std::uint32_t seed = 0x5EED1u) : state_(seed ? seed : 1) {}

  /// The next play of a cue whose previous play was at `lastSemitones`.
  Play Next(float lastSemitones);

 private:
  float Uniform();  // -1 .. 1
  std::uint32_t state_;
};

}  // namespace game
