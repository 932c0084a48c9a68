// Renders every background with every weather to build/test-output/backgrounds/ so the art can be
// looked at; each picture must at least hold a picture (not one flat colour).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/backgrounds/layer_art.h"
#include "content/backgrounds/raster_canvas.h"
#include "content/backgrounds/register_backgrounds.h"
#include "engine/core/engine.h"

namespace {

const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "backgrounds";

// Background `bg` with weather `weather` (-1: none) after `seconds`, seen from camera x `cameraX`.
void Shoot(int bg, int weather, float cameraX, double seconds, const std::string& name) {
  eng::Engine engine;
  content::RegisterBackgrounds(engine);
  auto& pointBg = engine.CreateObject("pointBg");
  auto& pointWeather = engine.CreateObject("pointWeather");
  engine.Instantiate(*engine.resources().Load("BG/" + std::to_string(bg)), {}, 0, &pointBg);
  if (weather >= 0)
    engine.Instantiate(*engine.resources().Load("Weather/" + std::to_string(weather)), {}, 0, &pointWeather);
  while (engine.time().time() < seconds) engine.Step(1 / 60.0f);
  content_test::RasterCanvas canvas(960, 540);
  content_test::RenderWorld(engine, canvas, content_test::ViewRect({cameraX, 0}));
  float spread = 0;
  const eng::Color mean = canvas.Mean();
  for (int y = 0; y < canvas.height(); y += 7)
    for (int x = 0; x < canvas.width(); x += 7) spread += std::fabs(canvas.Pixel(x, y).g - mean.g);
  EXPECT_GT(spread, 50.0f) << name << " is flat";
  ASSERT_TRUE(canvas.WritePng((kDir / (name + ".png")).string())) << name;
}

TEST(BackgroundScreenshots, EveryBackgroundWithEveryWeatherAndAtBothCameraClamps) {
  std::filesystem::create_directories(kDir);
  for (int bg = 0; bg < content::kBackgroundCount; ++bg) {
    const std::string base = "bg" + std::to_string(bg);
    for (int weather = -1; weather < content::kWeatherCount; ++weather)
      Shoot(bg, weather, 7, 3, base + (weather >= 0 ? "_weather" + std::to_string(weather) : ""));
    Shoot(bg, -1, 0, 20, base + "_camera0");
    Shoot(bg, -1, 14, 40, base + "_camera14");
  }
  double flash = 10;
  while (content::Lightning(flash, 3).brightness < 0.9f) flash += 1 / 60.0;
  Shoot(5, 0, 7, flash, "bg5_lightning");
}

}  // namespace
