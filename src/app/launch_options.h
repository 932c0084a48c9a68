#pragma once
// What the command line asks for, parsed and checked before anything starts.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/app_options.h"

namespace app {

struct LaunchOptions {
  bool headless = false;
  bool verbose = false;
  /// 1..60 a campaign stage, 61 endless; empty: the game's own first scene.
  std::optional<int> stage;
  bool hard = false;
  /// Headless: seconds of game time to run (at the 1/60 s frame); 0 runs until the battle ends.
  double seconds = 0;
  std::optional<std::uint64_t> seed;
  /// The save file; empty: the player's own save in a window, memory only headless.
  std::string savePath;
  /// --write-icon PATH: draw the desktop icon to this PNG and exit.
  std::string iconPath;
  eng::AppOptions window;
  bool windowAsked = false;  // a window-only option was given
};

/// The result of parsing: the options, or the exit code to leave with (0 after --help or
/// --version, 2 after a bad argument; the message is already printed).
struct ParseResult {
  std::optional<LaunchOptions> options;
  int exitCode = 0;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
