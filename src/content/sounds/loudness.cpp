/*
 * Measures loudness in LUFS by K-weighting the samples, squaring them and averaging over sliding
 * windows. KWeighted filters one channel at a time and PowerSums turns the squares into running
 * totals, so a window's mean is one subtraction and one division; MomentaryMaxLufs and MeasureMix
 * both build on that. TruePeak and Highpass stand apart from this path and read the raw samples.
 * The filters assume 44.1 kHz, and a level with nothing to measure comes out as -200.
 */
#include "content/sounds/loudness.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {
namespace {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The BS.1770 pre-filter (a high shelf, the head's effect) and its RLB high-pass, at 44.1 kHz.
std::vector<double> KWeighted(std::span<const float> samples, int channels, int channel) {
  const double shelfK = std::tan(kPi * 1681.974450955533 / kRate), shelfQ = 0.7071752369554196;
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1 + shelfK / shelfQ + shelfK * shelfK;
  Biquad shelf{(vh + vb * shelfK / shelfQ + shelfK * shelfK) / a0, 2 * (shelfK * shelfK - vh) / a0,
               (vh - vb * shelfK / shelfQ + shelfK * shelfK) / a0, 2 * (shelfK * shelfK - 1) / a0,
               (1 - shelfK / shelfQ + shelfK * shelfK) / a0};
  const double hk = std::tan(kPi * 38.13547087602444 / kRate), hq = 0.5003270373238773;
  const double h0 = 1 + hk / hq + hk * hk;
  // The numerator is left undivided by h0, as BS.1770 tabulates it; scaling it would shift the
  // readings.
  Biquad high{1, -2, 1, 2 * (hk * hk - 1) / h0, (1 - hk / hq + hk * hk) / h0};
  const std::size_t ch = static_cast<std::size_t>(channels), frames = samples.size() / ch;
  std::vector<double> out(frames);
  for (std::size_t i = 0; i < frames; ++i)
    out[i] = high.Process(shelf.Process(samples[i * ch + static_cast<std::size_t>(channel)]));
  return out;
}

// Running sums of the squared weighted signal, summed over the channels: sums[i] covers [0, i).
std::vector<double> PowerSums(std::span<const float> samples, int channels) {
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  std::vector<double> sums(frames + 1, 0.0);
  for (int c = 0; c < channels; ++c) {
    const std::vector<double> k = KWeighted(samples, channels, c);
    double s = 0;
    for (std::size_t i = 0; i < frames; ++i) {
      s += k[i] * k[i];
      // `s` restarts for each channel and is added on top, so the channels' powers sum with weight
      // 1. sums[0] stays 0, which lets a window start at the first frame.
      sums[i + 1] += s;
    }
  }
  return sums;
}

float Lufs(double meanSquare) {
  return meanSquare > 0 ? static_cast<float>(-0.691 + 10.0 * std::log10(meanSquare)) : -200.0f;
}

// Window means of length `window` frames every `hop`, windows that fit only.
std::vector<double> WindowMeans(const std::vector<double>& sums, std::size_t window, std::size_t hop) {
  std::vector<double> out;
  const std::size_t frames = sums.size() - 1;
  // Yields nothing when the clip is shorter than `window`. One second with 17640-frame windows
  // every 4410 frames gives starts from 0 to 26460, so 7 windows.
  for (std::size_t start = 0; start + window <= frames; start += hop)
    out.push_back((sums[start + window] - sums[start]) / static_cast<double>(window));
  return out;
}

Biquad Butterworth2Highpass(double hz) {
  const double k = std::tan(kPi * hz / kRate), q = 1 / std::sqrt(2.0);
  const double a0 = 1 + k / q + k * k;
  return {1 / a0, -2 / a0, 1 / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// Windowed-sinc interpolation at 4x between the samples, as a true-peak meter does.
float TruePeak(std::span<const float> samples, int channels) {
  constexpr int kUp = 4, kTaps = 16;
  std::array<std::array<double, kTaps>, kUp> phases{};
  for (int p = 0; p < kUp; ++p) {
    double sum = 0;
    for (int j = 0; j < kTaps; ++j) {
      const int k = p + kUp * j, n = kTaps * kUp;
      const double t = (k - (n - 1) / 2.0) / kUp;
      const double sinc = t == 0 ? 1.0 : std::sin(kPi * t) / (kPi * t);
      phases[p][j] = sinc * (0.5 - 0.5 * std::cos(2 * kPi * (k + 0.5) / n));
      sum += phases[p][j];
    }
    // Makes each phase's taps sum to 1, so a steady level is interpolated at its own height.
    for (double& v : phases[p]) v /= sum;
  }
  const std::size_t ch = static_cast<std::size_t>(channels), frames = samples.size() / ch;
  double peak = 0;
  for (std::size_t c = 0; c < ch; ++c)
    for (std::size_t i = 0; i < frames; ++i) {
      // The four interpolated points lie 0.875, 0.625, 0.375 and 0.125 of a sample before frame i,
      // none on it, so the sample itself is compared as well.
      peak = std::max(peak, static_cast<double>(std::abs(samples[i * ch + c])));
      if (std::abs(samples[i * ch + c]) < 0.25f) continue;  // far under any peak that matters
      for (const auto& phase : phases) {
        double v = 0;
        for (int j = 0; j < kTaps; ++j) {
          const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) + kTaps / 2 - 1 - j;
          // Taps beyond either end count as silence; `at` is signed because it goes negative near
          // the start.
          if (at >= 0 && at < static_cast<std::ptrdiff_t>(frames)) v += phase[j] * samples[static_cast<std::size_t>(at) * ch + c];
        }
        peak = std::max(peak, std::abs(v));
      }
    }
  return peak > 0 ? static_cast<float>(20 * std::log10(peak)) : -200.0f;
}

}  // namespace

float MomentaryMaxLufs(std::span<const float> mono) {
  const std::size_t window = static_cast<std::size_t>(0.4 * kRate), hop = static_cast<std::size_t>(0.01 * kRate);
  const std::vector<double> sums = PowerSums(mono, 1);
  const std::ptrdiff_t frames = static_cast<std::ptrdiff_t>(mono.size());
  double best = 0;
  // The first window reaches only 441 frames into the clip, and the last starts within its final
  // 441. The divisor stays the full 17640 even where the clip fills less, so 0.1 s of steady sound
  // reads about 6 LU lower than 0.4 s of it.
  for (std::ptrdiff_t start = -static_cast<std::ptrdiff_t>(window - hop); start < frames;
       start += static_cast<std::ptrdiff_t>(hop)) {
    const std::ptrdiff_t a = std::max<std::ptrdiff_t>(0, start);
    const std::ptrdiff_t b = std::min(frames, start + static_cast<std::ptrdiff_t>(window));
    best = std::max(best, (sums[static_cast<std::size_t>(b)] - sums[static_cast<std::size_t>(a)]) / static_cast<double>(window));
  }
  return Lufs(best);
}

MixLoudness MeasureMix(std::span<const float> samples, int channels) {
  MixLoudness m;
  const std::vector<double> sums = PowerSums(samples, channels);
  const std::vector<double> blocks = WindowMeans(sums, static_cast<std::size_t>(0.4 * kRate),
                                                 static_cast<std::size_t>(0.1 * kRate));
  auto gatedMean = [&blocks](float gate) {
    double sum = 0;
    std::size_t n = 0;
    for (double z : blocks)
      if (Lufs(z) > gate) sum += z, ++n;
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  // Gating in two stages. Equal numbers of blocks at -20 and -40 LUFS average about -23, so the
  // second gate is -33; the -40 blocks drop out and the result is -20. With no block above -70,
  // gatedMean gives 0 and `integrated` keeps its -200.
  const double absolute = gatedMean(-70.0f);
  if (absolute > 0) m.integrated = Lufs(gatedMean(Lufs(absolute) - 10.0f));
  for (double z : WindowMeans(sums, static_cast<std::size_t>(3.0 * kRate), static_cast<std::size_t>(0.1 * kRate)))
    m.shortTermMax = std::max(m.shortTermMax, Lufs(z));
  m.truePeakDb = TruePeak(samples, channels);
  return m;
}

std::vector<float> Highpass(std::span<const float> samples, float hz) {
  // Two identical second-order stages in series, each 3 dB down at `hz`, so the pair is 6 dB down
  // there.
  Biquad a = Butterworth2Highpass(hz), b = Butterworth2Highpass(hz);
  std::vector<float> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) out[i] = static_cast<float>(b.Process(a.Process(samples[i])));
  return out;
}

}  // namespace content
