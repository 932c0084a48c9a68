// The real game in a real (virtual) X display, pushed around the way a desktop does it: resized
// to odd sizes, minimised and restored, losing focus, closed from every scene. It must never
// crash, and a focus loss outside the splash and menu, or a close anywhere, must leave a save
// holding every key. The save is emptied behind the game's back before the event, so only a
// fresh write can fill it again.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kSavedKeys = 19;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The output of a shell command (stderr dropped).
std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
  }
  return out;
}

bool OnPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// What the window manager would send when the close button is pressed: WM_DELETE_WINDOW. Xvfb
// runs no window manager, so the test sends it itself through Xlib, opened at run time (SDL's
// own dependency; the tests do not link it).
class XClient {
 public:
  XClient() {
    lib_ = dlopen("libX11.so.6", RTLD_NOW);
    if (!lib_) return;
    open_ = reinterpret_cast<OpenFn>(dlsym(lib_, "XOpenDisplay"));
    atom_ = reinterpret_cast<AtomFn>(dlsym(lib_, "XInternAtom"));
    send_ = reinterpret_cast<SendFn>(dlsym(lib_, "XSendEvent"));
    flush_ = reinterpret_cast<DisplayFn>(dlsym(lib_, "XFlush"));
    close_ = reinterpret_cast<DisplayFn>(dlsym(lib_, "XCloseDisplay"));
    root_ = reinterpret_cast<RootFn>(dlsym(lib_, "XDefaultRootWindow"));
  }
  ~XClient() {
    Disconnect();
    if (lib_) dlclose(lib_);
  }
  /// Before the display goes away: Xlib ends the whole test program when its server dies.
  void Disconnect() {
    if (display_) close_(display_);
    display_ = nullptr;
  }
  /// Connects to $DISPLAY (again: each launch has its own display).
  bool Connect() {
    if (!open_ || !atom_ || !send_ || !flush_ || !close_ || !root_) return false;
    Disconnect();
    display_ = open_(nullptr);
    return display_ != nullptr;
  }
  unsigned long Root() { return root_(display_); }
  void RequestClose(unsigned long window) {
    ClientMessage m{};
    m.type = kClientMessage;
    m.window = window;
    m.messageType = atom_(display_, "WM_PROTOCOLS", 0);
    m.format = 32;
    m.data[0] = static_cast<long>(atom_(display_, "WM_DELETE_WINDOW", 0));
    send_(display_, window, 0, 0, &m);
    flush_(display_);
  }

 private:
  static constexpr int kClientMessage = 33;
  struct ClientMessage {  // XClientMessageEvent, padded to the size of an XEvent
    int type;
    unsigned long serial;
    int sendEvent;
    void* display;
    unsigned long window;
    unsigned long messageType;
    int format;
    long data[5];
    long pad[12];
  };
  using OpenFn = void* (*)(const char*);
  using AtomFn = unsigned long (*)(void*, const char*, int);
  using SendFn = int (*)(void*, unsigned long, int, long, ClientMessage*);
  using DisplayFn = int (*)(void*);
  using RootFn = unsigned long (*)(void*);
  void* lib_ = nullptr;
  void* display_ = nullptr;
  OpenFn open_ = nullptr;
  AtomFn atom_ = nullptr;
  SendFn send_ = nullptr;
  DisplayFn flush_ = nullptr;
  DisplayFn close_ = nullptr;
  RootFn root_ = nullptr;
};

class WindowStress : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"xvfb-run", "xdotool", "sqlite3"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(WB_TEST_OUTPUT_DIR) / "window_stress" / info->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    save = dir / "save.db";
    if (const char* d = std::getenv("DISPLAY")) oldDisplay = d;
    if (const char* a = std::getenv("XAUTHORITY")) oldAuthority = a;
  }
  void TearDown() override {
    x.Disconnect();
    if (pid > 0 && !ended) {
      kill(-pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    Restore("DISPLAY", oldDisplay);
    Restore("XAUTHORITY", oldAuthority);
  }
  static void Restore(const char* name, const std::string& value) {
    if (value.empty())
      unsetenv(name);
    else
      setenv(name, value.c_str(), 1);
  }

  /// Starts the game on its own virtual display in `scene`; returns once its window exists.
  /// A loaded machine's fresh Xvfb now and then refuses the game's first connection: that is the
  /// server's fault, not the game's, so such a start is tried again on a new display.
  void Launch(const std::string& scene) {
    for (int attempt = 1;; ++attempt) {
      LaunchOnce(scene);
      if (HasFatalFailure() || !window.empty()) return;
      const bool refused = ReadFile(dir / "stderr.txt").find("cannot open a display") != std::string::npos;
      if (attempt < 3 && refused && WaitExit() == 1) continue;
      FAIL() << "no game window\n" << ReadFile(dir / "stderr.txt");
    }
  }

  void LaunchOnce(const std::string& scene) {
    const fs::path where = dir / "display.txt";
    fs::remove(where);
    window.clear();
    ended = false;
    pid = fork();
    if (pid == 0) {
      setpgid(0, 0);  // the test ends xvfb-run, Xvfb and the game together if it must
      setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
      setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
      setenv("SDL_RENDER_DRIVER", "software", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      unsetenv("SDL_VIDEODRIVER");  // CTest's dummy driver would give no X window
      // Under a real X server the system's X, D-Bus and Mesa libraries keep allocations to exit;
      // a sanitized build would report them as leaks of ours and fail the exit code.
      const char* asan = std::getenv("ASAN_OPTIONS");
      setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0").c_str(), 1);
      if (!freopen((dir / "stdout.txt").c_str(), "w", stdout) || !freopen((dir / "stderr.txt").c_str(), "w", stderr))
        _exit(126);
      // The shell names the display and its own pid, then becomes the game.
      const std::string script = "echo \"$$ $DISPLAY $XAUTHORITY\" > '" + where.string() + ".tmp' && mv '" +
                                 where.string() + ".tmp' '" + where.string() + "' && exec \"$0\" \"$@\"";
      execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1280x800x24", "sh", "-c", script.c_str(), WB_GAME_BINARY,
             "--scene", scene.c_str(), "--save", save.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    const auto deadline = Clock::now() + 60s;
    while (!fs::exists(where) && Clock::now() < deadline && Alive()) std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(fs::exists(where)) << "xvfb-run did not start the game\n" << ReadFile(dir / "stderr.txt");
    std::string display, authority;
    std::istringstream(ReadFile(where)) >> game >> display >> authority;
    setenv("DISPLAY", display.c_str(), 1);
    if (!authority.empty()) setenv("XAUTHORITY", authority.c_str(), 1);
    while (window.empty() && Clock::now() < deadline && Alive()) {
      window = Capture("xdotool search --onlyvisible --pid " + std::to_string(game) + " | head -n 1");
      while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) window.pop_back();
      if (window.empty()) std::this_thread::sleep_for(50ms);
    }
    if (window.empty()) return;  // Launch decides
    ASSERT_TRUE(x.Connect()) << "cannot reach the virtual display " << display;
  }

  bool Alive() {
    if (pid <= 0 || ended) return false;
    ended = waitpid(pid, &status, WNOHANG) == pid;
    return !ended;
  }

  /// Waits for the game to end; its exit code, -1 for a signal, -2 when it had to be killed.
  int WaitExit(std::chrono::milliseconds limit = 30000ms) {
    const auto deadline = Clock::now() + limit;
    while (!ended && waitpid(pid, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
        pid = -1;
        return -2;
      }
      std::this_thread::sleep_for(20ms);
    }
    pid = -1;
    ended = false;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  int Xdo(const std::string& args) const {
    return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str());
  }
  std::string Sql(const std::string& query) const { return Capture("sqlite3 '" + save.string() + "' \"" + query + "\""); }
  int SavedKeys() const { return std::atoi(Sql("SELECT count(*) FROM kv").c_str()); }
  std::string SaveContents() const { return Sql("SELECT key, kind, hex(value) FROM kv ORDER BY key"); }
  std::string SavedKinds() const { return Sql("SELECT key, kind FROM kv ORDER BY key"); }
  /// Empties the save under the running game, so any later key is a fresh write.
  void EmptySave() const { ASSERT_EQ(Sql("DELETE FROM kv; SELECT count(*) FROM kv"), "0\n"); }
  /// Polls until the save holds every key again, up to `limit`.
  bool SaveRefilled(std::chrono::milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    do {
      if (SavedKeys() == kSavedKeys) return true;
      std::this_thread::sleep_for(50ms);
    } while (Clock::now() < deadline);
    return false;
  }
  void Focus() {
    Xdo("windowfocus --sync " + window);
    std::this_thread::sleep_for(400ms);  // SDL holds a focus-in back a moment before it counts
  }
  void FocusAway() { Xdo("windowfocus " + std::to_string(x.Root())); }
  /// Closes the window as its close button would; the game should save and end with 0.
  void CloseAndExpectCleanExit() {
    x.RequestClose(std::stoul(window));
    x.Disconnect();
    EXPECT_EQ(WaitExit(), 0) << ReadFile(dir / "stderr.txt");
    EXPECT_EQ(SavedKeys(), kSavedKeys) << "the quit did not save every key";
  }

  fs::path dir, save;
  pid_t pid = -1;
  bool ended = false;  // reaped already; `status` holds how
  int status = 0;
  long game = 0;
  std::string window;
  XClient x;
  std::string oldDisplay, oldAuthority;
};

TEST_F(WindowStress, ResizesMinimiseAndRestoreInBattleNeitherCrashNorLoseTheSave) {
  Launch("GamePlay");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(SavedKeys(), kSavedKeys) << "a new save gets every key at start";
  // Tiny, one pixel, portrait, bigger than the screen, back to normal: a few frames at each.
  for (const char* size : {"320 180", "1 1", "7 300", "360 1000", "2000 1200", "50 50", "1280 720"}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(Xdo(std::string("windowsize --sync ") + window + " " + size), 0);
    std::this_thread::sleep_for(150ms);
    ASSERT_TRUE(Alive()) << ReadFile(dir / "stderr.txt");
  }
  Focus();
  // The battle moves on between writes (its start is counted, the idle fighter may fall), so
  // only the keys and their kinds are known in advance.
  const std::string kinds = SavedKinds();
  EmptySave();
  // Minimised (the window unmapped, as a window manager does it; windowminimize only asks one)
  // counts as away: the battle pauses and saves.
  Xdo("windowminimize " + window);
  EXPECT_EQ(Xdo("windowunmap --sync " + window), 0);
  EXPECT_TRUE(SaveRefilled(15000ms)) << "minimised in battle without a save";
  EXPECT_EQ(SavedKinds(), kinds);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(Xdo("windowmap --sync " + window), 0);
  Xdo("windowactivate " + window);  // needs a window manager; harmless without one
  Focus();
  for (const char* size : {"100 600", "1280 720"}) Xdo(std::string("windowsize --sync ") + window + " " + size);
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(Alive()) << ReadFile(dir / "stderr.txt");
  EmptySave();
  CloseAndExpectCleanExit();
  EXPECT_EQ(SavedKinds(), kinds);
}

TEST_F(WindowStress, FocusLossSavesOutsideTheSplashAndMenu) {
  struct Case {
    const char* scene;
    bool saves;
    bool still;  // nothing changes progress while it runs, so every write holds the same
  };
  for (const Case c :
       {Case{"GamePlay", true, false}, Case{"SelectMap", true, true}, Case{"Menu", false, true}}) {
    SCOPED_TRACE(c.scene);
    Launch(c.scene);
    ASSERT_FALSE(HasFatalFailure());
    Focus();
    const std::string kinds = SavedKinds();
    ASSERT_EQ(SavedKeys(), kSavedKeys);
    EmptySave();
    FocusAway();
    std::string before;
    if (c.saves) {
      EXPECT_TRUE(SaveRefilled(15000ms)) << "focus lost without a save";
      EXPECT_EQ(SavedKinds(), kinds);
      before = SaveContents();
    } else {
      std::this_thread::sleep_for(700ms);
      EXPECT_EQ(SavedKeys(), 0) << "the menu saved on a focus loss";
    }
    // Back, a second loss and back again: still running, and the quit still saves.
    Focus();
    FocusAway();
    std::this_thread::sleep_for(150ms);
    Focus();
    ASSERT_TRUE(Alive()) << ReadFile(dir / "stderr.txt");
    EmptySave();
    CloseAndExpectCleanExit();
    EXPECT_EQ(SavedKinds(), kinds);
    if (c.saves && c.still) {
      EXPECT_EQ(SaveContents(), before);
    }
  }
}

TEST_F(WindowStress, ClosingTheWindowInEverySceneEndsWithZeroAndSavesEveryKey) {
  for (const char* scene : {"LoadingSpash", "Menu", "SelectMap", "shop", "Loading", "GamePlay"}) {
    SCOPED_TRACE(scene);
    Launch(scene);
    ASSERT_FALSE(HasFatalFailure());
    std::this_thread::sleep_for(300ms);  // some frames of the scene first
    ASSERT_TRUE(Alive()) << ReadFile(dir / "stderr.txt");
    EmptySave();
    CloseAndExpectCleanExit();
  }
}

TEST_F(WindowStress, AWindowDestroyedFromOutsideStillEndsWithTheQuitSave) {
  Launch("GamePlay");
  ASSERT_FALSE(HasFatalFailure());
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(Alive()) << ReadFile(dir / "stderr.txt");
  EmptySave();
  x.Disconnect();
  Xdo("windowclose " + window);  // XDestroyWindow: no close request, the window is just gone
  EXPECT_EQ(WaitExit(), 0) << ReadFile(dir / "stderr.txt");
  EXPECT_EQ(SavedKeys(), kSavedKeys) << "the quit did not save every key";
}

}  // namespace

namespace {

// The game's end from outside, each through the quit save: the launching terminal closing
// (SIGHUP), the client killed off the server (xdotool windowkill) and the X server itself ending.
TEST_F(WindowStress, TheTerminalClosingOrTheDisplayGoingAwayStillEndsWithTheQuitSave) {
  struct Case {
    const char* what;
    std::function<void()> end;
    int exitCode = 0;  // of xvfb-run: the game's own, but 1 when xvfb-run finds its server gone
  };
  const Case cases[] = {
      {"SIGHUP", [this] { kill(static_cast<pid_t>(game), SIGHUP); }},
      {"SIGTERM", [this] { kill(static_cast<pid_t>(game), SIGTERM); }},
      {"xdotool windowkill", [this] { Xdo("windowkill " + window); }},
      {"the X server killed",
       [this] {
         const std::string server = Capture("pgrep -P " + std::to_string(pid) + " Xvfb");
         ASSERT_FALSE(server.empty()) << "no Xvfb under xvfb-run " << pid;
         kill(static_cast<pid_t>(std::stol(server)), SIGKILL);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Launch("GamePlay");
    ASSERT_FALSE(HasFatalFailure());
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(Alive()) << ReadFile(dir / "stderr.txt");
    EmptySave();
    x.Disconnect();  // the test's own connection would end the test with the server
    c.end();
    EXPECT_EQ(WaitExit(), c.exitCode) << ReadFile(dir / "stderr.txt");
    EXPECT_EQ(SavedKeys(), kSavedKeys) << "the game ended without its quit save\n" << ReadFile(dir / "stderr.txt");
  }
}

}  // namespace
