// Every battle background with every weather, drawn by the real SDL renderer (SDL's dummy video
// driver, software rendering) and written to build/test-output/backgrounds/ to be looked at.
#include <gtest/gtest.h>

#include "support/screenshot_run.h"

#include <filesystem>
#include <string>

#include "content/backgrounds/layer_art.h"
#include "content/backgrounds/register_backgrounds.h"
#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/platform/sdl_app.h"

namespace {

const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "backgrounds";

// Background `bg` with weather `weather` (-1: none), camera at x `cameraX`, `seconds` into the
// battle: the clock is run forward before the first drawn frame, since software rendering of
// every frame would be slow.
void Shoot(int bg, int weather, float cameraX, double seconds, const std::string& name) {
  eng::Engine engine;
  content::RegisterBackgrounds(engine);
  engine.scenes().Register("BackgroundShot", [=](eng::Engine& e) {
    auto& camera = e.CreateObject("Main Camera");
    camera.AddComponent<eng::Camera>();
    camera.transform().setPosition({cameraX, 0});
    auto& pointBg = e.CreateObject("pointBg");
    auto& pointWeather = e.CreateObject("pointWeather");
    e.Instantiate(*e.resources().Load("BG/" + std::to_string(bg)), {}, 0, &pointBg);
    if (weather >= 0) e.Instantiate(*e.resources().Load("Weather/" + std::to_string(weather)), {}, 0, &pointWeather);
  });
  eng::AppOptions options;
  options.scene = "BackgroundShot";
  options.frames = 2;
  options.beforeFrame = [&engine, seconds](std::uint64_t framesSoFar) {
    if (framesSoFar == 0) engine.RunFor(static_cast<float>(seconds));
  };
  options.width = 960;
  options.height = 540;
  test_support::RunToScreenshot(engine, options, kDir, name);
}

TEST(BackgroundScreenshots, EveryBackgroundWithEveryWeatherAtTheMiddleAndBothCameraClamps) {
  std::filesystem::create_directories(kDir);
  for (int bg = 0; bg < content::kBackgroundCount; ++bg) {
    const std::string base = "bg" + std::to_string(bg);
    for (int weather = -1; weather < content::kWeatherCount; ++weather)
      Shoot(bg, weather, 7, 3, base + (weather >= 0 ? "_weather" + std::to_string(weather) : ""));
    Shoot(bg, -1, 0, 20, base + "_camera0");
    Shoot(bg, -1, 14, 40, base + "_camera14");
  }
  // A storm frame in the middle of a flash (the two drawn frames add 2/60 s).
  double flash = 10;
  while (content::Lightning(flash + 2 / 60.0, 3).brightness < 0.9f) flash += 1 / 60.0;
  Shoot(5, 0, 7, flash, "bg5_lightning");
}

}  // namespace
