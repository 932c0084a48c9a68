// The command line: good arguments parse, bad ones end with exit code 2.
#include <gtest/gtest.h>

#include <vector>

#include "app/launch_options.h"

namespace {

// Puts the program name in front as argv[0], so the tests list only the arguments a player would
// type.
app::ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "wavebreaker");
  return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(LaunchOptions, HeadlessBattleArguments) {
  auto r = Parse({"--headless", "--stage", "61", "--seconds", "30", "--seed", "7", "--save", "/tmp/x.db"});
  ASSERT_TRUE(r.options);
  EXPECT_TRUE(r.options->headless);
  EXPECT_EQ(r.options->stage, 61);
  EXPECT_EQ(r.options->seed, 7u);
  EXPECT_DOUBLE_EQ(r.options->seconds, 30);
  EXPECT_EQ(r.options->savePath, "/tmp/x.db");
  // No window option is among the arguments, so windowAsked keeps its false.
  EXPECT_FALSE(r.options->windowAsked);
}

TEST(LaunchOptions, BattleLoadoutBotAndReplays) {
  auto r = Parse({"--headless", "--stage", "5", "--weapon", "3", "--upgrade", "2", "--level", "40", "--set",
                  "Dog=1", "--set", "TotalCoin=5", "--bot", "--record", "x.replay"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->weapon, 3);
  EXPECT_EQ(r.options->upgrade, 2);
  EXPECT_EQ(r.options->level, 40);
  // A repeated --set adds to the list, and the order of the command line is kept.
  EXPECT_EQ(r.options->settings, (std::vector<std::string>{"Dog=1", "TotalCoin=5"}));
  EXPECT_TRUE(r.options->bot);
  EXPECT_EQ(r.options->recordPath, "x.replay");
  // No --seconds was given, so a headless battle falls back to the default limit.
  EXPECT_DOUBLE_EQ(r.options->seconds, app::LaunchOptions::kDefaultBattleSeconds);

  EXPECT_FALSE(r.options->showOnlyPhysics);

  auto replay = Parse({"--replay", "x.replay", "-v"});
  ASSERT_TRUE(replay.options);
  // --replay turns headless on by itself; the flag was not passed.
  EXPECT_TRUE(replay.options->headless);
  EXPECT_EQ(replay.options->replayPath, "x.replay");
  // The pieces of the dead change nothing in a battle: a replay may simulate them or not.
  auto pieces = Parse({"--replay", "x.replay", "--show-only-physics"});
  ASSERT_TRUE(pieces.options);
  EXPECT_TRUE(pieces.options->showOnlyPhysics);
}

// Covers values just out of range (stage 62, while 61 parses above), flags without their value,
// text that is no number, and options that exclude each other, such as --replay with --stage,
// --record or --bot.
TEST(LaunchOptions, BadArgumentsExitWithTwo) {
  // Some entries guard against lenient number parsing: nan is neither below nor above any limit,
  // -1 could wrap round to a huge unsigned seed, and the twenty nines do not fit in 64 bits.
  const std::vector<std::vector<const char*>> bad = {
      {"--stage", "0"},     {"--stage", "62"},          {"--seed", "abc"},
      {"--no-such-flag"},   {"--hard"},                 {"--headless", "--screenshot", "a.png"},
      {"--seconds", "-1"},  {"--frames", "0"},          {"--stage"},
      {"--weapon", "10"},   {"--weapon", "-1"},         {"--upgrade", "6"},
      {"--level", "0"},     {"--level", "91"},          {"--set"},
      {"--replay", "a.replay", "--stage", "2"},         {"--replay", "a", "--record", "b"},
      {"--replay", "a", "--bot"},                       {"--headless", "--frame-times", "t.txt"},
      {"--replay", "a", "--frame-times", "t.txt"},
      {"--seconds", "nan"}, {"--seed", "-1"},           {"--seed", "99999999999999999999"},
  };
  for (const auto& args : bad) {
    auto r = Parse(args);
    EXPECT_FALSE(r.options) << args[0];
    EXPECT_EQ(r.exitCode, 2) << args[0];
  }
}

// Here too there are no options to run with, but nothing went wrong. The caller can tell this from
// a bad command line only by the exit code, 0 instead of 2.
TEST(LaunchOptions, HelpAndVersionExitWithZero) {
  for (const char* flag : {"--help", "--version"}) {
    auto r = Parse({flag});
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 0) << flag;
  }
}

}  // namespace
