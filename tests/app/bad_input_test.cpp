// The real game binary given bad input: a bad argument ends with 2, a file the game needs that is
// missing or unusable with 1, a damaged settings file or save is reported and play goes on. Each
// case checks the exit code and that the message names what was wrong; none may crash or hang.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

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
  Outcome Run(const std::vector<std::string>& args) const {
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
      // Set after the fork, so the variables reach the game but leave the test process's own
      // environment as it was.
      setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
      setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      // The redirected descriptors survive execv, so the game's output lands in the two files. The
      // codes 126 and 127 differ from the 0, 1 and 2 the tests expect, so a failed launch cannot
      // pass for a result of the game. _exit also avoids flushing stdio buffers copied from the
      // parent.
      if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
      std::vector<char*> argv{const_cast<char*>(WB_GAME_BINARY)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      // execv finds the end of the argument list by this null pointer.
      argv.push_back(nullptr);
      execv(WB_GAME_BINARY, argv.data());
      _exit(127);
    }
    Outcome o;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // With WNOHANG, waitpid returns 0 while the child still runs, which leaves room to check the
    // deadline between polls. A blocking wait would let a hung game hang the whole test.
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        // The killed child must still be reaped. Its status then reports a signal, not an exit, so
        // exitCode keeps its -1.
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the game did not finish within 120 s";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
    // Read after the child has ended, so both texts are complete.
    o.out = ReadFile(out);
    o.err = ReadFile(err);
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
  // Stage 62 is refused here while the unreadable-save test plays stage 61, which pins the upper
  // limit. For --hard alone the message has to name --stage, the option it lacks.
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
      {{"--assets", "/nonexistent/wb-assets"}, "/nonexistent/wb-assets"},
      {{"--config", "/nonexistent/wb-config"}, "/nonexistent/wb-config"},
      {{"--headless", "--fullscreen"}, "--headless"},
      {{"--scene", "NoSuchScene", "--screenshot", "shot.png"}, "NoSuchScene"},
      {{"--headless", "--save", (dir / "a_folder").string()}, (dir / "a_folder").string()},
  };
  // The folder must exist before the loop: the case is about a save path that names a directory.
  fs::create_directories(dir / "a_folder");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_CONTAINS(o.err, c.named);
    EXPECT_EQ(o.out, "");  // no run, no summary
  }
  EXPECT_TRUE(fs::is_directory(dir / "a_folder"));  // not moved aside as an unreadable save
}

// Here the arguments are well formed and the fault lies in what they point to. A data folder that
// does not exist ends with 2 in the test above; one that exists but is empty ends with 1.
TEST_F(BadInput, AMissingOrDamagedFileEndsWithOneAndNamesTheFile) {
  const fs::path emptyFolder = dir / "empty";
  fs::create_directories(emptyFolder);
  // A copy of the data folder with its rig cut short, as a failed copy would leave it.
  const fs::path damaged = dir / "damaged_assets";
  // Works on a copy because the rig is about to be overwritten, and the source tree has to stay
  // intact.
  fs::copy(fs::path(WB_SOURCE_DIR) / "assets", damaged, fs::copy_options::recursive);
  const fs::path rig = damaged / "skeletons" / "test_rig.json";
  const std::string text = ReadFile(rig);
  WriteFile(rig, text.substr(0, text.size() / 2));
  // A regular file stands where the save's parent folder should be, so save.db can be neither
  // opened nor created beneath it.
  const fs::path aFile = dir / "a_file";
  WriteFile(aFile, "not a folder");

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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_CONTAINS(o.err, c.named);
    EXPECT_EQ(o.out, "");
  }
  EXPECT_FALSE(fs::exists(dir / "shot.png"));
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
