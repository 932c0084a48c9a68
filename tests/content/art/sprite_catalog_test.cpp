// The sprite catalogue: every picture the game asks for by name is there exactly once, every
// drawing stays inside its box, and a weapon looks stronger (different) at each level.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/art/sprite_catalog.h"
#include "content/art/test_canvas.h"
#include "content/art/weapon_art.h"
#include "content/art/weapon_palette.h"
#include "engine/core/painter.h"

namespace {

// Typed from the game's tables: skill buttons, shop pictures, the speed switch, the katana shot
// stuck in the ground, and the item shop's pictures.
const char* const kNamedSprites[] = {
    "BT_skill1_none", "BT_skill1_gay", "BT_skill1_vuot", "BT_skill1_daoto", "BT_skill1_kiem",
    "BT_skill1_daonho", "BT_skill1_cung", "BT_skill1_kich", "BT_skill1_axe", "BT_skill1_zed",
    "BT_skill2_none", "BT_skill2_gay", "BT_skill2_vuot", "BT_skill2_daoto", "BT_skill2_kiem",
    "BT_skill2_daonho", "BT_skill2_cung", "BT_skill2_kich", "BT_skill2_axe", "BT_skill2_zed",
    "icon_nam dam a", "icon_nam dam b", "icon_nam dam c", "icon_nam dam d", "icon_nam dam e",
    "items_stick1", "items_stick2", "items_stick3", "items_stick4", "items_stick5",
    "items_claw1", "items_claw2", "items_claw3", "items_claw4", "items_claw5",
    "items_dai dao1", "items_dai dao2", "items_dai dao3", "items_dai dao4", "items_dai dao5",
    "icon_kiem a", "icon_kiem b", "icon_kiem c", "icon_kiem d", "icon_kiem e",
    "icon_dao a", "icon_dao b", "icon_dao c", "icon_dao d", "icon_dao e",
    "icon_cung a", "icon_cung b", "icon_cung c", "icon_cung d", "icon_cung e",
    "items_kich1", "items_kich2", "items_kich3", "items_kich4", "items_kich5",
    "items_axe1", "items_axe2", "items_axe3", "items_axe4", "items_axe5",
    "items_zed1", "items_zed2", "items_zed3", "items_zed4", "items_zed5",
    "x1", "x2", "muyeshengfeng01", "items_blood a", "items_blood b", "item_dog",
};

// Pictures the scenes need that the game's tables leave unnamed: the names the scenes use.
const char* const kSceneSprites[] = {
    "btn_attack", "btn_slide", "btn_walk_left", "btn_walk_right", "btn_potion_small", "btn_potion_big",
    "btn_pause", "hud_coin", "bar_frame", "bar_health_fill", "bar_exp_fill", "icon_buff_attack",
    "icon_buff_defense", "btn_settings", "btn_sound_on", "btn_sound_off", "btn_music_on", "btn_music_off",
    "btn_back", "btn_shop", "btn_gift", "btn_video", "star", "icon_lock", "hand_pointer", "panel",
    "map_region_1", "map_region_2", "map_region_3", "map_region_4", "map_region_5", "map_region_6",
    "stage_locked", "stage_unlocked", "stage_newest", "endless_badge", "coin", "pickup_attack",
    "pickup_defense", "shop_max", "shop_price", "shop_equipped",
};

// Tallies every catalogue entry under its name. A map of counts shows a name registered twice as
// 2, which a set would hide.
std::map<std::string, int> CountNames() {
  std::map<std::string, int> counts;
  content::ForEachSprite([&](const content::SpriteDef& s) { ++counts[std::string(s.name)]; });
  return counts;
}

TEST(SpriteCatalog, EveryNamedSpriteIsThereExactlyOnce) {
  const auto counts = CountNames();
  for (const char* name : kNamedSprites) {
    // Looked up with find because the map is const and has no operator[]. The ASSERT ends the test
    // on a missing name, so the iterator is not dereferenced at the end.
    auto it = counts.find(name);
    ASSERT_NE(it, counts.end()) << "missing sprite \"" << name << "\"";
    EXPECT_EQ(it->second, 1) << name;
  }
  // A map's count is 0 or 1 per key, so this line proves presence only. Duplicates among these
  // names are caught by the next loop, which checks the tally of every name.
  for (const char* name : kSceneSprites) EXPECT_EQ(counts.count(name), 1u) << name;
  for (const auto& [name, n] : counts) EXPECT_EQ(n, 1) << "\"" << name << "\" is registered " << n << " times";
  // The lettered series runs from a to e, so the next letter serves as a name that must give null.
  EXPECT_NE(content::FindSprite("icon_kiem c"), nullptr);
  EXPECT_EQ(content::FindSprite("icon_kiem f"), nullptr);
}

TEST(SpriteCatalog, EveryDrawingFillsItsBoxAndStaysInside) {
  // At 100 pixels per unit with the origin at pixel (1000, 1000), a sprite 2 units wide should
  // span x 900 to 1100. The negative y scale turns the catalogue's upward y into the canvas's
  // downward rows.
  constexpr float kPixelsPerUnit = 100;
  testart::TestCanvas canvas(2000, 2000, false);
  content::ForEachSprite([&](const content::SpriteDef& s) {
    SCOPED_TRACE(std::string(s.name));
    ASSERT_GT(s.size.x, 0);
    ASSERT_GT(s.size.y, 0);
    ASSERT_NE(s.draw, nullptr);
    // One canvas serves all sprites. Without the reset, the bounds and counts of earlier sprites
    // would carry over into this one's checks.
    canvas.Reset();
    {
      // The inner scope ends the painter's life before the canvas is read, so anything it sends on
      // destruction is counted too.
      eng::Painter painter(canvas, {kPixelsPerUnit, 0, 0, -kPixelsPerUnit, 1000, 1000});
      s.Draw(painter);
    }
    EXPECT_GT(canvas.triangles(), 8u);
    // Pure vector shapes: no text, so a sprite scales and clips like any other.
    EXPECT_EQ(canvas.texts(), 0u);
    // Half extents in pixels, with a little over half a pixel of tolerance. For a sprite 2 units
    // wide hw is 100, so x must stay within 899.4 and 1100.6, and the drawing must be more than
    // 100 pixels wide.
    const float hw = s.size.x / 2 * kPixelsPerUnit, hh = s.size.y / 2 * kPixelsPerUnit, slack = 0.6f;
    EXPECT_GE(canvas.minX, 1000 - hw - slack);
    EXPECT_LE(canvas.maxX, 1000 + hw + slack);
    EXPECT_GE(canvas.minY, 1000 - hh - slack);
    EXPECT_LE(canvas.maxY, 1000 + hh + slack);
    // And it uses its box: no picture shrunk into a corner.
    EXPECT_GT(canvas.maxX - canvas.minX, hw) << "narrower than half its box";
    EXPECT_GT(canvas.maxY - canvas.minY, hh) << "lower than half its box";
  });
}

// A string shorter than the prefix gives a shorter substr, which compares unequal, so short names
// need no length check.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

TEST(SpriteCatalog, EveryTouchTargetIsThumbSizedAndAttackIsTheLargestBattleButton) {
  // In sprite units. The shorter side is what counts: a button of 3 by 1 fails although its area
  // is large.
  constexpr float kMinTouch = 1.1f;
  content::ForEachSprite([&](const content::SpriteDef& s) {
    // Touch targets are recognised by name alone. A new tappable sprite outside these prefixes and
    // names goes unchecked until it is added here.
    const bool target = StartsWith(s.name, "btn_") || StartsWith(s.name, "BT_") || s.name == "x1" || s.name == "x2" ||
                        StartsWith(s.name, "map_region_") || s.name == "stage_locked" || s.name == "stage_unlocked" ||
                        s.name == "stage_newest" || StartsWith(s.name, "shop_row_") || StartsWith(s.name, "shop_tab_") ||
                        s.name == "endless_badge";
    if (target) {
      EXPECT_GE(std::min(s.size.x, s.size.y), kMinTouch) << s.name;
    }
  });
  const content::SpriteDef* attack = content::FindSprite("btn_attack");
  ASSERT_NE(attack, nullptr);
  // The attack button is skipped by address, which works because FindSprite is expected to return
  // the entry inside these same tables. A copy would be compared with itself and fail the strict
  // area test.
  for (content::SpriteTable family : {content::HudSprites(), content::SkillButtonSprites()})
    for (const content::SpriteDef& s : family)
      if (&s != attack && (StartsWith(s.name, "btn_") || StartsWith(s.name, "BT_"))) {
        EXPECT_GT(attack->size.x * attack->size.y, s.size.x * s.size.y) << s.name;
      }
}

// Reduces a drawing to one number without painting pixels. The canvas maps 1 unit to 200 pixels
// around its centre, so a 1 by 1 icon covers 100 to 300 on both axes. Results are comparable only
// with others made here, because the hash depends on that scale.
std::uint64_t Checksum(auto&& draw) {
  testart::TestCanvas canvas(400, 400, false);
  {
    eng::Painter painter(canvas, {200, 0, 0, -200, 200, 200});
    draw(painter);
  }
  return canvas.checksum() ^ canvas.triangles();
}

TEST(WeaponArt, EveryLevelLooksDifferentFromTheOneBefore) {
  for (int w = 0; w < 10; ++w) {
    // Equal drawings collapse into one set entry, so a full-sized set means that all levels differ
    // from each other, not just neighbouring ones.
    std::set<std::uint64_t> looks;
    for (int level = 0; level < content::kWeaponLevels; ++level)
      looks.insert(Checksum([&](eng::Painter& p) { content::DrawWeaponIcon(p, {1, 1}, w, level); }));
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(content::kWeaponLevels)) << "weapon " << w;
  }
}

TEST(WeaponArt, HigherLevelsAddPiecesNeverRemoveThem) {
  for (int w = 0; w < 10; ++w) {
    // Starting at 0 lets level 0 pass whatever its count. After that each level must have at least
    // as many shapes as the one before; an equal count is allowed, since a level may change only
    // size or colour.
    int before = 0;
    for (int level = 0; level < content::kWeaponLevels; ++level) {
      // A fresh sketch for each level, so the count is that level's own and not a running total.
      content::Sketch s;
      content::SketchWeapon(s, w, level);
      EXPECT_GE(s.shapeCount(), before) << "weapon " << w << " level " << level;
      // Strictly below the limit: a sketch that is exactly full fails as well, which leaves room
      // for at least one more shape.
      EXPECT_LT(s.shapeCount(), content::Sketch::kMaxShapes) << "weapon " << w << " overflows its sketch";
      before = s.shapeCount();
    }
  }
}

TEST(WeaponArt, TenWeaponsTenShapes) {
  // All ten are drawn at level 0 and at the same size, so a difference can come only from the
  // weapon index.
  std::set<std::uint64_t> shapes;
  for (int w = 0; w < 10; ++w)
    shapes.insert(Checksum([&](eng::Painter& p) { content::DrawWeaponIcon(p, {1, 1}, w, 0); }));
  EXPECT_EQ(shapes.size(), 10u);
}

TEST(WeaponPalette, NoTwoWeaponsShareAnAccent) {
  for (int a = 0; a < 10; ++a) {
    // Starting at a + 1 visits each pair once, 45 pairs in all, and never compares a weapon with
    // itself.
    for (int b = a + 1; b < 10; ++b) {
      const eng::Color x = content::kWeaponColors[a].accent, y = content::kWeaponColors[b].accent;
      // Sum of the channel differences, ignoring alpha. Accents (1, 0, 0) and (0.8, 0.1, 0) are
      // 0.3 apart and would fail.
      const float d = std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b);
      EXPECT_GT(d, 0.35f) << content::kWeaponColors[a].name << " vs " << content::kWeaponColors[b].name;
    }
  }
  // Indices out of range clamp to the nearest end: -3 gives the first entry and 42 the last.
  // Comparing addresses shows that the table entry itself is returned.
  EXPECT_EQ(&content::WeaponColorsOf(-3), &content::kWeaponColors[0]);
  EXPECT_EQ(&content::WeaponColorsOf(42), &content::kWeaponColors[9]);
}

TEST(SkillButtons, TheTwoSkillsOfAWeaponAndTheSameSkillOfTwoWeaponsDiffer) {
  auto sum = [](const char* name) {
    const content::SpriteDef* s = content::FindSprite(name);
    // An ASSERT needs a function returning void, so this lambda records the failure with EXPECT
    // and guards the null pointer itself by returning 0.
    EXPECT_NE(s, nullptr) << name;
    return s ? Checksum([&](eng::Painter& p) { s->Draw(p); }) : 0;
  };
  EXPECT_NE(sum("BT_skill1_kiem"), sum("BT_skill2_kiem"));
  EXPECT_NE(sum("BT_skill1_kiem"), sum("BT_skill1_daonho"));
  EXPECT_NE(sum("x1"), sum("x2"));
  EXPECT_NE(sum("btn_sound_on"), sum("btn_sound_off"));
  EXPECT_NE(sum("stage_locked"), sum("stage_unlocked"));
}

}  // namespace
