#include "app/launch_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace app {
namespace {

// CLI11's ranges let "nan" through (every comparison with it is false): a run of nan seconds
// would never end.
const CLI::Validator kFinite(
    [](std::string& text) {
      double v = 0;
      if (CLI::detail::lexical_cast(text, v) && !std::isfinite(v)) return "Value " + text + " is not a finite number";
      return std::string();
    },
    "FINITE");

// CLI11 reads "-1" into an unsigned seed as 2^64 - 1 and saturates a longer number: a typo
// would pass as a seed nobody chose.
const CLI::Validator kSeedDigits(
    [](std::string& text) {
      std::uint64_t v = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return std::string();
      return "Value " + text + " is not a whole number from 0 to 18446744073709551615";
    },
    "DIGITS");

// The store moves a file it cannot read aside; a folder given by mistake must not be.
const CLI::Validator kNotAFolder(
    [](std::string& path) {
      std::error_code ec;
      return std::filesystem::is_directory(path, ec) ? path + " is a folder, not a save file" : std::string();
    },
    "FILE");

}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  CLI::App cli{"Wavebreaker: a side-view melee action game"};
  cli.set_version_flag("--version", std::string("wavebreaker ") + WB_VERSION);
  LaunchOptions o;
  int stage = 0;
  std::uint64_t seed = 0;
  std::string fontsDir;
  cli.footer("Exit codes: 0 done, 1 a file the game needs is missing or unusable (named above), 2 a bad argument.");
  cli.add_flag("-v,--verbose", o.verbose, "Write debug lines to the log");
  cli.add_flag("--headless", o.headless, "Run without a window, at fixed 1/60 s frames, and print one JSON line");
  auto* stageOpt =
      cli.add_option("--stage", stage, "Start a battle of this stage (1..60, 61 endless)")->check(CLI::Range(1, 61));
  cli.add_flag("--hard", o.hard, "The hard campaign")->needs(stageOpt);
  cli.add_option("--seconds", o.seconds, "Headless: seconds to run before a timeout (default 600; 0: no limit)")
      ->check(kFinite)
      ->check(CLI::Range(0.0, 1.0e7));
  int weapon = 0, upgrade = 0, level = 0;
  auto* weaponOpt = cli.add_option("--weapon", weapon, "Equip this weapon (0..9), owning it")->check(CLI::Range(0, 9));
  auto* upgradeOpt =
      cli.add_option("--upgrade", upgrade, "Upgrade level (0..5) of the equipped weapon")->check(CLI::Range(0, 5));
  auto* levelOpt = cli.add_option("--level", level, "Fighter level (1..90)")->check(CLI::Range(1, 90));
  cli.add_option("--set", o.settings, "Set a saved field of the game state before the battle: FIELD=VALUE")
      ->allow_extra_args(false);
  cli.add_flag("--bot", o.bot, "The autoplay bot plays the battle");
  cli.add_flag("--show-only-physics", o.showOnlyPhysics,
               "Headless: simulate the show-only bodies (the pieces of the dead) as a window does");
  cli.add_option("--record", o.recordPath, "Write every input of the run to this file");
  auto* replayOpt = cli.add_option("--replay", o.replayPath, "Play a recorded run back headless and check its end");
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source (a headless run repeats exactly)")
                      ->check(kSeedDigits);
  cli.add_option("--save", o.savePath, "Save file to use instead of the player's own")
      ->check(kNotAFolder);
  cli.add_option("--assets", o.assetsDir, "Folder of the game's data files (skeletons/ inside)")
      ->check(CLI::ExistingDirectory);
  auto* config = cli.add_option("--config", o.window.configPath, "Settings file to read instead of the player's own")
                     ->check(CLI::ExistingFile);
  auto* fonts = cli.add_option("--fonts", fontsDir, "Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf")
                    ->check(CLI::ExistingDirectory);
  auto* scene = cli.add_option("--scene", o.window.scene, "Open the window on this scene");
  auto* shot =
      cli.add_option("--screenshot", o.window.screenshotPath, "Write frame --frames (default 1) as a PNG and exit");
  auto* frames = cli.add_option("--frames", o.window.frames, "Frames to run (with --screenshot: the frame to capture)")
                     ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 40));
  cli.add_option("--soak-log", o.soakLogPath, "Headless: append a line per wave and per game minute (bodies, memory)");
  cli.add_option("--write-icon", o.iconPath, "Draw the desktop icon (the logo emblem) to this PNG and exit");
  auto* fullscreen = cli.add_flag("--fullscreen", o.window.fullscreen, "Start fullscreen (F11 toggles)");
  auto* frameTimes = cli.add_option("--frame-times", o.frameTimesPath,
                                    "Window: write the seconds of every frame to this file, one a line, at exit")
                         ->check(kNotAFolder);
  auto* layout = cli.add_option("--dump-layout", o.layoutPath,
                                 "Window: keep every clickable of the current scene (name, pixel box, locked) "
                                 "in this JSON file")
                     ->check(kNotAFolder);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);  // prints the help, the version or the error
    return {std::nullopt, code == 0 ? 0 : kExitBadArgument};
  }
  if (stageOpt->count()) o.stage = stage;
  if (weaponOpt->count()) o.weapon = weapon;
  if (upgradeOpt->count()) o.upgrade = upgrade;
  if (levelOpt->count()) o.level = level;
  if (replayOpt->count()) {
    // A replay brings its own launch settings.
    for (const CLI::Option* opt : cli.get_options())
      if (opt->count() && opt != replayOpt && opt->get_name() != "--verbose" && opt->get_name() != "--assets" &&
          opt->get_name() != "--show-only-physics") {
        std::fprintf(stderr,
                     "wavebreaker: --replay takes no other option than --verbose, --assets and --show-only-physics "
                     "(got %s)\n",
                     opt->get_name().c_str());
        return {std::nullopt, kExitBadArgument};
      }
    o.headless = true;
  }
  if (seedOpt->count()) o.seed = seed;
  if (fonts->count()) {
    o.window.fonts.regular = fontsDir + "/DejaVuSans.ttf";
    o.window.fonts.bold = fontsDir + "/DejaVuSans-Bold.ttf";
  }
  o.windowAsked = scene->count() || shot->count() || fullscreen->count() || config->count() || fonts->count() ||
                  frameTimes->count() || layout->count();
  if (o.headless && o.windowAsked) {
    std::fprintf(stderr,
                 "wavebreaker: --headless cannot be combined with --scene, --screenshot, --fullscreen, --config, "
                 "--fonts, --frame-times or --dump-layout\n");
    return {std::nullopt, kExitBadArgument};
  }
  if (frames->count() && !o.headless) o.windowAsked = true;
  return {o, 0};
}

}  // namespace app
