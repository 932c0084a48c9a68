/*
 * Holds the parts of the sound tools that are too long for the header: filter coefficients, the
 * plucked string, the whoosh envelope and the finishing passes. Finishing works in place on
 * interleaved samples.
 */
#include "content/sounds/dsp.h"

#include <algorithm>

namespace content::dsp {

void Svf::Set(float hz, float q) {
  // The tangent below grows without limit towards half the sample rate, so the cutoff stops at
  // 0.45 of it.
  hz = std::clamp(hz, 10.0f, 0.45f * kRate);
  const float g = std::tan(kPi * hz / kRate);
  k_ = 1.0f / std::max(q, 0.05f);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

Pluck::Pluck(float hz, float decay, std::uint32_t seed) {
  // The line holds one period: 165 Hz gives 267 samples. At least two are needed, since Next
  // averages neighbours.
  const std::size_t n = std::max<std::size_t>(2, static_cast<std::size_t>(kRate / hz));
  line_.resize(n);
  Noise noise(seed);
  // A softened burst: fewer harsh highs at the pluck.
  float lp = 0;
  for (float& s : line_) {
    lp += 0.5f * (noise.Next() - lp);
    s = lp;
  }
  const float periods = decay * hz;
  // Spreads the 60 dB fall (a factor of 0.001) over the passes: 165 Hz for 0.28 s is 46.2 passes
  // of about 0.861 each.
  feedback_ = std::pow(0.001f, 1.0f / std::max(periods, 1.0f));
}

float Pluck::Next() {
  const std::size_t next = pos_ + 1 == line_.size() ? 0 : pos_ + 1;
  const float out = line_[pos_];
  line_[pos_] = feedback_ * 0.5f * (out + line_[next]);
  pos_ = next;
  return out;
}

float Hump(float u, float peak) {
  // Also keeps a peak of 1 from dividing by zero below.
  if (u <= 0 || u >= 1) return 0;
  if (u < peak) return std::sin(0.5f * kPi * u / peak);
  const float d = (u - peak) / (1 - peak);
  return std::pow(10.0f, -2.0f * d);
}

float Peak(std::span<const float> samples) {
  float p = 0;
  for (float s : samples) p = std::max(p, std::abs(s));
  return p;
}

void Normalize(std::span<float> samples, float peakDb) {
  const float p = Peak(samples);
  // Silence has no peak to scale from.
  if (p <= 0) return;
  const float g = DbToGain(peakDb) / p;
  for (float& s : samples) s *= g;
}

void RemoveDc(std::span<float> samples, int channels) {
  const std::size_t ch = static_cast<std::size_t>(channels);
  const std::size_t frames = samples.size() / ch;
  if (frames == 0) return;
  for (std::size_t c = 0; c < ch; ++c) {
    double sum = 0;
    for (std::size_t i = 0; i < frames; ++i) sum += samples[i * ch + c];
    const float mean = static_cast<float>(sum / static_cast<double>(frames));
    for (std::size_t i = 0; i < frames; ++i) samples[i * ch + c] -= mean;
  }
}

void FadeEdges(std::span<float> samples, int channels, float in, float out) {
  const std::size_t ch = static_cast<std::size_t>(channels);
  const std::size_t frames = samples.size() / ch;
  const std::size_t inFrames = std::min(frames, Frames(in));
  const std::size_t outFrames = std::min(frames, Frames(out));
  // The first and last frames become exactly zero. In a clip shorter than both fades together, the
  // gains multiply where they overlap.
  for (std::size_t i = 0; i < inFrames; ++i) {
    const float g = std::sin(0.5f * kPi * static_cast<float>(i) / static_cast<float>(inFrames));
    for (std::size_t c = 0; c < ch; ++c) samples[i * ch + c] *= g;
  }
  for (std::size_t i = 0; i < outFrames; ++i) {
    const float g = std::sin(0.5f * kPi * static_cast<float>(i) / static_cast<float>(outFrames));
    const std::size_t f = frames - 1 - i;
    for (std::size_t c = 0; c < ch; ++c) samples[f * ch + c] *= g;
  }
}

}  // namespace content::dsp
