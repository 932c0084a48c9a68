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

}  // namespace
