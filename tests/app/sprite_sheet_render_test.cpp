// Every sprite of the atlas drawn by the real SDL canvas (software renderer, real fonts for the
// names) into contact sheets under test-output/sprites/, at phone size: 72 pixels a unit, as a
// 720-pixel-tall phone shows the game's 10 units. Look at them after changing any drawing.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/art/register_sprites.h"
#include "content/art/sprite_catalog.h"
#include "engine/core/painter.h"
#include "engine/platform/sdl_canvas.h"
#include "engine/ui/sprite_atlas.h"

namespace {

constexpr int kCellW = 176, kCellH = 150, kArtH = 122;
constexpr float kPhonePixelsPerUnit = 72;

struct Sheet {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::SdlCanvas> canvas;

  Sheet(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    std::string error;
    if (renderer) canvas = eng::SdlCanvas::Create(renderer, eng::FontPaths{}, error);
    if (canvas) canvas->setSize({static_cast<float>(w), static_cast<float>(h)});
  }
  ~Sheet() {
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  /// Share of pixels in the rectangle that differ from the background.
  float Inked(int x0, int y0, int w, int h, Uint32 background) const {
    int lit = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        if (static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] != background) ++lit;
    return static_cast<float>(lit) / static_cast<float>(w * h);
  }
};

void DrawSheet(eng::SpriteAtlas& atlas, const std::string& path, std::span<const content::SpriteDef> sprites,
               int columns) {
  const int rows = (static_cast<int>(sprites.size()) + columns - 1) / columns;
  Sheet sheet(columns * kCellW, rows * kCellH);
  ASSERT_NE(sheet.canvas, nullptr);
  SDL_SetRenderDrawColor(sheet.renderer, 0x2b, 0x31, 0x42, 255);
  SDL_RenderClear(sheet.renderer);
  const Uint32 background = static_cast<const Uint32*>(sheet.surface->pixels)[0];
  {
    eng::Painter painter(*sheet.canvas, {});
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      const content::SpriteDef& s = sprites[i];
      const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
      const float cx = (static_cast<float>(col) + 0.5f) * kCellW;
      const float cy = static_cast<float>(row * kCellH) + kArtH / 2.0f + 4;
      const float k = std::min({kPhonePixelsPerUnit, (kCellW - 10) / s.size.x, (kArtH - 6) / s.size.y});
      painter.Push();
      painter.Apply({k, 0, 0, -k, cx, cy});
      atlas.Draw(painter, s.name);
      painter.Pop();
      painter.Text(s.name, {cx, static_cast<float>(row * kCellH + kArtH + 14)}, 13, eng::Color::Hex(0xe8ecf4));
    }
  }
  sheet.canvas->EndFrame();  // the canvas draws into its own frame until then
  SDL_RenderPresent(sheet.renderer);
  // Every cell got a picture, however small (the fists at phone size cover about 1% of a cell).
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    EXPECT_GT(sheet.Inked(col * kCellW + 4, row * kCellH + 4, kCellW - 8, kArtH - 4, background), 0.003f)
        << sprites[i].name;
  }
  ASSERT_EQ(IMG_SavePNG(sheet.surface, path.c_str()), 0) << IMG_GetError();
}

TEST(SpriteSheet, EverySpriteThroughTheRealCanvas) {
  const std::filesystem::path dir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "sprites";
  std::filesystem::create_directories(dir);
  eng::SpriteAtlas atlas;
  content::RegisterSprites(atlas);
  const char* const families[] = {"weapon_icons", "skill_buttons", "hud", "menu", "map", "shop", "pickups", "weapon_pieces"};
  std::vector<content::SpriteDef> all;
  std::size_t f = 0;
  for (content::SpriteTable family : content::SpriteFamilies()) {
    DrawSheet(atlas, (dir / (std::string(families[f]) + ".png")).string(), family, f == 0 ? 5 : (f == 7 ? 6 : 8));
    ++f;
    all.insert(all.end(), family.begin(), family.end());
  }
  DrawSheet(atlas, (dir / "contact_sheet.png").string(), all, 12);
}

// The battle HUD laid out as the art direction places it, over a plain dawn backdrop, to judge
// the buttons together at phone size. Writes hud_mock.png.
TEST(SpriteSheet, BattleHudMockUp) {
  const std::filesystem::path dir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "sprites";
  std::filesystem::create_directories(dir);
  eng::SpriteAtlas atlas;
  content::RegisterSprites(atlas);
  Sheet sheet(1280, 720);
  ASSERT_NE(sheet.canvas, nullptr);
  {
    // 72 pixels a unit, origin at the centre, y up: the HUD camera's 10 units of height.
    eng::Painter painter(*sheet.canvas, {72, 0, 0, -72, 640, 360});
    painter.FillRectGradient({-8.9f, -5, 17.8f, 10}, eng::Color::Hex(0xfff1b8), eng::Color::Hex(0x8cc8a0));
    painter.FillRect({-8.9f, -5, 17.8f, 2.7f}, eng::Color::Hex(0x3f7a45));
    auto put = [&](const char* name, eng::Vec2 at, float alpha = 1) {
      painter.Push();
      painter.Translate(at);
      painter.MultiplyTint({1, 1, 1, alpha});
      atlas.Draw(painter, name);
      painter.Pop();
    };
    auto label = [&](const char* text, eng::Vec2 at, float height) {
      painter.Text(text, at, height, eng::Color::White(), eng::TextAlign::Center, true);
    };
    put("bar_frame", {-5.6f, 4.35f});
    painter.Push();
    painter.Translate({-5.6f, 4.35f});
    atlas.DrawClipped(painter, "bar_health_fill", atlas.NativeSize("bar_health_fill"), 0.7f, 1);
    painter.Pop();
    put("hud_heart", {-7.95f, 4.35f});
    put("bar_frame", {-5.6f, 3.7f});
    painter.Push();
    painter.Translate({-5.6f, 3.7f});
    atlas.DrawClipped(painter, "bar_exp_fill", atlas.NativeSize("bar_exp_fill"), 0.35f, 1);
    painter.Pop();
    put("hud_level_badge", {-8.1f, 3.6f});
    label("12", {-8.1f, 3.6f}, 0.36f);
    put("icon_buff_attack", {-3.0f, 4.35f});
    put("icon_buff_defense", {-2.2f, 4.35f});
    label("Stage 12", {0, 4.35f}, 0.5f);
    put("hud_counter_plate", {4.6f, 4.35f});
    put("hud_coin", {3.8f, 4.35f});
    label("22000", {4.85f, 4.35f}, 0.38f);
    put("x1", {6.75f, 4.35f});
    put("btn_pause", {8.1f, 4.35f});
    put("btn_walk_left", {-7.7f, -3.9f});
    put("btn_walk_right", {-5.9f, -3.9f});
    put("btn_attack", {7.6f, -3.7f});
    put("BT_skill1_kiem", {5.5f, -4.2f}, 0.3f);
    label("19", {5.5f, -4.2f}, 0.5f);
    put("BT_skill2_kiem", {5.7f, -2.5f});
    put("btn_slide", {7.5f, -1.55f});
    put("btn_potion_small", {3.9f, -4.3f});
    label("3", {4.3f, -4.65f}, 0.3f);
    put("btn_potion_big", {3.9f, -3.05f});
    label("1", {4.3f, -3.4f}, 0.3f);
    put("coin", {1.0f, -2.1f});
    put("pickup_attack", {-1.0f, -2.0f});
    put("muyeshengfeng01", {2.2f, -2.0f});
  }
  sheet.canvas->EndFrame();  // the canvas draws into its own frame until then
  SDL_RenderPresent(sheet.renderer);
  ASSERT_EQ(IMG_SavePNG(sheet.surface, (dir / "hud_mock.png").string().c_str()), 0) << IMG_GetError();
}

}  // namespace
