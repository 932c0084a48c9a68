/*
 * Turns the command line into launch options, or into an exit code when the program should stop at
 * once. The validators judge the raw text of single values before CLI11 converts it.
 * ParseCommandLine declares the options, parses, and only then applies the rules that span several
 * options: what a replay allows, what needs a window and what a headless run refuses. Those later
 * steps rely on the option pointers kept from the declarations, whose count() tells whether an
 * option was given.
 */
#include "app/launch_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace app {
namespace {

// One rule for every number on the command line: plain decimal, as a player types it. CLI11 alone
// would read "0x10" as 16, skip a leading space but not a trailing one, and let "nan" through its
// ranges (a run of nan seconds would never end).
bool Digits(std::string_view text) {
  // all_of is true for no characters, so empty text has to be refused separately; that is also
  // what turns down a lone "-", ".5" and "2." in the validators below.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const CLI::Validator kWholeNumber(
    [](std::string& text) {
      // One leading minus is cut, so "-5" passes as a whole number and is left to the option's
      // range check, while "--5" fails here.
      const std::string_view digits = text.starts_with('-') ? std::string_view(text).substr(1) : text;
      return Digits(digits) ? std::string() : "Value \"" + text + "\" is not a whole number";
    },
    "INT");

const CLI::Validator kDecimalNumber(
    [](std::string& text) {
      const std::string_view t = text;
      const auto dot = t.find('.');
      // Only the first dot splits the text, so in "1.2.3" the second part is "2.3" and fails.
      // Signs and exponents fail as well: "2.5" passes, "-1" and "1e3" do not.
      const bool ok = dot == std::string_view::npos ? Digits(t) : Digits(t.substr(0, dot)) && Digits(t.substr(dot + 1));
      return ok ? std::string() : "Value \"" + text + "\" is not a decimal number (such as 30 or 2.5)";
    },
    "NUMBER");

// CLI11 reads "-1" into an unsigned seed as 2^64 - 1 and saturates a longer number: a typo
// would pass as a seed nobody chose.
const CLI::Validator kSeedDigits(
    [](std::string& text) {
      std::uint64_t v = 0;
      // from_chars reports a number that does not fit instead of saturating it:
      // 18446744073709551615 passes and 18446744073709551616 is refused.
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (Digits(text) && ec == std::errc() && end == text.data() + text.size()) return std::string();
      return "Value \"" + text + "\" is not a whole number from 0 to 18446744073709551615";
    },
    "DIGITS");

// An empty value is a slip (an unset shell variable), never a way to ask for the default: it
// once made --save "" write the player's own save.
const CLI::Validator kNotEmpty([](std::string& text) { return text.empty() ? "an empty value" : std::string(); },
                               "");

// The store moves a file it cannot read aside; a folder given by mistake must not be.
const CLI::Validator kNotAFolder(
    [](std::string& path) {
      // A path that does not exist passes, since is_directory is then false; a new file can be
      // named this way.
      std::error_code ec;
      return std::filesystem::is_directory(path, ec) ? path + " is a folder, not a save file" : std::string();
    },
    "FILE");

// A settings file is read whole at start: a FIFO would block it and a device never end.
const CLI::Validator kRegularFile(
    [](std::string& path) {
      std::error_code ec;
      // status follows symbolic links, so a link to a regular file is accepted and a dangling one
      // is reported as no such file.
      const auto status = std::filesystem::status(path, ec);
      if (!std::filesystem::exists(status)) return path + ": no such file";
      return std::filesystem::is_regular_file(status) ? std::string() : path + " is not a regular file";
    },
    "FILE");

}  // namespace

// A result without options means stop now with the given code, even when that code is 0, as after
// --help or --version. Callers must test for the options, not for a nonzero code.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
  CLI::App cli{"Wavebreaker: a side-view melee action game"};
  cli.set_version_flag("--version", std::string("wavebreaker ") + WB_VERSION);
  LaunchOptions o;
  int stage = 0;
  std::uint64_t seed = 0;
  cli.footer("Exit codes: 0 done, 1 a file the game needs is missing or unusable (named above), 2 a bad argument.");
  cli.add_flag("-v,--verbose", o.verbose, "Write debug lines to the log");
  cli.add_flag("--headless", o.headless, "Run without a window, at fixed 1/60 s frames, and print one JSON line");
  auto* stageOpt =
      cli.add_option("--stage", stage, "Start a battle of this stage (1..60, 61 endless)")->check(kWholeNumber)->check(CLI::Range(1, 61));
  // Given without --stage, this is a parse error and ends with the bad-argument code.
  cli.add_flag("--hard", o.hard, "The hard campaign")->needs(stageOpt);
  // The upper bound of 1e7 seconds is 600 million frames at 1/60 s. Zero is inside the range
  // because it stands for no limit.
  cli.add_option("--seconds", o.seconds, "Headless: seconds to run before a timeout (default 600; 0: no limit)")
      ->check(kDecimalNumber)
      ->check(CLI::Range(0.0, 1.0e7));
  int weapon = 0, upgrade = 0, level = 0;
  auto* weaponOpt = cli.add_option("--weapon", weapon, "Equip this weapon (0..9), owning it")->check(kWholeNumber)->check(CLI::Range(0, 9));
  auto* upgradeOpt =
      cli.add_option("--upgrade", upgrade, "Upgrade level (0..5) of the equipped weapon")->check(kWholeNumber)->check(CLI::Range(0, 5));
  auto* levelOpt = cli.add_option("--level", level, "Fighter level (1..90)")->check(kWholeNumber)->check(CLI::Range(1, 90));
  // One --set takes one FIELD=VALUE, so a bare word after it is not swallowed as a second value;
  // further fields repeat the option.
  cli.add_option("--set", o.settings, "Set a saved field of the game state before the battle: FIELD=VALUE")
      ->allow_extra_args(false);
  cli.add_flag("--bot", o.bot, "The autoplay bot plays the battle");
  cli.add_flag("--show-only-physics", o.showOnlyPhysics,
               "Headless: simulate the show-only bodies (the pieces of the dead) as a window does");
  cli.add_option("--record", o.recordPath, "Write every input of the run to this file")->check(kNotEmpty);
  auto* replayOpt = cli.add_option("--replay", o.replayPath, "Play a recorded run back headless and check its end")
                        ->check(kNotEmpty);
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source (a headless run repeats exactly)")
                      ->check(kSeedDigits);
  cli.add_option("--save", o.savePath, "Save file to use instead of the player's own")
      ->check(kNotEmpty)
      ->check(kNotAFolder);
  // Only an empty value is refused here; LoadAssets is what turns down a root that is not a
  // folder.
  cli.add_option("--assets", o.assetsDir, "Folder of the game's data files (skeletons/ inside)")
      ->check(kNotEmpty);
  auto* config = cli.add_option("--config", o.window.configPath, "Settings file to read instead of the player's own")
                     ->check(kNotEmpty)
                     ->check(kRegularFile);
  auto* fonts = cli.add_option("--fonts", o.fontsDir, "Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf")
                    ->check(kNotEmpty);
  auto* scene = cli.add_option("--scene", o.window.scene, "Open the window on this scene")->check(kNotEmpty);
  auto* shot =
      cli.add_option("--screenshot", o.window.screenshotPath, "Write frame --frames (default 1) as a PNG and exit")
          ->check(kNotEmpty);
  // Both bounds are 64-bit because 2^40 does not fit an int; the range is built from their type.
  auto* frames = cli.add_option("--frames", o.window.frames, "Frames to run (with --screenshot: the frame to capture)")
                     ->check(kWholeNumber)
                     ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 40));
  cli.add_option("--soak-log", o.soakLogPath, "Headless: append a line per wave and per game minute (bodies, memory)")
      ->check(kNotEmpty);
  cli.add_option("--write-icon", o.iconPath, "Draw the desktop icon (the logo emblem) to this PNG and exit")
      ->check(kNotEmpty);
  auto* fullscreen = cli.add_flag("--fullscreen", o.window.fullscreen, "Start fullscreen (F11 toggles)");
  auto* frameTimes = cli.add_option("--frame-times", o.frameTimesPath,
                                    "Window: write the seconds of every frame to this file, one a line, at exit")
                         ->check(kNotEmpty)
                         ->check(kNotAFolder);
  auto* layout = cli.add_option("--dump-layout", o.layoutPath,
                                 "Window: keep every clickable of the current scene (name, pixel box, locked) "
                                 "in this JSON file")
                     ->check(kNotEmpty)
                     ->check(kNotAFolder);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for help and version too, with code 0. Its many error codes are folded into the
    // single one the footer promises.
    const int code = cli.exit(e);  // prints the help, the version or the error
    return {std::nullopt, code == 0 ? 0 : kExitBadArgument};
  }
  // The locals start at 0, and 0 is a valid weapon and upgrade level, so only count() can tell a
  // given 0 from an option left out.
  if (stageOpt->count()) o.stage = stage;
  if (weaponOpt->count()) o.weapon = weapon;
  if (upgradeOpt->count()) o.upgrade = upgrade;
  if (levelOpt->count()) o.level = level;
  // The options are walked in declared order, and the first one not allowed is named: --replay
  // run.txt --seed 5 ends with "got --seed". get_name() gives the long name, so -v passes as
  // --verbose.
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
    // Set after the loop because --headless typed beside --replay is refused there. The window
    // options were refused there too, so the clash test below cannot fire for a replay.
    o.headless = true;
  }
  if (seedOpt->count()) o.seed = seed;
  // Both font paths come from the one folder; whether the files exist is not tested here.
  if (fonts->count()) {
    o.window.fonts.regular = o.fontsDir + "/DejaVuSans.ttf";
    o.window.fonts.bold = o.fontsDir + "/DejaVuSans-Bold.ttf";
  }
  // --frames is left out on purpose: it is accepted together with --headless and so must not count
  // as a clash.
  o.windowAsked = scene->count() || shot->count() || fullscreen->count() || config->count() || fonts->count() ||
                  frameTimes->count() || layout->count();
  if (o.headless && o.windowAsked) {
    std::fprintf(stderr,
                 "wavebreaker: --headless cannot be combined with --scene, --screenshot, --fullscreen, --config, "
                 "--fonts, --frame-times or --dump-layout\n");
    return {std::nullopt, kExitBadArgument};
  }
  // Zero skips this test as the no-limit value. One frame is about 0.0167 s, so 0.01 is refused
  // and 0.02 passes.
  if (o.seconds > 0 && o.seconds < LaunchOptions::kFrameSeconds) {
    std::fprintf(stderr, "wavebreaker: --seconds %g is less than one frame (1/60 s); 0 runs without a limit\n",
                 o.seconds);
    return {std::nullopt, kExitBadArgument};
  }
  // Has to follow the clash test: without --headless a bare --frames asks for a window, with it
  // the option changes nothing here.
  if (frames->count() && !o.headless) o.windowAsked = true;
  return {o, 0};
}

}  // namespace app
