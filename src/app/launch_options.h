#pragma once
// What the command line asks for, parsed and checked before anything starts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/app_options.h"

namespace app {

struct LaunchOptions {
  bool headless = false;
  bool verbose = false;
  /// 1..60 a campaign stage, 61 endless; empty: the game's own first scene.
  std::optional<int> stage;
  bool hard = false;
  /// Headless: seconds to run at the 1/60 s frame before a battle counts as a timeout; 0 runs
  /// until the battle ends.
  double seconds = kDefaultBattleSeconds;
  static constexpr double kDefaultBattleSeconds = 600;
  /// The headless frame; a limit under one would never end a run.
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  /// --weapon W --upgrade U --level L: equip weapon W (owning it at upgrade U), fighter level L.
  std::optional<int> weapon, upgrade, level;
  /// --set FIELD=VALUE, in order; checked when applied (after the save is loaded).
  std::vector<std::string> settings;
  /// The autoplay bot plays the battle.
  bool bot = false;
  /// --show-only-physics: a headless run simulates the pieces of the dead as the window always
  /// does (the battle comes out the same either way; memory and time are the window game's).
  bool showOnlyPhysics = false;
  /// --record FILE: write every input of the run; --replay FILE: play one back headless.
  std::string recordPath, replayPath;
  std::optional<std::uint64_t> seed;
  /// The save file; empty: the player's own save in a window, memory only headless.
  std::string savePath;
  /// --soak-log FILE: headless, a line per wave (live bodies against the battle's start) and per
  /// game minute (resident memory, live objects) appended to FILE.
  std::string soakLogPath;
  /// --write-icon PATH: draw the desktop icon to this PNG and exit.
  std::string iconPath;
  /// --assets DIR: the game's data files (rigs); empty: the folder the build knows.
  std::string assetsDir;
  /// --fonts DIR: the folder of the two fonts (checked at start: a missing one is a missing file).
  std::string fontsDir;
  /// --frame-times PATH: a window run writes the seconds of every frame there, one a line.
  std::string frameTimesPath;
  /// --dump-layout PATH: a window run keeps the current scene's clickables there, as JSON.
  std::string layoutPath;
  eng::AppOptions window;
  bool windowAsked = false;  // a window-only option was given
};

/// Exit codes of the game: a bad command line is 2 (CLI11's own), a file the game needs that is
/// missing or unusable is 1 (with a line on stderr naming it).
inline constexpr int kExitBadArgument = 2;
inline constexpr int kExitBadFile = 1;

/// The result of parsing: the options, or the exit code to leave with (0 after --help or
/// --version, 2 after a bad argument; the message is already printed).
struct ParseResult {
  std::optional<LaunchOptions> options;
  int exitCode = 0;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
