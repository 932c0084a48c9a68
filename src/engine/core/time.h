#pragma once
// Game time: a global time scale over real (unscaled) time, and the fixed physics tick.

#include <cstdint>

namespace eng {

class Time {
 public:
  /// Physics and FixedUpdate run on this step of scaled time, in seconds.
  static constexpr float kFixedDeltaTime = 0.02f;
  /// A frame longer than this (a debugger stop, a hitch) counts as this long, in seconds.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  /// Scale of game time against real time: 0 pauses, 0.5 the win slow-down, 1.3 the speed switch.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  /// Scaled seconds of the current frame (0 while paused).
  float deltaTime() const { return deltaTime_; }
  /// Real seconds of the current frame.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Scaled seconds since the engine started.
  double time() const { return time_; }
  /// Real seconds since the engine started.
  double unscaledTime() const { return unscaledTime_; }
  std::uint64_t frameCount() const { return frameCount_; }
  /// Frames begun so far: one more than frameCount() while a frame runs, equal between frames
  /// (what was made now starts in the first frame begun after this count).
  std::uint64_t framesBegun() const { return framesBegun_; }

  /// Called by the engine at the start of a frame with its real length.
  void BeginFrame(float realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    if (realSeconds > kMaximumDeltaTime) realSeconds = kMaximumDeltaTime;
    ++framesBegun_;
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    unscaledTime_ += realSeconds;
    time_ += deltaTime_;
  }
  void EndFrame() { ++frameCount_; }

 private:
  float timeScale_ = 1;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  std::uint64_t frameCount_ = 0;
  std::uint64_t framesBegun_ = 0;
};

}  // namespace eng
