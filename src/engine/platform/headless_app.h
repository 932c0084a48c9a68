#pragma once
// The game without a window: fixed 1/60 s frames, no SDL, deterministic with a seed. Tests,
// benchmarks, the bot and the command line's --headless runs use it.

#include <cstdint>

#include "engine/platform/app_options.h"

namespace eng {

class Engine;

class HeadlessApp {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  HeadlessApp(Engine& engine, HeadlessOptions options);

  /// Loads the scene, runs the frames; returns 0, or 2 for an unknown scene.
  int Run();
  std::uint64_t framesRun() const { return frames_; }

 private:
  Engine& engine_;
  HeadlessOptions options_;
  std::uint64_t frames_ = 0;
};

}  // namespace eng
