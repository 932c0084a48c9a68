// The fixture scene drawn by the real SDL renderer to a PNG (dummy video driver, and under
// xvfb-run when it is installed), checked pixel by pixel; and the same scene on the recording
// canvas, which must agree.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/sdl_app.h"
#include "engine/ui/recording_canvas.h"
#include "engine/ui/renderer.h"
#include "fixture_scene.h"

namespace {

using eng::Color;

std::string OutputPath(const char* name) {
  std::filesystem::create_directories(WB_TEST_OUTPUT_DIR);
  return std::string(WB_TEST_OUTPUT_DIR) + "/" + name;
}

// Renders the fixture's second frame through the whole app (window, loop, screenshot).
int Screenshot(const std::string& path, int width = 1280, int height = 720) {
  eng::Engine engine;
  fixture::RegisterFixtureScene(engine);
  eng::AppOptions options;
  options.scene = fixture::kSceneName;
  options.screenshotPath = path;
  options.frames = 2;
  options.configPath = OutputPath("no-such-config");
  options.width = width;
  options.height = height;
  std::filesystem::remove(path);
  return eng::SdlApp(engine, options).Run();
}

struct Png {
  SDL_Surface* surface = nullptr;
  explicit Png(const std::string& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Png() {
    if (surface) SDL_FreeSurface(surface);
  }
  Color At(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint8* p = row + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
};

bool NearWhite(Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }

// Every fixed pixel, and the text line: white pixels in its band, none beside it.
void CheckFrame(const std::function<Color(int, int)>& at, bool checkText) {
  for (const auto& c : fixture::FixtureChecks()) {
    const Color got = at(c.x, c.y);
    EXPECT_TRUE(eng::ColorNear(got.WithAlpha(1), c.expected.WithAlpha(1), 0.02f))
        << c.what << " at " << c.x << "," << c.y << ": got " << got.r << " " << got.g << " " << got.b;
  }
  if (!checkText) return;
  const fixture::TextBand band = fixture::FixtureTextBand();
  int inside = 0, beside = 0;
  for (int y = band.top; y <= band.bottom; ++y)
    for (int x = 0; x < 1280; ++x)
      if (NearWhite(at(x, y))) ++(x >= band.left && x <= band.right ? inside : beside);
  EXPECT_GT(inside, 1500) << "the text line drew too little";
  EXPECT_EQ(beside, 0);
}

void CheckPng(const std::string& path) {
  Png png(path);
  ASSERT_NE(png.surface, nullptr) << "cannot read " << path << ": " << IMG_GetError();
  ASSERT_EQ(png.surface->w, 1280);
  ASSERT_EQ(png.surface->h, 720);
  CheckFrame([&](int x, int y) { return png.At(x, y); }, true);
}

TEST(FixtureRenderTest, DummyDriverScreenshotShowsTheScene) {
  const std::string path = OutputPath("fixture_dummy.png");
  ASSERT_EQ(Screenshot(path), 0);
  CheckPng(path);
}

TEST(FixtureRenderTest, SquareWindowIsLetterboxed) {
  // 1000x1000: the view is 1000x563 from y 218, everything scaled by 1000/1280.
  const std::string path = OutputPath("fixture_square_window.png");
  ASSERT_EQ(Screenshot(path, 1000, 1000), 0);
  Png png(path);
  ASSERT_NE(png.surface, nullptr);
  ASSERT_EQ(png.surface->h, 1000);
  for (const auto& c : fixture::FixtureChecks()) {
    const int x = static_cast<int>(c.x * 1000 / 1280.0f), y = 218 + static_cast<int>(c.y * 1000 / 1280.0f);
    EXPECT_TRUE(eng::ColorNear(png.At(x, y).WithAlpha(1), c.expected.WithAlpha(1), 0.02f)) << c.what;
  }
  for (int y : {5, 200, 790, 995}) EXPECT_TRUE(eng::ColorNear(png.At(500, y), Color{0, 0, 0, 1})) << "bar at " << y;
}

TEST(FixtureRenderTest, RecordingCanvasAgreesWithTheScreenshot) {
  eng::Engine engine;
  fixture::RegisterFixtureScene(engine);
  ASSERT_TRUE(engine.LoadSceneNow(fixture::kSceneName));
  engine.Step(1 / 60.0f);
  eng::RecordingCanvas canvas({1280, 720});
  eng::Renderer renderer;
  renderer.Render(engine, canvas);
  CheckFrame([&](int x, int y) { return canvas.ColorAt(x, y); }, false);
  ASSERT_EQ(canvas.texts().size(), 1u);
  EXPECT_EQ(canvas.texts()[0].text, fixture::kText);
}

// Run by the test below inside xvfb-run, as a child process.
TEST(FixtureRenderTest, XvfbChild) {
  if (!std::getenv("WB_XVFB_CHILD")) GTEST_SKIP() << "only inside xvfb-run";
  ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "x11");
  ASSERT_EQ(Screenshot(OutputPath("fixture_xvfb.png")), 0);
}

TEST(FixtureRenderTest, XvfbScreenshotShowsTheSameScene) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::filesystem::remove(OutputPath("fixture_xvfb.png"));  // the child must write a new one
  // The X server's GL stack keeps memory to the end of the process: leak checks are for the
  // dummy-driver runs.
  const std::string command = "WB_XVFB_CHILD=1 SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software "
                              "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" + self +
                              "' --gtest_filter=FixtureRenderTest.XvfbChild > '" + OutputPath("fixture_xvfb.log") +
                              "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << OutputPath("fixture_xvfb.log");
  CheckPng(OutputPath("fixture_xvfb.png"));
}

}  // namespace
