/*
 * Reads a clip's interleaved 16-bit samples twice to fill one report. The first pass goes channel
 * by channel: energy, peak and clipping are gathered across all channels, while offset, edge level
 * and loop jump keep the worst channel's figure. The second slides a short window along the clip
 * to find its loudest stretch. A clip with no frames gets the report's defaults.
 */
#include "content/sounds/level_meter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sounds/dsp.h"

namespace content {

LevelReport MeasureLevels(const eng::AudioClip& clip) {
  LevelReport r;
  const auto pcm = clip.samples();
  const std::size_t ch = static_cast<std::size_t>(clip.channels());
  const std::size_t frames = clip.frames();
  if (frames == 0) return r;
  auto at = [&](std::size_t frame, std::size_t c) { return static_cast<float>(pcm[frame * ch + c]) / 32768.0f; };

  double sumSq = 0, highSq = 0;
  float peak = 0;
  for (std::size_t c = 0; c < ch; ++c) {
    double sum = 0;
    // A fresh filter per channel keeps one channel's ringing out of the next one's energy.
    dsp::Svf high;
    high.Set(6000, 0.707f);
    for (std::size_t i = 0; i < frames; ++i) {
      const float s = at(i, c);
      const std::int16_t raw = pcm[i * ch + c];
      if (raw == 32767 || raw == -32768) ++r.clipped;
      peak = std::max(peak, std::abs(s));
      sum += s;
      sumSq += static_cast<double>(s) * s;
      const float h = high.High(s);
      highSq += static_cast<double>(h) * h;
      // Frame 0 has no neighbour before it; the step across the loop point goes to loopJump
      // instead.
      if (i > 0) r.largestStep = std::max(r.largestStep, std::abs(s - at(i - 1, c)));
    }
    r.dcOffset = std::max(r.dcOffset, static_cast<float>(std::abs(sum / static_cast<double>(frames))));
    r.edgeLevel = std::max({r.edgeLevel, std::abs(at(0, c)), std::abs(at(frames - 1, c))});
    r.loopJump = std::max(r.loopJump, std::abs(at(0, c) - at(frames - 1, c)));
  }
  const double count = static_cast<double>(frames * ch);
  r.peakDb = dsp::GainToDb(peak);
  r.rmsDb = dsp::GainToDb(static_cast<float>(std::sqrt(sumSq / count)));
  r.highShare = sumSq > 0 ? static_cast<float>(highSq / sumSq) : 0.0f;

  // Loudest 50 ms, in steps of 10 ms.
  const std::size_t window = std::min(frames, dsp::Frames(0.05f));
  // The hop must be at least 1, or the window would never move on.
  const std::size_t hop = std::max<std::size_t>(1, dsp::Frames(0.01f));
  double loudest = 0;
  for (std::size_t start = 0; start + window <= frames; start += hop) {
    double w = 0;
    for (std::size_t i = start; i < start + window; ++i)
      for (std::size_t c = 0; c < ch; ++c) w += static_cast<double>(at(i, c)) * at(i, c);
    loudest = std::max(loudest, w / static_cast<double>(window * ch));
  }
  r.loudestRmsDb = dsp::GainToDb(static_cast<float>(std::sqrt(loudest)));
  return r;
}

}  // namespace content
