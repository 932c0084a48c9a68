#include "game/audio/cue_variation.h"

#include <cmath>

namespace game {

float CueVariation::Uniform() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
}

CueVariation::Play CueVariation::Next(float lastSemitones) {
  Play p;
  p.semitones = kSemitones * Uniform();
  if (std::abs(p.semitones - lastSemitones) < kMinStepSemitones) {
    // Too near the last: step away from it, towards the side with more room.
    p.semitones = lastSemitones + (lastSemitones > 0 ? -1.0f : 1.0f) * kMinStepSemitones * 2;
  }
  p.pitch = std::pow(2.0f, p.semitones / 12.0f);
  // Voices cannot go above their full volume, so the ±1.5 dB swing sits under it.
  p.gain = std::pow(10.0f, kGainDb * (Uniform() - 1.0f) / 20.0f);
  return p;
}

}  // namespace game
