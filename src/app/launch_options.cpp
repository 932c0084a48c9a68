#include "app/launch_options.h"

#include <CLI/CLI.hpp>

namespace app {

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  CLI::App cli{"Wavebreaker: a side-view melee action game"};
  cli.set_version_flag("--version", std::string("wavebreaker ") + WB_VERSION);
  LaunchOptions o;
  int stage = 0;
  std::uint64_t seed = 0;
  cli.add_flag("-v,--verbose", o.verbose, "Write debug lines to the log");
  cli.add_flag("--headless", o.headless, "Run without a window, at fixed 1/60 s frames, and print one JSON line");
  auto* stageOpt =
      cli.add_option("--stage", stage, "Start a battle of this stage (1..60, 61 endless)")->check(CLI::Range(1, 61));
  cli.add_flag("--hard", o.hard, "The hard campaign")->needs(stageOpt);
  cli.add_option("--seconds", o.seconds, "Headless: seconds of game to run")->check(CLI::Range(0.0, 1.0e7));
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source (a headless run repeats exactly)");
  cli.add_option("--save", o.savePath, "Save file to use instead of the player's own");
  auto* scene = cli.add_option("--scene", o.window.scene, "Open the window on this scene");
  auto* shot =
      cli.add_option("--screenshot", o.window.screenshotPath, "Write frame --frames (default 1) as a PNG and exit");
  auto* frames = cli.add_option("--frames", o.window.frames, "Frames to run (with --screenshot: the frame to capture)")
                     ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 40));
  cli.add_option("--write-icon", o.iconPath, "Draw the desktop icon (the logo emblem) to this PNG and exit");
  auto* fullscreen = cli.add_flag("--fullscreen", o.window.fullscreen, "Start fullscreen (F11 toggles)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);  // prints the help, the version or the error
    return {std::nullopt, code == 0 ? 0 : 2};
  }
  if (stageOpt->count()) o.stage = stage;
  if (seedOpt->count()) o.seed = seed;
  o.windowAsked = scene->count() || shot->count() || fullscreen->count();
  if (o.headless && o.windowAsked) {
    std::fprintf(stderr, "wavebreaker: --headless cannot be combined with --scene, --screenshot or --fullscreen\n");
    return {std::nullopt, 2};
  }
  if (frames->count() && !o.headless) o.windowAsked = true;
  return {o, 0};
}

}  // namespace app
