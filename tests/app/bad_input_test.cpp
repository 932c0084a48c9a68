// The real game binary given bad input: a bad argument ends with 2, a file the game needs that is
// missing or unusable with 1, a damaged settings file or save is reported and play goes on. Each
// case checks the exit code and that the message names what was wrong; none may crash or hang.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;  // -1: killed by a signal or by the timeout
  std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a check for empty output also passes
// when the file is absent.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the parent folders first because ofstream does not, and truncates, so an existing file
// is replaced whole. The temporary stream closes at the end of the statement, which puts the bytes
// in the file before the game is started on it.
void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class BadInput : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(WB_TEST_OUTPUT_DIR) / "bad_input" / info->name();
    // Leftovers of an earlier run would mislead the checks: an old save.db.corrupt- file, for
    // instance, would raise the count in the save test to 2.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }

  /// Runs the game with `args`; its own save and settings live under `dir`, never the player's.
  Outcome Run(const std::vector<std::string>& args) const { return Finish(Start(args)); }

  /// Starts the game with `args` in the background (stdout and stderr to files named by `tag`).
  pid_t Start(const std::vector<std::string>& args, const std::string& tag = "") const {
    const fs::path out = dir / ("stdout" + tag + ".txt"), err = dir / ("stderr" + tag + ".txt");
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
      setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
      std::vector<char*> argv{const_cast<char*>(WB_GAME_BINARY)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(WB_GAME_BINARY, argv.data());
      _exit(127);
    }
    return pid;
  }

  /// Waits for a game started with Start (up to 120 s) and collects what it left.
  Outcome Finish(pid_t pid, const std::string& tag = "") const {
    Outcome o;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the game did not finish within 120 s";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
    o.out = ReadFile(dir / ("stdout" + tag + ".txt"));
    o.err = ReadFile(dir / ("stderr" + tag + ".txt"));
    return o;
  }

  fs::path dir;
};

// A failure is recorded without ending the test, so the remaining cases still run. Both arguments
// are evaluated twice and should have no side effects.
#define EXPECT_CONTAINS(text, needle) \
  EXPECT_NE(std::string(text).find(needle), std::string::npos) << "no \"" << (needle) << "\" in:\n" << (text)

TEST_F(BadInput, ABadArgumentEndsWithTwoAndNamesTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  const std::vector<Case> cases{
      {{"--stage", "0"}, "--stage"},
      {{"--stage", "62"}, "--stage"},
      {{"--headless", "--stage", "abc"}, "--stage"},
      {{"--seed", "abc"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--headless", "--seconds", "nan"}, "--seconds"},
      {{"--headless", "--seconds", "-1"}, "--seconds"},
      {{"--no-such-flag"}, "--no-such-flag"},
      {{"--hard"}, "--stage"},
      {{"--stage"}, "--stage"},
      {{"--config", "/nonexistent/wb-config"}, "/nonexistent/wb-config"},
      {{"--config", (dir / "fifo").string()}, (dir / "fifo").string()},  // would block the start
      {{"--config", "/dev/zero"}, "/dev/zero"},                          // would never end
      // An empty value is a slip, not "the default": --save "" once wrote the player's own save.
      {{"--headless", "--save", ""}, "--save"},
      {{"--write-icon", ""}, "--write-icon"},
      {{"--scene", ""}, "--scene"},
      {{"--replay", ""}, "--replay"},
      {{"--headless", "--record", ""}, "--record"},
      {{"--config", ""}, "--config"},
      {{"--headless", "--soak-log", ""}, "--soak-log"},
      // One rule for every number: plain decimal.
      {{"--headless", "--stage", "0x10"}, "--stage"},
      {{"--headless", "--stage", " 5"}, "--stage"},
      {{"--headless", "--stage", "5 "}, "--stage"},
      {{"--headless", "--seed", "0x10"}, "--seed"},
      {{"--headless", "--weapon", "+1"}, "--weapon"},
      {{"--headless", "--seconds", "1e3"}, "--seconds"},
      {{"--headless", "--seconds", " 2"}, "--seconds"},
      {{"--headless", "--seconds", "0.01"}, "--seconds"},  // under one frame: would never end
      {{"--headless", "--fullscreen"}, "--headless"},
      {{"--scene", "NoSuchScene", "--screenshot", "shot.png"}, "NoSuchScene"},
      {{"--headless", "--save", (dir / "a_folder").string()}, (dir / "a_folder").string()},
  };
  fs::create_directories(dir / "a_folder");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_CONTAINS(o.err, c.named);
    EXPECT_EQ(o.out, "");  // no run, no summary
  }
  EXPECT_TRUE(fs::is_directory(dir / "a_folder"));  // not moved aside as an unreadable save
}

TEST_F(BadInput, AMissingOrDamagedFileEndsWithOneAndNamesTheFile) {
  const fs::path emptyFolder = dir / "empty";
  fs::create_directories(emptyFolder);
  // A copy of the data folder with its rig cut short, as a failed copy would leave it.
  const fs::path damaged = dir / "damaged_assets";
  fs::copy(fs::path(WB_SOURCE_DIR) / "assets", damaged, fs::copy_options::recursive);
  const fs::path rig = damaged / "skeletons" / "test_rig.json";
  const std::string text = ReadFile(rig);
  WriteFile(rig, text.substr(0, text.size() / 2));
  const fs::path aFile = dir / "a_file";
  WriteFile(aFile, "not a folder");
  // What is not a regular file is not a save: nothing may be renamed, moved or made in its place.
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/null", dir / "to_null");
  fs::create_symlink(dir / "unmounted" / "save.db", dir / "dangling");
  // Fonts the player pointed at are theirs: no advice to install the system's package.
  const fs::path badFonts = dir / "bad_fonts";
  WriteFile(badFonts / "DejaVuSans.ttf", "not a font");
  WriteFile(badFonts / "DejaVuSans-Bold.ttf", "not a font");

  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  const std::vector<Case> cases{
      {{"--headless", "--assets", emptyFolder.string()}, emptyFolder.string()},
      {{"--headless", "--assets", damaged.string()}, rig.string()},
      {{"--fonts", emptyFolder.string(), "--screenshot", (dir / "shot.png").string()},
       (emptyFolder / "DejaVuSans.ttf").string()},
      {{"--headless", "--save", (aFile / "save.db").string()}, (aFile / "save.db").string()},
      {{"--headless", "--assets", "/nonexistent/wb-assets"}, "/nonexistent/wb-assets"},
      {{"--headless", "--save", fifo.string()}, fifo.string() + ": is a FIFO"},
      {{"--headless", "--save", (dir / "to_null").string()}, "a character device"},
      {{"--headless", "--save", (dir / "dangling").string()}, (dir / "dangling").string()},
      {{"--fonts", "/nonexistent/wb-fonts", "--screenshot", (dir / "shot.png").string()}, "/nonexistent/wb-fonts"},
      {{"--fonts", badFonts.string(), "--screenshot", (dir / "shot.png").string()},
       (badFonts / "DejaVuSans.ttf").string()},
      {{"--headless", "--stage", "1", "--seconds", "1", "--soak-log", "/nonexistent/wb/soak.log"},
       "/nonexistent/wb/soak.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_CONTAINS(o.err, c.named);
    EXPECT_EQ(o.err.find("fonts-dejavu"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
  }
  EXPECT_FALSE(fs::exists(dir / "shot.png"));
  EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
  EXPECT_EQ(fs::read_symlink(dir / "to_null"), "/dev/null");
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
  EXPECT_FALSE(fs::exists(dir / "unmounted"));
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
}

TEST_F(BadInput, DamagedSettingsAreReportedLineByLineAndIgnored) {
  const fs::path settings = dir / "settings";
  WriteFile(settings, "music_volume = loud\nthis is not a setting\nkey_attack = J\n");
  // This path is under the XDG_CONFIG_HOME that Run sets, so the game finds the file without an
  // argument naming it.
  const fs::path services = dir / "config" / "wavebreaker" / "services";
  WriteFile(services, "network_available = maybe\n");
  const fs::path shot = dir / "shot.png";
  const Outcome o = Run({"--config", settings.string(), "--screenshot", shot.string()});
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_CONTAINS(o.err, settings.string() + ":1");
  EXPECT_CONTAINS(o.err, settings.string() + ":2");
  EXPECT_EQ(o.err.find(settings.string() + ":3"), std::string::npos) << o.err;
  EXPECT_CONTAINS(o.err, services.string() + ":1");
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(BadInput, AnUnreadableSaveIsKeptAsideReportedAndPlayGoesOn) {
  const fs::path save = dir / "save.db";
  WriteFile(save, std::string(3000, '\x5a'));
  const Outcome o = Run({"--headless", "--stage", "61", "--seconds", "1", "--save", save.string()});
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_CONTAINS(o.err, save.string());
  EXPECT_CONTAINS(o.out, "\"stage\":61");
  int asideCount = 0;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("save.db.corrupt-", 0) == 0) {
      ++asideCount;
      // The set-aside file must hold the original bytes, so nothing of the player's save is lost.
      EXPECT_EQ(ReadFile(e.path()), std::string(3000, '\x5a'));
    }
  EXPECT_EQ(asideCount, 1);
}

}  // namespace

namespace {

/// The tape's checksum over its body, as the game writes it (64-bit FNV-1a).
std::string Resealed(const std::string& tape) {
  const std::string body = tape.substr(0, tape.rfind("checksum "));
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : body) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  char sum[32];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(h));
  return body + "checksum " + sum + "\n";
}

/// `tape` with the first line starting with `prefix` replaced by `line` (or `line` added before
/// the end line when `prefix` is empty), sealed again.
std::string Edited(const std::string& tape, const std::string& prefix, const std::string& line) {
  std::string out = tape;
  const std::size_t at = out.find("\n" + (prefix.empty() ? std::string("end ") : prefix)) + 1;
  const std::size_t eol = out.find('\n', at);
  if (prefix.empty())
    out.insert(at, line + "\n");
  else
    out.replace(at, eol - at, line);
  return Resealed(out);
}

}  // namespace

// A replay is a file from outside: its end and its arguments are bounded like any input.
TEST_F(BadInput, AnEditedReplayIsRefusedNotRunForEver) {
  const fs::path recorded = dir / "run.replay";
  const Outcome made = Run({"--headless", "--stage", "1", "--seconds", "2", "--record", recorded.string()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string tape = ReadFile(recorded);
  const std::string end = tape.substr(tape.find("\nend ") + 1, tape.find('\n', tape.find("\nend ") + 1) - tape.find("\nend ") - 1);
  const std::string rest = end.substr(end.find(' ', 4));  // after the frame count
  struct Case {
    const char* what;
    std::string tape;
    std::string named;
  };
  const std::vector<Case> cases{
      {"end at frame 0", Edited(tape, "end ", "end 0" + rest), "frames"},
      {"end past its own limit", Edited(tape, "end ", "end 999999999999" + rest), "frames"},
      {"a soak log to write", Edited(tape, "", "arg --soak-log\narg " + (dir / "written.log").string()), "--soak-log"},
      {"a save to write", Edited(tape, "", "arg --save=" + (dir / "written.db").string()), "--save"},
      {"a word without its option", Edited(tape, "arg --headless", "arg stray"), "stray"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir / "edited.replay";
    WriteFile(file, c.tape);
    const Outcome o = Run({"--replay", file.string()});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_CONTAINS(o.err, c.named);
    EXPECT_EQ(o.out, "");
  }
  EXPECT_FALSE(fs::exists(dir / "written.log"));
  EXPECT_FALSE(fs::exists(dir / "written.db"));
  // The recording itself still plays back the same.
  const Outcome same = Run({"--replay", recorded.string()});
  EXPECT_EQ(same.exitCode, 0) << same.err;
  EXPECT_CONTAINS(same.out, "\"replay\":\"same\"");
}

// Whatever bytes a file holds, the log shows them escaped and cut: a settings value must not
// retitle the terminal or fill it.
TEST_F(BadInput, RawBytesFromAFileNeverReachTheLog) {
  const fs::path settings = dir / "settings";
  constexpr char kNulAndFf[] = "camera_shake = a\0b\xff\n";
  WriteFile(settings, std::string("window = \x1b]0;owned\x07\n") + std::string(kNulAndFf, sizeof kNulAndFf - 1) +
                          "music_volume = " + std::string(50000, 'x') + "\n");  // quoted back in its line
  const Outcome o = Run({"--config", settings.string(), "--screenshot", (dir / "shot.png").string()});
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_CONTAINS(o.err, settings.string() + ":1");
  EXPECT_CONTAINS(o.err, "\\x1b]0;owned\\x07");
  EXPECT_CONTAINS(o.err, "\\x00b\\xff");
  for (const char raw : {'\x1b', '\x07', '\0', '\xff'}) EXPECT_EQ(o.err.find(raw), std::string::npos) << int(raw);
  std::size_t longest = 0;
  for (std::size_t at = 0, eol; at < o.err.size(); at = eol + 1) {
    eol = o.err.find('\n', at);
    if (eol == std::string::npos) eol = o.err.size();
    longest = std::max(longest, eol - at);
  }
  EXPECT_LT(longest, 2100u);
}

namespace {

/// The coins the save at `path` holds, or nothing when it cannot be read.
std::optional<int> SavedCoins(const fs::path& path) {
  eng::SqliteStore::OpenResult r = eng::SqliteStore::Open(path.string());
  return r.store ? r.store->GetInt("TotalCoin") : std::nullopt;
}

/// Waits until a game started on `save` has written its first keys and runs its frames.
bool WaitUntilRunning(const fs::path& save) {
  for (int i = 0; i < 600; ++i) {
    if (fs::exists(save) && SavedCoins(save)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace

// Two copies on one save: the older one's quit save would overwrite the newer one's progress.
TEST_F(BadInput, ASecondCopyOnTheSameSaveRefusesToStartUntilTheFirstIsGone) {
  const fs::path save = dir / "save.db";
  const pid_t first = Start({"--scene", "Menu", "--save", save.string()}, "-first");
  ASSERT_TRUE(WaitUntilRunning(save));
  const Outcome second = Run({"--headless", "--stage", "1", "--seconds", "1", "--save", save.string()});
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_CONTAINS(second.err, save.string());
  EXPECT_CONTAINS(second.err, "another copy of the game");
  EXPECT_EQ(second.out, "");
  kill(first, SIGKILL);  // a crash: the system lets go of the lock
  Finish(first, "-first");
  const Outcome third = Run({"--headless", "--stage", "1", "--seconds", "1", "--save", save.string()});
  EXPECT_EQ(third.exitCode, 0) << third.err;
}

// The launching terminal closing (SIGHUP), a kill (SIGTERM) and Ctrl+C (SIGINT) all end the game
// through the quit save. Coins set at start reach the file only through that save.
TEST_F(BadInput, EveryQuitSignalEndsThroughTheQuitSave) {
  for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    const fs::path save = dir / ("save" + std::to_string(signal) + ".db");
    const pid_t game = Start({"--scene", "GamePlay", "--save", save.string(), "--set", "TotalCoin=4321"});
    ASSERT_TRUE(WaitUntilRunning(save));
    EXPECT_EQ(SavedCoins(save), 22000) << "the first run's keys";
    kill(game, signal);
    const Outcome o = Finish(game);
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(SavedCoins(save), 4321) << o.err;
  }
}

// Counters a save holds at the top of their range stay there through a won battle (coins picked
// up and paid, kills, experience, the rate pacing) instead of wrapping to negative.
TEST_F(BadInput, CountersAtTheirTopStayThereThroughAWonBattle) {
  const fs::path save = dir / "save.db";
  const char* const counters[] = {"TotalCoin", "Key_numberkill", "ExpEnemyDie", "numberRate"};
  {
    eng::SqliteStore::OpenResult r = eng::SqliteStore::Open(save.string());
    ASSERT_TRUE(r.store);
    for (const char* key : counters) ASSERT_TRUE(r.store->SetInt(key, INT_MAX));
    ASSERT_TRUE(r.store->SetInt("Tutorial", 5));
  }
  const Outcome o = Run({"--headless", "--stage", "1", "--bot", "--seed", "1", "--save", save.string()});
  ASSERT_EQ(o.exitCode, 0) << o.err;
  EXPECT_CONTAINS(o.out, "\"result\":\"win\"");
  eng::SqliteStore::OpenResult r = eng::SqliteStore::Open(save.string());
  ASSERT_TRUE(r.store);
  for (const char* key : {"TotalCoin", "Key_numberkill", "numberRate"}) EXPECT_EQ(r.store->GetInt(key), INT_MAX) << key;
  // Experience past the level's threshold raised the level and started it again from 0.
  EXPECT_GE(r.store->GetInt("ExpEnemyDie").value_or(-1), 0);
  EXPECT_GT(r.store->GetInt("LevelPlayer").value_or(0), 1);
}

// Every rig and clip the game plays is checked at start: a data folder without one ends the start
// naming the file (and the clip), instead of an error at every spawn or an abort in the physics.
TEST_F(BadInput, ARigOrClipTheGameNeedsIsCheckedAtStart) {
  struct Case {
    const char* what;
    const char* rig;
    std::function<void(const fs::path&)> spoil;
    std::string named;
  };
  const auto replace = [](const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadFile(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteFile(file, text);
  };
  const std::vector<Case> cases{
      {"an enemy's rig gone", "enemy_A.json", [](const fs::path& f) { fs::remove(f); }, "enemy_A.json"},
      {"the fairy's rig gone", "fairy.json", [](const fs::path& f) { fs::remove(f); }, "fairy.json"},
      {"a boss's rig gone", "boss_1.json", [](const fs::path& f) { fs::remove(f); }, "boss_1.json"},
      {"an enemy's walk clip renamed", "enemy_A.json",
       [&](const fs::path& f) { replace(f, "\"Cr_Walk\"", "\"Cr_Stroll\""); }, "no clip \"Cr_Walk\""},
      {"the dog's run clip renamed", "dog.json", [&](const fs::path& f) { replace(f, "\"run\"", "\"trot\""); },
       "no clip \"run\""},
      {"a bone beyond float range", "enemy_A.json", [&](const fs::path& f) { replace(f, "\"y\": 0.86", "\"y\": 3.5e38"); },
       "out of range"},
      {"a skeleton scale of 1e30", "enemy_A.json",
       [&](const fs::path& f) { replace(f, "\"scale\": 0.9412", "\"scale\": 1e30"); }, "out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path assets = dir / "assets";
    fs::remove_all(assets);
    fs::copy(fs::path(WB_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    const fs::path rig = assets / "skeletons" / c.rig;
    c.spoil(rig);
    const Outcome o = Run({"--headless", "--stage", "10", "--seconds", "2", "--assets", assets.string()});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_CONTAINS(o.err, rig.string());
    EXPECT_CONTAINS(o.err, c.named);
    EXPECT_EQ(o.out, "");
  }
}
