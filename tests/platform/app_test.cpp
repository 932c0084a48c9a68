// The window app's loop (pause, minimise, quit), its failures, and the headless app.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/headless_app.h"
#include "engine/platform/sdl_app.h"

namespace {

// Runs the window app and the headless app for a few frames and judges them by exit code, frame
// count, messages on stderr and what a Recorder component saw. Window tests are scripted through
// the beforeFrame hook, which pushes SDL events at chosen frames or passes of the loop. Pause,
// resume and quit calls land in this one log, shared by the tests, so each test that reads it has
// to clear it first.
std::vector<std::string> g_log;

// Updates are counted per instance, while the pause and quit calls go to the shared log, where
// their order can be compared.
class Recorder : public eng::Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
  void OnApplicationPause(bool paused) override { g_log.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { g_log.push_back("quit"); }
};

// SDL copies the event into its queue, so a local variable is enough.
void PushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

eng::AppOptions Quiet() {
  eng::AppOptions o;
  o.configPath = std::string(WB_TEST_OUTPUT_DIR) + "/no-such-config";
  return o;
}

TEST(SdlAppTest, PausesWhileMinimisedAndQuitsOnClose) {
  g_log.clear();
  eng::Engine engine;
  Recorder& rec = engine.CreateObject("rec").AddComponent<Recorder>();
  eng::AppOptions options = Quiet();
  int passesAtTwo = 0;
  options.beforeFrame = [&](std::uint64_t frames) {
    // The hook gets the number of frames run so far. While minimised that number stays at 2, so
    // the hook is called again and again with it, and passesAtTwo counts those calls. Only the
    // first one minimises.
    if (frames == 2 && passesAtTwo++ == 0) PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // Reads the counter after the line above has raised it, so the window is restored on the
    // fourth pass at 2. Without this event the frame count would stay at 2 and the quit at 5 would
    // not be reached.
    if (frames == 2 && passesAtTwo == 4) PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    if (frames == 3) {
      // Both events are queued in one pass, which adds a second pause and resume to the log
      // without costing a frame.
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    // Five frames have run by now, and the quit must take effect before a sixth.
    if (frames == 5) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  };
  eng::SdlApp app(engine, options);
  ASSERT_EQ(app.Run(), 0);
  EXPECT_EQ(app.framesRun(), 5u);
  EXPECT_EQ(rec.updates, 5);      // nothing ran while minimised
  EXPECT_GE(passesAtTwo, 4);      // though the loop kept waiting for events
  EXPECT_EQ(g_log, (std::vector<std::string>{"pause", "resume", "pause", "resume", "quit"}));
}

// Out of focus (another window on top) the game goes on and draws: what pauses is its own choice.
TEST(SdlAppTest, KeepsSteppingWhileOutOfFocus) {
  g_log.clear();
  eng::Engine engine;
  Recorder& rec = engine.CreateObject("rec").AddComponent<Recorder>();
  eng::AppOptions options = Quiet();
  int passes = 0;
  options.beforeFrame = [&](std::uint64_t frames) {
    ++passes;
    // With one frame per pass, the third pass is the one that sees 2 frames run.
    if (frames == 2 && passes == 3) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Counts passes instead of frames, so the test ends even if stepping were to stop when focus
    // is lost.
    if (passes == 20) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  };
  eng::SdlApp app(engine, options);
  ASSERT_EQ(app.Run(), 0);
  // The quit is pushed on pass 20, after 19 frames if each pass steps once; the limit of 18 leaves
  // one frame of slack.
  EXPECT_GE(app.framesRun(), 18u);
  EXPECT_GE(rec.updates, 18);
  // Losing focus does send a pause to components, though the updates go on. No resume follows, as
  // focus is not regained.
  EXPECT_EQ(g_log, (std::vector<std::string>{"pause", "quit"}));
}

TEST(SdlAppTest, F11TogglesFullscreen) {
  // The dummy display is 1024x768: a fullscreen frame has that size, a windowed one 1280x720.
  for (const bool startFullscreen : {false, true}) {
    eng::Engine engine;
    eng::AppOptions options = Quiet();
    options.fullscreen = startFullscreen;
    options.screenshotPath = std::string(WB_TEST_OUTPUT_DIR) + "/f11.png";
    options.frames = 3;
    options.beforeFrame = [](std::uint64_t frames) {
      // One key press only, since a second would toggle the mode back.
      if (frames != 1) return;
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.keysym.sym = SDLK_F11;
      SDL_PushEvent(&key);
    };
    ASSERT_EQ(eng::SdlApp(engine, options).Run(), 0);
    SDL_Surface* png = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(png, nullptr);
    // The size must be that of the mode opposite to the starting one: a windowed start ends at
    // 1024x768, a fullscreen start at 1280x720.
    EXPECT_EQ(png->w, startFullscreen ? 1280 : 1024) << "started fullscreen: " << startFullscreen;
    EXPECT_EQ(png->h, startFullscreen ? 720 : 768);
    SDL_FreeSurface(png);
  }
}

TEST(SdlAppTest, NoDisplaySaysSoInOneLine) {
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::setenv("DISPLAY", ":987", 1);
  eng::Engine engine;
  testing::internal::CaptureStderr();
  const int code = eng::SdlApp(engine, Quiet()).Run();
  // Taken before the driver is set back to dummy, which later window tests in this process need.
  const std::string err = testing::internal::GetCapturedStderr();
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_EQ(code, 1);
  // Exactly one newline means one line of output, with no further messages around it.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("cannot open a display"), std::string::npos) << err;
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

TEST(SdlAppTest, MissingFontOrSceneStopsWithAReason) {
  eng::Engine engine;
  eng::AppOptions noFont = Quiet();
  noFont.fonts.regular = "/nowhere/DejaVuSans.ttf";
  testing::internal::CaptureStderr();
  // A font that cannot be loaded gives exit code 1, an unknown scene below gives 2. Reading the
  // captured text also ends the capture, which must happen before the next one starts.
  EXPECT_EQ(eng::SdlApp(engine, noFont).Run(), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("/nowhere/DejaVuSans.ttf"), std::string::npos);

  eng::AppOptions noScene = Quiet();
  noScene.scene = "Nowhere";
  testing::internal::CaptureStderr();
  // Uses the same engine again, so a failed start must leave it usable for another app.
  EXPECT_EQ(eng::SdlApp(engine, noScene).Run(), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Nowhere"), std::string::npos);
}

TEST(SdlAppTest, LetterboxKeepsSixteenByNineCentred) {
  struct Case {
    eng::Vec2 output;
    eng::Rect view;
  };
  // A 1000 wide view is 1000 * 9 / 16 = 562.5 high, expected as 563, with the top bar at 218. At
  // 2000x720 the view is 720 * 16 / 9 = 1280 wide, leaving (2000 - 1280) / 2 = 360 on each side.
  const Case cases[] = {
      {{1280, 720}, {0, 0, 1280, 720}},
      {{2560, 1440}, {0, 0, 2560, 1440}},    // high-DPI: the full pixel size
      {{1000, 1000}, {0, 218, 1000, 563}},   // bars above and below
      {{2000, 720}, {360, 0, 1280, 720}},    // bars left and right
  };
  for (const Case& c : cases) EXPECT_EQ(eng::LetterboxViewport(c.output), c.view) << c.output.x << "x" << c.output.y;
}

TEST(HeadlessAppTest, RunsFixedFramesForACountOrSeconds) {
  g_log.clear();
  eng::Engine engine;
  Recorder* rec = nullptr;
  // The pointer is set only when the scene is built, so it may be used only after a run has loaded
  // it.
  engine.scenes().Register("Battle", [&](eng::Engine& e) { rec = &e.CreateObject("rec").AddComponent<Recorder>(); });
  // The scene is registered as "Battle" but asked for as "battle", so the lookup must ignore case.
  eng::HeadlessApp byFrames(engine, {"battle", 5, 0, false});
  ASSERT_EQ(byFrames.Run(), 0);
  EXPECT_EQ(rec->updates, 5);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 1 / 60.0f);
  // With an empty scene name the run carries on with the objects already in the engine. Half a
  // second at 60 frames a second is 30 frames, which brings the same Recorder from 5 updates to
  // 35.
  eng::HeadlessApp bySeconds(engine, {"", 0, 0.5, true});
  ASSERT_EQ(bySeconds.Run(), 0);
  EXPECT_EQ(bySeconds.framesRun(), 30u);
  EXPECT_EQ(rec->updates, 35);
  // One quit in total, although two apps have run on this engine.
  EXPECT_EQ(g_log, std::vector<std::string>{"quit"});
  EXPECT_EQ(eng::HeadlessApp(engine, {"Nowhere", 1, 0, false}).Run(), 2);
}

}  // namespace
