#pragma once
// What the command line asks of a window or headless run.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/sdl_canvas.h"

namespace eng {

struct AppOptions {
  /// --scene NAME: the scene to load first (empty: keep what the engine has).
  std::string scene;
  /// --screenshot PATH: write frame `frames` as a PNG, then exit.
  std::string screenshotPath;
  /// --frames N: with a screenshot, the frame to capture (0 means 1); otherwise stop after N
  /// frames (0 runs until the window closes).
  std::uint64_t frames = 0;
  /// --fullscreen: start fullscreen (F11 toggles it either way).
  bool fullscreen = false;
  /// Window size in points when windowed.
  int width = 1280;
  int height = 720;
  /// The settings file; empty: DefaultConfigPath().
  std::string configPath;
  FontPaths fonts;
  std::string title = "Wavebreaker";
  /// Called at the top of every loop pass, before events are read, with the frames run so far
  /// (bots, replays and tests push input here).
  std::function<void(std::uint64_t framesSoFar)> beforeFrame;
};

struct HeadlessOptions {
  /// The scene to load first (empty: keep what the engine has).
  std::string scene;
  /// Frames of 1/60 s to run; with `seconds` too, whichever ends first.
  std::uint64_t frames = 0;
  /// Seconds of real (unscaled) time to run, in 1/60 s frames.
  double seconds = 0;
  /// Send OnApplicationQuit at the end, as closing the window does.
  bool notifyQuit = true;
};

}  // namespace eng
