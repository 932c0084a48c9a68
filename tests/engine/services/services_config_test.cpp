// Reading the services settings: every kind of key, comments, and the lines that are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/services/services_config.h"

namespace {

// Checks a fresh config's defaults, the parser on good and bad text, the default path, and loading
// from a real file. ParseServicesConfig writes into the config it is given and returns the
// problems with line number, text and reason; a bad line leaves its setting alone while the lines
// around it still apply. LoadServicesConfig does the same for a file and logs what it ignored. The
// path depends on environment variables, so the tests that need it swap them through ScopedEnv,
// which puts them back.
TEST(ServicesConfig, DefaultsArePlaceholdersOfOurOwn) {
  const eng::ServicesConfig c;
  for (const std::string* id : {&c.rewardedAppId, &c.rewardedUnitId, &c.fallbackGameId})
    EXPECT_NE(id->find("wavebreaker"), std::string::npos) << *id;
  EXPECT_TRUE(c.socialWebUrl.starts_with("https://wavebreaker.example/")) << c.socialWebUrl;
  EXPECT_TRUE(c.ratingLink.empty()) << "no store page to send a player to until there is one";
  EXPECT_FALSE(c.socialAppLink.empty());
  EXPECT_FALSE(c.fallbackPlacement.empty());
}

// The text mixes a CRLF line end, spaces around keys and values, a missing space at '=', and a
// last line without a newline. None of these may reach the stored values or raise a problem.
TEST(ServicesConfig, AppliesEveryKindOfKeyAndSkipsCommentsAndBlankLines) {
  eng::ServicesConfig c;
  const auto problems = eng::ParseServicesConfig(
      "# identifiers\n"
      "rewarded_app_id = app-7\r\n"
      "  rewarded_unit_id=unit-9  \n"
      "\n"
      "fallback_game_id = \"1234567\"\n"
      "fallback_placement = video\n"
      "social_app_link = fb://page/42\n"
      "social_web_url = https://social.example/page#top\n"
      "rating_link = https://store.example/app?id=wb&x=1\n"
      "network_available = no\n"
      "local_rewarded_fill = false\n"
      "local_fallback_ready = 0\n"
      "local_load_seconds = 0\n"
      "local_video_seconds = 2.5",
      c);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(c.rewardedAppId, "app-7");
  EXPECT_EQ(c.rewardedUnitId, "unit-9");
  // The quotes around the value are taken off.
  EXPECT_EQ(c.fallbackGameId, "1234567");
  EXPECT_EQ(c.fallbackPlacement, "video");
  EXPECT_EQ(c.socialAppLink, "fb://page/42");
  EXPECT_EQ(c.socialWebUrl, "https://social.example/page#top");  // '#' inside a value is kept
  EXPECT_EQ(c.ratingLink, "https://store.example/app?id=wb&x=1");  // so is a second '='
  // "no", "false" and "0" all read as false, one spelling for each of the three switches.
  EXPECT_FALSE(c.networkAvailable);
  EXPECT_FALSE(c.localRewardedFill);
  EXPECT_FALSE(c.localFallbackReady);
  // Zero is a valid load delay, though the next test shows it refused as a video length.
  EXPECT_EQ(c.localLoadSeconds, 0.0f);
  EXPECT_EQ(c.localVideoSeconds, 2.5f);
}

TEST(ServicesConfig, BadLinesAreReportedWithTheirNumberAndLeaveTheDefaults) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // A number must fill the whole value, so "3s" is refused and not read as 3. "inf" fails as a
  // number, while -1 is a number and fails on its range.
  const Case cases[] = {
      {"rewarded_app_id app-7", "expected key = value"},
      {"= value", "missing key"},
      {"rewarded_app_idd = x", "unknown key"},
      {"rewarded_app_id =", "empty value"},
      {"rating_link = https://a.example/x y", "spaces or control characters in the value"},
      {"network_available = maybe", "expected true or false"},
      {"local_video_seconds = five", "expected seconds"},
      {"local_video_seconds = 3s", "expected seconds"},
      {"local_video_seconds = 0", "seconds out of"},
      {"local_load_seconds = -1", "seconds out of"},
      {"local_load_seconds = inf", "expected seconds"},
  };
  for (const Case& k : cases) {
    eng::ServicesConfig c;
    const auto problems = eng::ParseServicesConfig(std::string("# first\n") + k.line + "\nfallback_placement = p2\n", c);
    ASSERT_EQ(problems.size(), 1u) << k.line;
    EXPECT_EQ(problems[0].line, 2) << k.line;
    EXPECT_EQ(problems[0].text, k.line);
    // Only the start of the reason is compared, so a message may go on to name the allowed range.
    EXPECT_TRUE(problems[0].reason.starts_with(k.reason)) << k.line << ": " << problems[0].reason;
    // The bad line changes nothing; the good one after it still applies.
    const eng::ServicesConfig defaults;
    EXPECT_EQ(c.rewardedAppId, defaults.rewardedAppId);
    EXPECT_EQ(c.ratingLink, defaults.ratingLink);
    EXPECT_EQ(c.networkAvailable, defaults.networkAvailable);
    EXPECT_EQ(c.localVideoSeconds, defaults.localVideoSeconds);
    EXPECT_EQ(c.localLoadSeconds, defaults.localLoadSeconds);
    EXPECT_EQ(c.fallbackPlacement, "p2");
  }
}

// Sets an environment variable for one scope, or removes it when the value is null, and restores
// the earlier state at the end. The change holds for the whole process. The name is kept as a
// pointer, so it must outlive the object; the tests pass literals.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. The
    // flag tells a variable that was empty from one that was not set.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1); else unsetenv(name_);
  }
 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(ServicesConfig, FileComesFromTheXdgConfigFolderOrHome) {
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(eng::DefaultServicesConfigPath(), "/tmp/cfg/wavebreaker/services");
  }
  // An empty XDG_CONFIG_HOME counts as not set, so the path falls back to .config under HOME.
  ScopedEnv xdg("XDG_CONFIG_HOME", "");
  ScopedEnv home("HOME", "/home/player");
  EXPECT_EQ(eng::DefaultServicesConfigPath(), "/home/player/.config/wavebreaker/services");
}

TEST(ServicesConfig, LoadingAFileWarnsAboutEachIgnoredLine) {
  const std::filesystem::path dir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "services_config" / "wavebreaker";
  std::filesystem::create_directories(dir);
  {
    // The stream closes with this block, so the whole text is in the file before it is loaded.
    std::ofstream out(dir / "services");
    out << "rating_link = https://store.example/rate\nbogus line\nlocal_video_seconds = 3\n";
  }
  // The default path adds "wavebreaker/services" itself, so the variable names the folder above.
  ScopedEnv xdg("XDG_CONFIG_HOME", dir.parent_path().c_str());
  eng::log::Capture log;
  const eng::ServicesConfig c = eng::LoadServicesConfig(eng::DefaultServicesConfigPath());
  EXPECT_EQ(c.ratingLink, "https://store.example/rate");
  EXPECT_EQ(c.localVideoSeconds, 3.0f);
  EXPECT_TRUE(log.Contains("services:2: ignored \"bogus line\""));

  // A file that does not exist gives the defaults.
  const eng::ServicesConfig missing = eng::LoadServicesConfig((dir / "absent").string());
  EXPECT_EQ(missing.ratingLink, eng::ServicesConfig{}.ratingLink);
}

}  // namespace
