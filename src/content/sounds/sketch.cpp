/*
 * Builds mono sound cues by adding synthesized layers into one float buffer, then filtering and
 * levelling the sum. Each layer clips its start and length to the buffer, runs an oscillator,
 * noise source or plucked string under an envelope, and mixes the result in with Add, so layers
 * may overlap freely. Finish comes last, since it moves the buffer out. A per-thread flag, copied
 * when a sketch is constructed, turns the layers and the finish into early returns.
 */
#include "content/sounds/sketch.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/dsp.h"
#include "content/sounds/loudness.h"

namespace content {

using namespace dsp;

namespace {
// Pitches, cutoffs and envelopes move every this many samples (0.36 ms): smooth to the ear and
// far cheaper than per sample.
constexpr std::size_t kControl = 16;

// Per thread, so measuring on one thread leaves sketches rendered on another untouched.
thread_local bool t_measureOnly = false;
}  // namespace

// Keeps the earlier value, so an inner scope's end does not switch measuring off for the outer
// one.
Sketch::MeasureOnly::MeasureOnly() : was_(t_measureOnly) { t_measureOnly = true; }
Sketch::MeasureOnly::~MeasureOnly() { t_measureOnly = was_; }

Sketch::Sketch(float seconds, std::uint32_t seed)
    : s_(Frames(seconds), 0.0f), seed_(seed), measureOnly_(t_measureOnly) {}

// Clamped at both ends: a negative time starts at sample 0, and one past the end gives the
// buffer's size, hence no room.
std::size_t Sketch::Start(float at) const { return std::min(s_.size(), Frames(std::max(at, 0.0f))); }

// `start` must not exceed the buffer's size, or the unsigned subtraction wraps; Start guarantees
// that. With a result of 0 the layer loops never run, so dividing by `n` is harmless.
std::size_t Sketch::Room(std::size_t start, std::size_t wanted) const { return std::min(wanted, s_.size() - start); }

void Sketch::Whoosh(float at, const WhooshDef& d) {
  if (measureOnly_) return;
  // Each noise layer advances the seed, so adding or reordering one changes the noise of those
  // after it.
  Noise noise(NextSeed());
  Svf band;
  const std::size_t start = Start(at), n = Room(start, Frames(d.length));
  for (std::size_t i = 0; i < n; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(n);
    const float amp = Hump(u, d.peakAt);
    // The band brightens where the blade moves fastest.
    if ((i & (kControl - 1)) == 0) band.Set(ExpLerp(d.fromHz, d.toHz, u) * (0.8f + 0.4f * amp), d.q);
    const auto out = band.Process(noise.Next() * amp);
    Add(start + i, d.gain * (out.band / d.q * 2.0f + 0.15f * out.low));
  }
}

void Sketch::Thump(float at, const ThumpDef& d) {
  if (measureOnly_) return;
  Oscillator osc;
  float hz = d.fromHz, amp = 0;
  const std::size_t start = Start(at), n = Room(start, Frames(d.length));
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    if ((i & (kControl - 1)) == 0) {
      // Falls exponentially towards toHz: with the defaults, 160 Hz at the start is about 90 Hz
      // after 0.03 s.
      hz = d.toHz + (d.fromHz - d.toHz) * std::exp(-t / d.pitchTau);
      amp = Perc(t, 0.002f, d.tau) * Tail(t, d.length, DecayDb(d.length, d.tau));
    }
    Add(start + i, d.gain * amp * osc.Sine(hz));
  }
}

void Sketch::Click(float at, const ClickDef& d) {
  if (measureOnly_) return;
  Noise noise(NextSeed());
  Svf band;
  band.Set(d.hz, d.q);
  // Eight time constants take an exponential decay about 69 dB down; the default 0.004 s gives 32
  // ms.
  const std::size_t start = Start(at), n = Room(start, Frames(d.tau * 8.0f));
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    Add(start + i, d.gain * 2.0f * band.Band(noise.Next() * Perc(t, 0.0005f, d.tau)));
  }
}

void Sketch::Tone(float at, const ToneDef& d) {
  if (measureOnly_) return;
  Oscillator osc;
  Svf lp;
  const bool filtered = d.lowpassHz > 0;
  const float cutoffTo = d.lowpassToHz > 0 ? d.lowpassToHz : d.lowpassHz;
  if (filtered) lp.Set(d.lowpassHz, 0.707f);
  float hz = d.fromHz, amp = 0;
  const std::size_t start = Start(at), n = Room(start, Frames(d.length));
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = static_cast<float>(i) / static_cast<float>(n);
    if ((i & (kControl - 1)) == 0) {
      hz = ExpLerp(d.fromHz, d.toHz, u);
      // Cents become a frequency ratio, 1200 to the octave: 50 cents on 440 Hz swings between
      // about 427 and 453 Hz.
      if (d.vibratoHz > 0)
        hz *= std::pow(2.0f, d.vibratoCents / 1200.0f * std::sin(2.0f * kPi * d.vibratoHz * t));
      if (filtered && cutoffTo != d.lowpassHz) lp.Set(ExpLerp(d.lowpassHz, cutoffTo, u), 0.707f);
      // The decay starts once the attack is over, so its length here is the note's less the
      // attack.
      amp = Attack(t, d.attack) * Tail(t, d.length, DecayDb(d.length - d.attack, d.tau), d.release);
      if (d.tau > 0) amp *= Decay(t - d.attack, d.tau);
      // Tremolo only ever lowers the level: a depth of 0.5 moves it between 1 and 0.5, starting at
      // 0.75.
      if (d.tremoloHz > 0) amp *= 1.0f - d.tremoloDepth * 0.5f * (1.0f + std::sin(2.0f * kPi * d.tremoloHz * t));
    }
    float v = 0;
    switch (d.wave) {
      case Wave::Sine: v = osc.Sine(hz); break;
      case Wave::Triangle: v = osc.Triangle(hz); break;
      case Wave::Saw: v = osc.Saw(hz); break;
      case Wave::Square: v = osc.Square(hz); break;
    }
    if (filtered) v = lp.Low(v);
    Add(start + i, d.gain * amp * v);
  }
}

void Sketch::Ring(float at, const RingDef& d) {
  if (measureOnly_) return;
  const std::size_t start = Start(at);
  const float longest = *std::max_element(d.taus.begin(), d.taus.end());
  const std::size_t n = Room(start, Frames(longest * 6.0f));
  for (std::size_t k = 0; k < d.ratios.size(); ++k) {
    // A steady partial: the sine by recurrence, two multiplies a sample.
    const double w = 2.0 * kPi * d.hz * d.ratios[k] / kRate;
    const double c = 2.0 * std::cos(w);
    // The recurrence needs the current sample and the one before it. Each partial starts 0.8
    // radians further on, so they do not all begin in phase.
    double s1 = std::sin(0.8 * static_cast<double>(k)), s2 = std::sin(0.8 * static_cast<double>(k) - w);
    const float partGain = d.gain / (1.0f + 0.6f * static_cast<float>(k));
    float amp = 0;
    // The sketch may end before the ring has died away: it then fades, it is not cut.
    const float end = static_cast<float>(n) / kRate;
    // Partials share one end but decay at different rates, so each needs its own level there.
    const float ownDb = DecayDb(end, d.taus[k]);
    for (std::size_t i = 0; i < n; ++i) {
      if ((i & (kControl - 1)) == 0) {
        const float t = static_cast<float>(i) / kRate;
        amp = Perc(t, 0.001f, d.taus[k]) * Tail(t, end, ownDb);
      }
      Add(start + i, partGain * amp * static_cast<float>(s1));
      const double next = c * s1 - s2;
      s2 = s1;
      s1 = next;
    }
  }
}

void Sketch::Rumble(float at, const RumbleDef& d) {
  if (measureOnly_) return;
  Noise noise(NextSeed());
  Svf lp;
  float amp = 0;
  const std::size_t start = Start(at), n = Room(start, Frames(d.length));
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = static_cast<float>(i) / static_cast<float>(n);
    if ((i & (kControl - 1)) == 0) {
      lp.Set(ExpLerp(d.fromHz, d.toHz, u), 0.8f);
      amp = Perc(t, d.attack, d.tau) * Tail(t, d.length, DecayDb(d.length, d.tau));
    }
    Add(start + i, d.gain * lp.Low(noise.Next() * amp));
  }
}

void Sketch::String(float at, float hz, float decay, float gain) {
  if (measureOnly_) return;
  Pluck pluck(hz, decay, NextSeed());
  Svf lp;
  // The cutoff follows the pitch: a 220 Hz string is filtered at 2640 Hz.
  lp.Set(hz * 12.0f, 0.707f);
  const std::size_t start = Start(at), n = Room(start, Frames(decay));
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The string falls 60 dB over `decay` by itself.
    Add(start + i, gain * Attack(t, 0.001f) * Tail(t, decay, -60.0f, 0.01f) * lp.Low(pluck.Next()));
  }
}

std::vector<float> Sketch::Finish(float loudnessLufs) {
  if (measureOnly_) return std::move(s_);
  OnePole high, soft;
  for (float& s : s_) s = soft.Lowpass(high.Highpass(s, 25.0f), 10000.0f);
  RemoveDc(s_, 1);
  FadeEdges(s_, 1, 0.001f, 0.006f);
  // Measured after the filters and fades, so the gain suits the signal that is returned.
  const float now = MomentaryMaxLufs(s_);
  // A practically silent buffer is left alone instead of being given an enormous gain.
  if (now > -150.0f) {
    float gainDb = loudnessLufs - now;
    // The peak ceiling wins over loudness: raising -30 to -16 LUFS asks for 14 dB, but a peak at
    // -12 dB allows only 9.
    gainDb = std::min(gainDb, kPeakCeilingDb - GainToDb(Peak(s_)));
    const float g = DbToGain(gainDb);
    for (float& s : s_) s *= g;
  }
  return std::move(s_);
}

}  // namespace content
