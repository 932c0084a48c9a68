// Renders every sprite at phone size with the test rasteriser into contact sheets under
// test-output/sprites/raster/ (no SDL needed); the app tests draw the same sheets with the real
// SDL canvas one folder up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/art/sprite_catalog.h"
#include "content/art/test_canvas.h"
#include "engine/core/painter.h"

namespace {

// Draws the sprite catalogue into labelled PNG grids, one per family and then one of everything.
// The test gathers the families into a single list as it goes, and that list feeds the combined
// sheet and a text file of names and sizes.
constexpr int kSuper = 2;            // supersampling, averaged down when written
constexpr int kCellW = 170, kCellH = 150, kArtH = 124;
constexpr float kPhonePixelsPerUnit = 72;  // a 720-pixel-tall phone shows 10 units

void Sheet(const std::string& path, std::span<const content::SpriteDef> sprites, int columns) {
  // Rounds up so a part-filled last row still gets space: 13 sprites in 5 columns give 17 / 5 = 3
  // rows.
  const int rows = (static_cast<int>(sprites.size()) + columns - 1) / columns;
  testart::TestCanvas canvas(columns * kCellW * kSuper, rows * kCellH * kSuper, true);
  canvas.Clear(eng::Color::Hex(0x2b3142));
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const content::SpriteDef& s = sprites[i];
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    const float cx = (static_cast<float>(col) + 0.5f) * kCellW, cy = static_cast<float>(row * kCellH) + kArtH / 2.0f + 4;
    // Phone scale is a ceiling: a sprite 4 units wide drops to 160 / 4 = 40 pixels a unit to stay
    // inside its cell.
    const float fit = std::min({kPhonePixelsPerUnit, (kCellW - 10) / s.size.x, (kArtH - 6) / s.size.y});
    const float k = fit * kSuper;
    {
      // The negative y scale turns the sprites' upward y into the canvas's downward rows.
      eng::Painter painter(canvas, {k, 0, 0, -k, cx * kSuper, cy * kSuper});
      s.Draw(painter);
    }
    const int labelX = (col * kCellW + 4) * kSuper, labelY = (row * kCellH + kArtH + 8) * kSuper;
    canvas.Label(labelX, labelY, s.name, kSuper * 2 - 1, eng::Color::Hex(0xe8ecf4));
  }
  // A failure here leaves only this function, so the remaining sheets are still attempted.
  ASSERT_TRUE(canvas.WritePng(path, kSuper)) << path;
}

TEST(ContactSheet, EverySpriteAtPhoneSize) {
  const std::filesystem::path dir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "sprites" / "raster";
  std::filesystem::create_directories(dir);
  // Indexed in step with SpriteFamilies(), so it needs one name per family, in the same order.
  const char* const families[] = {"weapon_icons", "skill_buttons", "hud", "menu", "map", "shop", "pickups", "weapon_pieces"};
  std::vector<content::SpriteDef> all;
  int f = 0;
  for (content::SpriteTable family : content::SpriteFamilies()) {
    Sheet((dir / (std::string(families[f]) + ".png")).string(), family, f == 0 ? 5 : (f == 7 ? 6 : 8));
    ++f;
    all.insert(all.end(), family.begin(), family.end());
  }
  Sheet((dir / "contact_sheet.png").string(), all, 12);
  std::ofstream names(dir / "names.txt");
  for (const content::SpriteDef& s : all) names << s.name << "\t" << s.size.x << " x " << s.size.y << "\n";
  EXPECT_TRUE(std::filesystem::exists(dir / "contact_sheet.png"));
}

}  // namespace
