#pragma once
// Limiter: the master bus's last guard. A look-ahead peak limiter on interleaved stereo floats:
// the gain starts falling a look-ahead before a peak arrives (so no sample passes the ceiling and
// the gain never steps), and recovers over the release. Both channels share one gain, so the
// image does not wander. Delays the signal by the look-ahead.

#include <cstddef>
#include <span>
#include <vector>

namespace eng {

/// How the limiter acts. Name only what differs.
struct LimiterDef {
  float ceilingDb = -2.0f;  // dBFS that no output sample passes (true peaks stay under -1 dBTP)
  float lookaheadSeconds = 0.0015f;
  float releaseSeconds = 0.12f;  // time constant of the gain's recovery
  int sampleRate = 44100;
};

class Limiter {
 public:
  explicit Limiter(const LimiterDef& def = {});

  /// Limits interleaved stereo (frames x 2 samples) in place. Allocates nothing.
  void Process(std::span<float> stereo);
  /// Frames of delay the limiter adds.
  std::size_t latency() const { return lookahead_; }
  /// The gain on the last frame, 0..1 (1: not limiting).
  float gain() const { return gain_; }

 private:
  struct Need {
    std::size_t frame;
    float gain;
  };
  float ceiling_;
  std::size_t lookahead_, window_;
  float releaseCoef_;
  std::vector<float> delay_;    // lookahead_ stereo frames
  std::vector<Need> minQueue_;  // ring: the least needed gain over the window, by a monotonic queue
  std::size_t queueHead_ = 0, queueSize_ = 0;
  std::vector<float> minima_;  // ring: window minima, averaged into a smooth ramp
  double minimaSum_;
  std::size_t frame_ = 0;
  float gain_ = 1;
};

}  // namespace eng
