#pragma once
// The game in a window: SDL2 video, the renderer, input and the frame loop.
//
// - A resizable, high-DPI window; the 16:9 view is letterboxed at any size. F11 or --fullscreen.
// - Frames are variable (the engine turns them into fixed physics steps); vsync when the
//   driver has it, a 60 Hz cap when it does not. A screenshot run uses fixed 1/60 s frames so
//   frame N shows the same picture every time.
// - Focus lost or minimised: OnApplicationPause(true), held input let go; back:
//   OnApplicationPause(false). Out of focus the game keeps stepping and drawing (what pauses is
//   the game's choice); minimised it stops stepping. Closing: OnApplicationQuit.
// - Works with SDL's dummy video driver (software renderer) and under xvfb-run.

#include <memory>
#include <string>

#include "engine/platform/app_options.h"
#include "engine/ui/config.h"

namespace eng {

class Engine;
class Settings;

class SdlApp {
 public:
  SdlApp(Engine& engine, AppOptions options);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  /// Opens the window and runs until it closes, the frame count is reached or the screenshot is
  /// written. Returns 0 done, 1 no display / no font / screenshot failed, 2 unknown scene.
  int Run();

  /// The settings read at start (volumes are for the audio layer).
  const Config& config() const { return config_; }
  std::uint64_t framesRun() const { return frames_; }

 private:
  struct Impl;
  /// The frame loop: events, a step, a frame drawn and presented, until the run ends.
  int RunFrames(Settings& settings);
  Engine& engine_;
  AppOptions options_;
  Config config_;
  std::uint64_t frames_ = 0;
  std::unique_ptr<Impl> impl_;
};

/// The 16:9 rectangle centred in an output of `size` pixels.
Rect LetterboxViewport(Vec2 size);

}  // namespace eng
