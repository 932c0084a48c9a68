/*
 * Synthesizes instrument voices, lays them on a circular stereo loop and mixes it to a given
 * loudness. Each Add renders one voice into scratch_, then sums it into left_ and right_ with a
 * mono share in send_, wrapping at the loop's end. Mixdown runs send_ through the reverb, joins it
 * to the dry sides, filters, and sets the gain from a loudness measurement. Notes have to be added
 * before Mixdown, which leaves the three buffers unchanged. Each voice steps seed_, so the order
 * of the Add calls also decides the noise.
 */
#include "content/sounds/loop_arranger.h"

#include "content/sounds/loudness.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/sounds/dsp.h"
#include "content/sounds/loudness.h"

namespace content {

using namespace dsp;

namespace {

// Has to stay a power of two: the voices test `(i & (kControl - 1)) == 0`, which holds at samples
// 0, 16, 32 and so on.
constexpr std::size_t kControl = 16;  // envelopes and sweeps move every 16 samples

// Per instrument: its level in the mix, how much goes to the reverb, and how long it rings on
// after its note ends (seconds).
struct InstrumentMix {
  float gain, send, tail;
};
// Indexed by the enumerator's value, so the rows must keep the order of Instrument. Add multiplies
// `send` by `gain`, so turning an instrument down lowers its reverb too.
constexpr std::array<InstrumentMix, 13> kMix{{
    {0.10f, 0.45f, 0.9f},   // Pad
    {0.09f, 0.50f, 1.0f},   // Strings
    {0.22f, 0.30f, 0.8f},   // Pluck
    {0.16f, 0.50f, 1.2f},   // Bell
    {0.30f, 0.02f, 0.06f},  // Bass
    {0.10f, 0.30f, 0.12f},  // Lead
    {0.16f, 0.20f, 1.6f},   // Drone
    {0.55f, 0.03f, 0.35f},  // Kick
    {0.22f, 0.20f, 0.25f},  // Snare
    {0.09f, 0.05f, 0.08f},  // Hat
    {0.08f, 0.10f, 0.35f},  // OpenHat
    {0.09f, 0.15f, 0.12f},  // Shaker
    {0.40f, 0.25f, 0.7f},   // Tom
}};

const InstrumentMix& MixOf(Instrument i) { return kMix[static_cast<std::size_t>(i)]; }

// A small plate: four damped combs and two all-passes a side, Schroeder's recipe.
class LoopReverb {
 public:
  // The second side's lines are 23 samples longer, so the two tails differ and a mono send comes
  // back with some width. A line's length is its delay, as Process reads each slot before
  // overwriting it.
  LoopReverb() {
    constexpr std::array<std::size_t, 4> kCombs{1116, 1188, 1277, 1356};
    constexpr std::array<std::size_t, 2> kAllpasses{556, 441};
    for (std::size_t s = 0; s < 2; ++s) {
      for (std::size_t k = 0; k < 4; ++k) combs_[s][k].line.assign(kCombs[k] + 23 * s, 0.0f);
      for (std::size_t k = 0; k < 2; ++k) allpasses_[s][k].line.assign(kAllpasses[k] + 23 * s, 0.0f);
    }
  }
  void Process(float in, float& outL, float& outR) {
    float out[2];
    for (std::size_t s = 0; s < 2; ++s) {
      float acc = 0;
      for (Comb& c : combs_[s]) {
        const float y = c.line[c.pos];
        // A one-pole low-pass inside the feedback path: highs lose more than lows on each trip
        // round the line, so the tail darkens as it fades.
        c.store = y * (1 - kDamp) + c.store * kDamp;
        c.line[c.pos] = in + c.store * kFeedback;
        if (++c.pos == c.line.size()) c.pos = 0;
        acc += y;
      }
      for (Allpass& a : allpasses_[s]) {
        const float b = a.line[a.pos];
        a.line[a.pos] = acc + b * 0.5f;
        if (++a.pos == a.line.size()) a.pos = 0;
        acc = b - acc;
      }
      out[s] = acc;
    }
    outL = out[0];
    outR = out[1];
  }

 private:
  static constexpr float kFeedback = 0.8f;
  static constexpr float kDamp = 0.3f;
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> line;
    std::size_t pos = 0;
  };
  std::array<std::array<Comb, 4>, 2> combs_;
  std::array<std::array<Allpass, 2>, 2> allpasses_;
};

}  // namespace

// Rounds the beat first and multiplies after, so the loop is an exact number of equal beats. At 84
// BPM and 44.1 kHz a beat is 31500 frames and 16 bars are 31500 * 4 * 16 = 2016000. The
// constructor must round beatFrames_ the same way, or notes would drift against the loop's length.
std::size_t LoopArranger::FramesFor(float bpm, int bars) {
  return static_cast<std::size_t>(std::lround(60.0f / bpm * kRate)) * 4u * static_cast<std::size_t>(bars);
}

// Members initialize in the order they are declared, so frames_ is ready when the buffers take
// their size from it. `bars` has to be at least 1, because Add takes positions modulo frames_.
LoopArranger::LoopArranger(float bpm, int bars, std::uint32_t seed)
    : beatFrames_(static_cast<std::size_t>(std::lround(60.0f / bpm * kRate))),
      frames_(FramesFor(bpm, bars)),
      left_(frames_, 0.0f),
      right_(frames_, 0.0f),
      send_(frames_, 0.0f),
      seed_(seed) {}

// Sums the voice into what is already there, so notes may overlap. `beat` must not be negative, as
// it becomes an unsigned frame; one at or past the loop's end wraps round.
void LoopArranger::Add(Instrument instrument, float beat, float beats, int note, float velocity, float pan) {
  const float seconds = beats * static_cast<float>(beatFrames_) / kRate;
  RenderVoice(instrument, NoteHz(static_cast<float>(note)), seconds, velocity);
  const InstrumentMix& mix = MixOf(instrument);
  // Equal-power panning: -1..1 becomes 0..pi/2, and sqrt(2) brings the centre to unity. Pan 0
  // gives pi/4, where cos and sin are both 0.707, so each side gets `mix.gain`; hard right gives 0
  // and 1.41 times it.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
  const float gl = std::cos(angle) * std::sqrt(2.0f) * mix.gain;
  const float gr = std::sin(angle) * std::sqrt(2.0f) * mix.gain;
  const float gs = mix.send * mix.gain;
  std::size_t at = static_cast<std::size_t>(std::lround(beat * static_cast<float>(beatFrames_))) % frames_;
  for (float v : scratch_) {
    left_[at] += gl * v;
    right_[at] += gr * v;
    send_[at] += gs * v;
    if (++at == frames_) at = 0;  // the loop wraps: a tail past the end rings on at the start
  }
}

void LoopArranger::RenderVoice(Instrument instrument, float hz, float seconds, float velocity) {
  const float tail = MixOf(instrument).tail;
  const float total = seconds + tail;
  scratch_.assign(Frames(total), 0.0f);
  // Stepping the seed per voice gives repeated drum hits different noise, while the same
  // constructor seed and the same calls reproduce the same loop. The Pluck voice takes the stepped
  // value too.
  Noise noise(seed_ += 0x9E3779B9u);
  const std::size_t n = scratch_.size();
  auto tOf = [](std::size_t i) { return static_cast<float>(i) / kRate; };
  // Held instruments: rise over `attack`, hold, and fall over the tail after the note.
  auto held = [&](float t, float attack) { return Attack(t, attack) * Release(t, total, tail); };

  switch (instrument) {
    case Instrument::Pad:
    case Instrument::Strings: {
      const bool strings = instrument == Instrument::Strings;
      Oscillator a, b(0.31f), sub(0.5f);
      Svf lp;
      lp.Set((strings ? 1800.0f : 1300.0f) + 600.0f * velocity, 0.7f);
      // 7 cents: one saw sits that far above the note and the other that far below, so they beat
      // slowly. At 220 Hz they are about 1.8 Hz apart.
      const float detune = std::pow(2.0f, 7.0f / 1200.0f);
      float amp = 0, vib = 1;
      for (std::size_t i = 0; i < n; ++i) {
        if ((i & (kControl - 1)) == 0) {
          const float t = tOf(i);
          amp = velocity * held(t, strings ? 0.6f : 0.35f);
          vib = strings ? std::pow(2.0f, 6.0f / 1200.0f * std::sin(2 * kPi * 5.0f * t)) : 1.0f;
        }
        const float v = a.Saw(hz * detune * vib) + b.Saw(hz / detune * vib) + (strings ? 0.0f : 0.6f * sub.Sine(hz / 2));
        scratch_[i] = amp * lp.Low(v);
      }
      break;
    }
    case Instrument::Pluck: {
      Pluck string(hz, 0.9f, seed_);
      Svf lp;
      // The cutoff follows the sixth harmonic up to 3200 Hz, which it meets at notes of about 533
      // Hz.
      lp.Set(std::min(3200.0f, hz * 6.0f), 0.7f);
      for (std::size_t i = 0; i < n; ++i) scratch_[i] = velocity * Release(tOf(i), total, 0.05f) * lp.Low(string.Next());
      break;
    }
    case Instrument::Bell: {
      Oscillator p1, p2, p3;
      float amp1 = 0, amp2 = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if ((i & (kControl - 1)) == 0) {
          const float t = tOf(i);
          // The upper partials get a quicker decay (0.25 against 0.6), so the strike is bright and
          // what rings on is nearly the plain fundamental.
          amp1 = velocity * Perc(t, 0.002f, 0.6f) * Release(t, total, 0.1f);
          amp2 = velocity * Perc(t, 0.002f, 0.25f);
        }
        scratch_[i] = amp1 * p1.Sine(hz) + amp2 * (0.3f * p2.Sine(2 * hz) + 0.08f * p3.Sine(3 * hz));
      }
      break;
    }
    case Instrument::Bass: {
      Oscillator sine, saw;
      Svf lp;
      lp.Set(500.0f + 300.0f * velocity, 0.9f);
      float amp = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if ((i & (kControl - 1)) == 0) amp = velocity * held(tOf(i), 0.006f);
        scratch_[i] = amp * lp.Low(sine.Sine(hz) + 0.35f * saw.Saw(hz));
      }
      break;
    }
    case Instrument::Lead: {
      Oscillator sq, saw;
      Svf lp;
      lp.Set(2400, 0.8f);
      float amp = 0, vib = 1;
      for (std::size_t i = 0; i < n; ++i) {
        if ((i & (kControl - 1)) == 0) {
          const float t = tOf(i);
          amp = velocity * held(t, 0.015f);
          // Zero until 0.15 s and full at 0.35 s: at 0.25 s the depth is 0.5 * 12 = 6 cents.
          const float depth = std::clamp((t - 0.15f) / 0.2f, 0.0f, 1.0f) * 12.0f;  // vibrato grows in
          vib = std::pow(2.0f, depth / 1200.0f * std::sin(2 * kPi * 5.5f * t));
        }
        scratch_[i] = amp * lp.Low(sq.Square(hz * vib) + 0.3f * saw.Saw(hz * vib));
      }
      break;
    }
    case Instrument::Drone: {
      Oscillator sine, tri;
      float amp = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if ((i & (kControl - 1)) == 0) amp = velocity * held(tOf(i), 1.5f);
        scratch_[i] = amp * (sine.Sine(hz) + 0.2f * tri.Triangle(2 * hz));
      }
      break;
    }
    case Instrument::Kick:
    case Instrument::Tom: {
      const bool tom = instrument == Instrument::Tom;
      // The kick ignores the note and falls from 150 Hz to 45 Hz; the tom starts at 1.5 times its
      // note and settles on it. After one `pitchTau` (35 ms) the kick is at 45 + 105 / e, about 84
      // Hz.
      const float from = tom ? hz * 1.5f : 150.0f, to = tom ? hz : 45.0f;
      const float pitchTau = tom ? 0.08f : 0.035f, tau = tom ? 0.28f : 0.16f;
      Oscillator osc;
      Svf lp;
      lp.Set(tom ? 500.0f : 3000.0f, 0.7f);
      float f = from, amp = 0, hit = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if ((i & (kControl - 1)) == 0) {
          const float t = tOf(i);
          f = to + (from - to) * std::exp(-t / pitchTau);
          amp = velocity * Perc(t, 0.002f, tau) * Release(t, total, 0.05f);
          hit = velocity * Perc(t, 0.0005f, 0.008f);
        }
        scratch_[i] = amp * osc.Sine(f) + (tom ? 0.5f : 0.2f) * hit * lp.Low(noise.Next());
      }
      break;
    }
    case Instrument::Snare: {
      Oscillator body;
      Svf band;
      band.Set(1900, 0.7f);
      float toneAmp = 0, noiseAmp = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if ((i & (kControl - 1)) == 0) {
          const float t = tOf(i);
          toneAmp = velocity * Perc(t, 0.001f, 0.05f);
          noiseAmp = velocity * Perc(t, 0.001f, 0.08f) * Release(t, total, 0.04f);
        }
        scratch_[i] = 0.5f * toneAmp * body.Sine(185) + noiseAmp * band.Band(noise.Next());
      }
      break;
    }
    case Instrument::Hat:
    case Instrument::OpenHat:
    case Instrument::Shaker: {
      Svf filter;
      const bool shaker = instrument == Instrument::Shaker;
      // One filter serves all three: the hats take its high-pass output, the shaker its band-pass
      // output.
      filter.Set(shaker ? 5500.0f : 7000.0f, shaker ? 1.2f : 0.7f);
      const float attack = shaker ? 0.012f : 0.0008f;
      const float tau = instrument == Instrument::OpenHat ? 0.1f : (shaker ? 0.035f : 0.02f);
      float amp = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if ((i & (kControl - 1)) == 0) {
          const float t = tOf(i);
          amp = velocity * Perc(t, attack, tau) * Release(t, total, 0.02f);
        }
        const auto out = filter.Process(noise.Next());
        scratch_[i] = amp * (shaker ? out.band : out.high);
      }
      break;
    }
  }
}

std::vector<float> LoopArranger::Mixdown(float loudnessLufs) {
  // Twice round the loop: the first pass only fills the filters, the second is kept, so the
  // reverb and the high-pass at the last frame carry straight on into the first.
  LoopReverb reverb;
  OnePole highL, highR, airL, airR;
  constexpr float kWet = 0.35f;
  // A lift above ~5 kHz: the cymbals' and the plucks' shine over the cues' low end.
  constexpr float kAir = 2.0f, kAirHz = 5000.0f;
  std::vector<float> out(frames_ * 2);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < frames_; ++i) {
      float wl, wr;
      reverb.Process(send_[i], wl, wr);
      float l = highL.Highpass(left_[i] + kWet * wl, 25.0f);
      float r = highR.Highpass(right_[i] + kWet * wr, 25.0f);
      // Adds twice the high-passed signal to the signal itself, so far above 5 kHz the gain nears
      // 1 + 2 = 3, about 9.5 dB, while lows pass almost unchanged.
      l += kAir * airL.Highpass(l, kAirHz);
      r += kAir * airR.Highpass(r, kAirHz);
      if (pass == 1) {
        out[2 * i] = l;
        out[2 * i + 1] = r;
      }
    }
  }
  RemoveDc(out, 2);
  const float now = MeasureMix(out, 2).integrated;
  // Silence, or a loop shorter than one 0.4 s block, leaves `integrated` at -200, and then no gain
  // is applied.
  if (now > -150.0f) {
    // The smaller gain wins, so the ceiling beats the loudness target. A mix at -40 LUFS peaking
    // at -6 dB and asked for -31.5 wants +8.5 dB but gets -3 + 6 = +3, and ends at -37.
    const float gainDb = std::min(loudnessLufs - now, kPeakCeilingDb - GainToDb(Peak(out)));
    for (float& v : out) v *= DbToGain(gainDb);
  }
  return out;
}

}  // namespace content
