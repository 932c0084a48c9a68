#pragma once
// The sound workshop's tools: oscillators, noise, filters, envelopes and buffer finishing, all at
// 44100 Hz. The cues and the music loops are built from these and nothing else.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace content::dsp {

inline constexpr float kRate = 44100.0f;
inline constexpr float kPi = 3.14159265358979f;

/// Seconds to a count of samples.
inline std::size_t Frames(float seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }
inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
inline float GainToDb(float gain) { return gain > 0 ? 20.0f * std::log10(gain) : -200.0f; }
/// MIDI note number (69 = A4 = 440 Hz) to Hz.
inline float NoteHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

/// White noise in [-1, 1], repeatable from its seed: sounds never touch the game's random sequence.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
  }

 private:
  std::uint32_t state_;
};

/// A phase accumulator with band-limited (polyBLEP) saw and square, a sine and a triangle. Each
/// call returns the current value and advances by one sample at `hz`.
class Oscillator {
 public:
  explicit Oscillator(float phase = 0) : phase_(phase) {}
  float Sine(float hz) {
    const float v = std::sin(2.0f * kPi * static_cast<float>(phase_));
    Advance(hz);
    return v;
  }
  float Triangle(float hz) {
    const float v = 4.0f * std::abs(static_cast<float>(phase_) - 0.5f) - 1.0f;
    Advance(hz);
    return v;
  }
  float Saw(float hz) {
    const double dt = Step(hz);
    const float v = static_cast<float>(2.0 * phase_ - 1.0) - PolyBlep(phase_, dt);
    Advance(hz);
    return v;
  }
  /// `width` is the high part of the cycle, 0..1.
  float Square(float hz, float width = 0.5f) {
    const double dt = Step(hz);
    double shifted = phase_ + 1.0 - width;
    if (shifted >= 1.0) shifted -= 1.0;
    float v = phase_ < width ? 1.0f : -1.0f;
    v += PolyBlep(phase_, dt) - PolyBlep(shifted, dt);
    Advance(hz);
    return v;
  }
  double phase() const { return phase_; }

 private:
  static double Step(float hz) {
    const double dt = static_cast<double>(hz) / kRate;
    return dt > 1e-6 ? dt : 1e-6;
  }
  // Smooths the jump of a saw or square where its phase wraps.
  static float PolyBlep(double t, double dt) {
    if (t < dt) {
      t /= dt;
      return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
  }
  void Advance(float hz) {
    phase_ += static_cast<double>(hz) / kRate;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
  }
  double phase_;
};

/// First-order low-pass (and the high-pass that is its complement), cutoff in Hz.
class OnePole {
 public:
  float Lowpass(float x, float hz) {
    const float a = 1.0f - std::exp(-2.0f * kPi * hz / kRate);
    y_ += a * (x - y_);
    return y_;
  }
  float Highpass(float x, float hz) { return x - Lowpass(x, hz); }

 private:
  float y_ = 0;
};

/// State-variable filter (trapezoidal, stable while its cutoff moves). Set, then Process per sample.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  /// Cutoff in Hz (kept inside 10 Hz .. 0.45 x the rate), resonance `q` (0.707 = no peak).
  void Set(float hz, float q);
  Out Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
  }
  float Low(float x) { return Process(x).low; }
  /// Band-pass with a peak gain of 1 at the centre.
  float Band(float x) { return Process(x).band * k_; }
  float High(float x) { return Process(x).high; }

 private:
  float ic1_ = 0, ic2_ = 0;
  float k_ = 1.414f, a1_ = 1, a2_ = 0, a3_ = 0;
};

/// Plucked string (Karplus-Strong): a noise burst circulating in a damped delay line.
class Pluck {
 public:
  /// `decay` is the seconds to fall by 60 dB.
  Pluck(float hz, float decay, std::uint32_t seed);
  float Next();

 private:
  std::vector<float> line_;
  std::size_t pos_ = 0;
  float feedback_;
};

// --- Envelopes (t in seconds since the start) ------------------------------------------------
/// Rises from 0 to 1 over `attack` along a quarter sine, then stays.
inline float Attack(float t, float attack) {
  if (t <= 0) return 0;
  if (t >= attack) return 1;
  return std::sin(0.5f * kPi * t / attack);
}
/// Exponential fall with time constant `tau` (to 37 % after tau).
inline float Decay(float t, float tau) { return t <= 0 ? 1.0f : std::exp(-t / tau); }
/// A struck sound: a short attack, then an exponential fall.
inline float Perc(float t, float attack, float tau) { return Attack(t, attack) * Decay(t - attack, tau); }
/// Falls from 1 to 0 over the last `release` seconds before `end`.
inline float Release(float t, float end, float release) {
  if (t >= end) return 0;
  if (t <= end - release) return 1;
  return std::sin(0.5f * kPi * (end - t) / release);
}
/// A tail that the ear hears as the sound dying away, not being cut: 1 until the tail begins,
/// then a fall of kTailDbPerSecond that, with the layer's own decay (`ownDbAtEnd`, how far it has
/// fallen by `end`), brings it to -60 dB at `end`. The tail is at least `atLeast` seconds long.
inline constexpr float kTailDbPerSecond = 150.0f;
inline float Tail(float t, float end, float ownDbAtEnd, float atLeast = 0) {
  float length = (60.0f + ownDbAtEnd) / kTailDbPerSecond;
  length = length < atLeast ? atLeast : (length > end ? end : length);
  if (t >= end) return 0;
  const float into = t - (end - length);
  if (into <= 0) return 1;
  const float fall = length > 0 ? (60.0f + ownDbAtEnd) / length : kTailDbPerSecond;
  return std::pow(10.0f, -fall * into / 20.0f);
}
/// dB an exponential decay of time constant `tau` has fallen after `t` seconds (negative).
inline float DecayDb(float t, float tau) { return tau > 0 ? -8.6859f * t / tau : 0.0f; }
/// From `a` to `b` on a straight line, u in 0..1.
inline float Lerp(float a, float b, float u) { return a + (b - a) * u; }
/// From `a` to `b` on an exponential curve (even steps in pitch), u in 0..1.
inline float ExpLerp(float a, float b, float u) { return a * std::pow(b / a, u); }
/// A hump that rises from 0 at u = 0 to 1 at u = `peak`, then dies away evenly in dB to -40 dB at
/// u = 1 (a cosine fall to 0 sounds chopped at the end).
float Hump(float u, float peak);

// --- Finishing ---------------------------------------------------------------------------------
/// Largest absolute sample.
float Peak(std::span<const float> samples);
/// Scales so that the peak sits at `peakDb` dBFS.
void Normalize(std::span<float> samples, float peakDb);
/// Removes the mean of each channel.
void RemoveDc(std::span<float> samples, int channels);
/// Fades the first `in` and the last `out` seconds, so the clip starts and ends at silence.
void FadeEdges(std::span<float> samples, int channels, float in, float out);
/// Gentle saturation that keeps small signals as they are and rounds peaks.
inline float Saturate(float x, float drive) { return std::tanh(x * drive) / std::tanh(drive); }

}  // namespace content::dsp
