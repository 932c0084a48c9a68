// The local advert's clip and the congratulation popup drawn by the real SDL renderer (dummy
// video driver) to PNGs, checked at a few pixels: the popup over the clip, the clip over the game.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/sdl_app.h"
#include "engine/services/local_rewarded_video_network.h"
#include "engine/services/local_video_screen.h"
#include "engine/services/popup_view.h"
#include "engine/services/services.h"

namespace {

using eng::Color;

std::string OutputPath(const char* name) {
  std::filesystem::create_directories(WB_TEST_OUTPUT_DIR);
  return std::string(WB_TEST_OUTPUT_DIR) + "/" + name;
}

// A scene where a rewarded video plays from its first frame; with `popup`, the gift's dialog too.
int Screenshot(const std::string& path, bool popup, std::uint64_t frame) {
  eng::Engine engine;
  engine.scenes().Register("AdvertFixture", [popup](eng::Engine& e) {
    eng::ServicesConfig config;
    config.localLoadSeconds = 0;
    config.localVideoSeconds = 3;
    eng::Services& services = eng::Services::Install(e, config);
    auto& network = services.rewardedVideoNetwork();
    network.Initialize(config.rewardedAppId);
    network.RewardBasedVideoInstance().LoadAd({}, config.rewardedUnitId);
    network.RewardBasedVideoInstance().Show();
    if (popup) services.popup().Show({"Chúc mừng", "Chúc mừng bạn đã nhận quà thành công!", "Ok"});
  });
  eng::AppOptions options;
  options.scene = "AdvertFixture";
  options.screenshotPath = path;
  options.frames = frame;
  options.configPath = OutputPath("no-such-config");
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
  // The pixel under a HUD point (72 pixels a unit on 1280 x 720, origin in the middle).
  Color AtHud(float hx, float hy) const {
    const int x = static_cast<int>(640 + hx * 72), y = static_cast<int>(360 - hy * 72);
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
};

bool Near(Color a, Color b, float tolerance = 0.04f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(AdvertScreensRender, TheClipShowsItsProgressOverABlackScreen) {
  const std::string path = OutputPath("advert_clip.png");
  ASSERT_EQ(Screenshot(path, false, 90), 0);  // 1.5 s into a 3 s clip
  Png png(path);
  ASSERT_NE(png.surface, nullptr) << IMG_GetError();
  const eng::Rect f = eng::LocalVideoScreen::kFrame;
  EXPECT_TRUE(Near(png.AtHud(-8.7f, -4.8f), Color::Hex(0x050608)));                   // outside the picture
  EXPECT_TRUE(Near(png.AtHud(f.x + f.w * 0.25f, f.y - 0.19f), Color::Hex(0xf5c542)));  // watched part of the bar
  EXPECT_TRUE(Near(png.AtHud(f.x + f.w * 0.75f, f.y - 0.19f), Color::Hex(0x2b2b33)));  // part still to watch
}

TEST(AdvertScreensRender, ThePopupDrawsOverTheClip) {
  const std::string path = OutputPath("advert_popup.png");
  ASSERT_EQ(Screenshot(path, true, 30), 0);
  Png png(path);
  ASSERT_NE(png.surface, nullptr) << IMG_GetError();
  const eng::Rect b = eng::PopupView::kButton;
  EXPECT_TRUE(Near(png.AtHud(b.x + 0.2f, b.y + b.h / 2), Color::Hex(0xb0500c)));  // the button, left of "Ok"
  const eng::Rect panel = eng::PopupView::kPanel;
  EXPECT_TRUE(Near(png.AtHud(panel.x + 0.3f, panel.y + 0.6f), Color::Hex(0xf4efe4)));  // the panel
}

}  // namespace
