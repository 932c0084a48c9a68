// Renders every background with every weather to build/test-output/backgrounds/ for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/backgrounds/raster_canvas.h"
#include "content/backgrounds/register_backgrounds.h"
#include "engine/core/engine.h"

namespace {

TEST(BackgroundScreenshots, EveryBackgroundWithEveryWeather) {
  const std::filesystem::path dir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "backgrounds";
  std::filesystem::create_directories(dir);
  for (int bg = 0; bg < content::kBackgroundCount; ++bg)
    for (int weather = -1; weather < content::kWeatherCount; ++weather) {
      eng::Engine engine;
      content::RegisterBackgrounds(engine);
      auto& pointBg = engine.CreateObject("pointBg");
      auto& pointWeather = engine.CreateObject("pointWeather");
      engine.Instantiate(*engine.resources().Load("BG/" + std::to_string(bg)), {}, 0, &pointBg);
      if (weather >= 0)
        engine.Instantiate(*engine.resources().Load("Weather/" + std::to_string(weather)), {}, 0, &pointWeather);
      engine.RunFor(3.0f);
      content_test::RasterCanvas canvas(960, 540);
      content_test::RenderWorld(engine, canvas, content_test::ViewRect({7, 0}));
      const std::string name = "bg" + std::to_string(bg) + (weather >= 0 ? "_weather" + std::to_string(weather) : "");
      ASSERT_TRUE(canvas.WritePng((dir / (name + ".png")).string()));
    }
}

}  // namespace
