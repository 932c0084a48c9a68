// The settings file: good lines apply, bad lines are reported with file:line and ignored.
#include "engine/ui/config.h"

#include "engine/core/user_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using eng::InputAction;

// The returned reference points into c, so the config has to outlive it; the tests pass a parse
// result held in a local variable.
const std::vector<std::string>& Keys(const eng::Config& c, InputAction a) {
  return c.bindings.keys[static_cast<std::size_t>(a)];
}

// One text mixes the tolerated forms: comment lines, a blank line, spaces around or missing at the
// equals sign, a carriage return before the newline, and a comment after a value.
TEST(ConfigTest, GoodLinesApply) {
  const auto r = eng::ParseConfig(
      "# my settings\n"
      "window = fullscreen\n"
      "  music_volume=0   \r\n"
      "effects_volume = 100 # loud\n"
      "key_attack = j, Enter\n"
      "pad_skill1 = Y\n"
      "camera_shake = off\n"
      "\n",
      "config");
  // The streamed front() is evaluated only when the expectation fails, so it is not called on an
  // empty list.
  EXPECT_TRUE(r.problems.empty()) << r.problems.front();
  EXPECT_TRUE(r.config.fullscreen);
  EXPECT_FALSE(r.config.cameraShake);
  EXPECT_TRUE(eng::ParseConfig("camera_shake = on\n", "config").config.cameraShake);
  EXPECT_TRUE(eng::ParseConfig("", "config").config.cameraShake) << "on by default";
  EXPECT_EQ(r.config.musicVolume, 0);
  EXPECT_EQ(r.config.effectsVolume, 100);
  // Names come back in one fixed spelling whatever the file used: "j" becomes "J" and "Enter"
  // becomes "Return", in the order written.
  EXPECT_EQ(Keys(r.config, InputAction::Attack), (std::vector<std::string>{"J", "Return"}));
  EXPECT_EQ(r.config.bindings.padButtons[static_cast<std::size_t>(InputAction::Skill1)],
            std::vector<std::string>{"y"});
  EXPECT_EQ(Keys(r.config, InputAction::Left), (std::vector<std::string>{"A", "Left"}));  // untouched default
}

TEST(ConfigTest, BadLinesAreReportedAndIgnored) {
  struct Case {
    const char* line;
    const char* why;
  };
  // Each why is a fragment searched for in the report, so rewording a parser message means
  // changing it here too. The volume range includes both ends: 101 and -5 fail here, while 0 and
  // 100 pass in GoodLinesApply.
  const Case cases[] = {
      {"window = huge", "window is \"windowed\" or \"fullscreen\""},
      {"music_volume = 101", "outside 0..100"},
      {"effects_volume = loud", "whole number"},
      {"music_volume = -5", "outside 0..100"},
      {"key_attack = J, Hyperspace", "unknown key \"Hyperspace\""},
      {"pad_attack = trigger", "unknown gamepad button \"trigger\""},
      {"key_jump = W", "no action named \"jump\""},
      {"camera_shake = yes", "camera_shake is \"on\" or \"off\", not \"yes\""},
      {"colour = blue", "unknown setting \"colour\""},
      {"just words", "expected \"key = value\""},
      {"= 3", "setting name is missing"},
      {"key_pause = F11", "unknown key \"F11\""},  // F11 always toggles fullscreen
      {"key_attack =", "no key named"},               // would leave the action with no key
      {"pad_attack = ,", "no gamepad button named"},
  };
  for (const Case& c : cases) {
    const auto r = eng::ParseConfig(std::string("music_volume = 40\n") + c.line + "\n", "/home/p/config");
    // An ASSERT, because the next checks index problems[0].
    ASSERT_EQ(r.problems.size(), 1u) << c.line;
    EXPECT_NE(r.problems[0].find("/home/p/config:2: "), std::string::npos) << r.problems[0];
    EXPECT_NE(r.problems[0].find(c.why), std::string::npos) << r.problems[0];
    EXPECT_EQ(r.config.musicVolume, 40) << c.line;  // the good line still counts
    EXPECT_FALSE(r.config.fullscreen);
    // J is the default for Attack, so "key_attack =" has to leave that key in place instead of an
    // empty list.
    EXPECT_EQ(Keys(r.config, InputAction::Attack), std::vector<std::string>{"J"}) << c.line;
  }
}

TEST(ConfigTest, FileOnDiskAndDefaultPath) {
  const std::filesystem::path dir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "config_test";
  std::filesystem::create_directories(dir / "wavebreaker");
  // A file that does not exist is no problem to report: the defaults apply silently.
  const auto missing = eng::LoadConfigFile((dir / "absent").string());
  EXPECT_TRUE(missing.problems.empty());
  EXPECT_FALSE(missing.config.fullscreen);
  EXPECT_EQ(missing.config.musicVolume, 100);

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load. The second window line is bad and must not undo the first.
  std::ofstream(dir / "wavebreaker" / "config") << "window = fullscreen\nwindow = tiny\n";
  ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  const std::string path = eng::DefaultConfigPath();
  EXPECT_EQ(path, (dir / "wavebreaker" / "config").string());
  const auto loaded = eng::LoadConfigFile(path);
  EXPECT_TRUE(loaded.config.fullscreen);
  ASSERT_EQ(loaded.problems.size(), 1u);
  EXPECT_NE(loaded.problems[0].find(path + ":2:"), std::string::npos);
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(eng::DefaultConfigPath(), "/home/someone/.config/wavebreaker/config");
  // The XDG rule: a relative XDG_CONFIG_HOME is ignored; without HOME the password entry's home
  // counts, never the folder the game was started in.
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
  EXPECT_EQ(eng::DefaultConfigPath(), "/home/someone/.config/wavebreaker/config");
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("HOME");
  // The result depends on the account running the test, so only its form is checked: empty or
  // absolute.
  const std::string homeless = eng::DefaultConfigPath();
  EXPECT_TRUE(homeless.empty() || homeless.front() == '/') << homeless;
  ::setenv("HOME", "", 1);
  EXPECT_TRUE(eng::DefaultConfigPath().empty() || eng::DefaultConfigPath().front() == '/');
}

// Only a small regular file is read as settings; anything else is named and the defaults hold.
TEST(ConfigTest, WhatIsNotASettingsFileIsReportedAndTheDefaultsHold) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(WB_TEST_OUTPUT_DIR) / "config_not_settings";
  // Leftovers of an earlier run must go first, since mkfifo fails when its path already exists.
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The setting line takes 17 bytes, so the file is 17 bytes over the limit. Its valid volume of 5
  // would show up below if any part of the file were applied.
  std::ofstream(dir / "huge") << "music_volume = 5\n" << std::string(eng::kMostSettingsFileBytes, '#');
  std::ofstream(dir / "locked") << "music_volume = 5\n";
  fs::permissions(dir / "locked", fs::perms::none);
  struct Case {
    std::string path;
    const char* why;
  };
  std::vector<Case> cases{
      {(dir / "folder").string(), "a folder"},
      {fifo.string(), "not a regular file"},  // would block the start
      {"/dev/zero", "not a regular file"},    // would never end
      {(dir / "huge").string(), "more than a settings file holds"},
  };
  if (geteuid() != 0) cases.push_back({(dir / "locked").string(), "cannot be read"});  // root reads anything
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto r = eng::LoadConfigFile(c.path);
    ASSERT_EQ(r.problems.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the report begins with the path.
    EXPECT_EQ(r.problems[0].rfind(c.path + ": ", 0), 0u) << r.problems[0];
    EXPECT_NE(r.problems[0].find(c.why), std::string::npos) << r.problems[0];
    EXPECT_EQ(r.config.musicVolume, 100);
  }
}

TEST(ConfigTest, AByteOrderMarkDoesNotCostTheFirstLine) {
  const std::filesystem::path file = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "config_bom";
  // These three bytes are the UTF-8 byte order mark; taken as part of the name, they would make
  // the setting unknown. The escape \xBF ends at the "m" because that is no hex digit; a name
  // starting with a to f would need a split literal.
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBFmusic_volume = 30\n";
  const auto r = eng::LoadConfigFile(file.string());
  EXPECT_TRUE(r.problems.empty()) << r.problems.front();
  EXPECT_EQ(r.config.musicVolume, 30);
}

}  // namespace
