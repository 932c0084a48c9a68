#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Why it never overshoots: the gain for the frame leaving the delay is an average of window
// minima, and every one of those windows holds that frame's own needed gain.
Limiter::Limiter(const LimiterDef& def)
    : ceiling_(std::pow(10.0f, def.ceilingDb / 20.0f)),
      lookahead_(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(def.lookaheadSeconds * def.sampleRate)))),
      window_(lookahead_ + 1),
      releaseCoef_(1.0f - std::exp(-1.0f / (def.releaseSeconds * static_cast<float>(def.sampleRate)))),
      delay_(lookahead_ * 2, 0.0f),
      minQueue_(window_ + 1),
      minima_(window_, 1.0f),
      minimaSum_(static_cast<double>(window_)) {}

void Limiter::Process(std::span<float> stereo) {
  const std::size_t frames = stereo.size() / 2;
  const std::size_t ring = minQueue_.size();
  for (std::size_t i = 0; i < frames; ++i, ++frame_) {
    float& l = stereo[2 * i];
    float& r = stereo[2 * i + 1];
    const float peak = std::max(std::abs(l), std::abs(r));
    const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;

    while (queueSize_ > 0 && minQueue_[(queueHead_ + queueSize_ - 1) % ring].gain >= need) --queueSize_;
    minQueue_[(queueHead_ + queueSize_) % ring] = {frame_, need};
    ++queueSize_;
    while (frame_ - minQueue_[queueHead_].frame >= window_) {
      queueHead_ = (queueHead_ + 1) % ring;
      --queueSize_;
    }
    const float windowMin = minQueue_[queueHead_].gain;

    const std::size_t slot = frame_ % window_;
    minimaSum_ += windowMin - minima_[slot];
    minima_[slot] = windowMin;
    const float ramp = std::min(1.0f, static_cast<float>(minimaSum_ / static_cast<double>(window_)));
    gain_ = ramp < gain_ ? ramp : gain_ + (ramp - gain_) * releaseCoef_;

    // The slot holds the frame from a look-ahead ago; the new one takes its place.
    const std::size_t d = 2 * (frame_ % lookahead_);
    const float outL = delay_[d] * gain_, outR = delay_[d + 1] * gain_;
    delay_[d] = l;
    delay_[d + 1] = r;
    l = outL;
    r = outR;
  }
}

}  // namespace eng
