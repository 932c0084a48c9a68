// The catalogue handed to the engine's atlas: every sprite under its name and size, drawn by the
// atlas exactly as the catalogue draws it, and the bar fills emptying under a clip.
#include <gtest/gtest.h>

#include "content/art/register_sprites.h"
#include "content/art/sprite_catalog.h"
#include "content/art/test_canvas.h"
#include "engine/core/painter.h"
#include "engine/ui/sprite_atlas.h"

namespace {

TEST(RegisterSprites, TheAtlasHoldsTheWholeCatalogueAndDrawsItTheSameWay) {
  eng::SpriteAtlas atlas;
  content::RegisterSprites(atlas);
  std::size_t count = 0;
  content::ForEachSprite([&](const content::SpriteDef& s) {
    ++count;
    SCOPED_TRACE(std::string(s.name));
    ASSERT_TRUE(atlas.Has(s.name));
    EXPECT_EQ(atlas.NativeSize(s.name), s.size);
    testart::TestCanvas direct(600, 600, false), viaAtlas(600, 600, false);
    {
      eng::Painter p(direct, {60, 0, 0, -60, 300, 300});
      s.Draw(p);
    }
    {
      eng::Painter p(viaAtlas, {60, 0, 0, -60, 300, 300});
      atlas.Draw(p, s.name);
    }
    EXPECT_EQ(direct.checksum(), viaAtlas.checksum());
  });
  EXPECT_EQ(atlas.size(), count);
}

TEST(RegisterSprites, ABarClippedToHalfCoversHalfItsWidth) {
  eng::SpriteAtlas atlas;
  content::RegisterSprites(atlas);
  const eng::Vec2 size = atlas.NativeSize("bar_health_fill");
  testart::TestCanvas canvas(1000, 200, false);
  {
    eng::Painter p(canvas, {100, 0, 0, -100, 500, 100});
    atlas.DrawClipped(p, "bar_health_fill", size, 0.5f, 1.0f);
  }
  ASSERT_GT(canvas.triangles(), 0u);
  EXPECT_NEAR(canvas.minX, 500 - size.x / 2 * 100, 1.0f);
  EXPECT_NEAR(canvas.maxX, 500, 1.0f);
}

}  // namespace
