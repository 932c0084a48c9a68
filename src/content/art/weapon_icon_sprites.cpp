// The shop's weapon pictures. Levels 0 and 1 share the first picture ("a" or "1"); the other four
// follow levels 2..5, so the first picture is drawn with the level-1 look (accent wraps) and the
// last with the level-5 one (gold, three gems, aura).
#include "content/art/sprite_catalog.h"
#include "content/art/weapon_art.h"

namespace content {
namespace {

// Unpacks the two integers of a row: args.a is the weapon 0..9 and args.b the level, so {4, 3}
// asks for the sword at level 3. One function serves all fifty rows, and the arguments alone tell
// the pictures apart.
void DrawIcon(eng::Painter& p, eng::Vec2 size, SpriteArgs args) { DrawWeaponIcon(p, size, args.a, args.b); }

// Square, so DrawWeaponIcon, which scales by the shorter side, uses the whole box. Its unit
// drawing is enlarged 1.4 times, outline and sparkles included; a wider box would only add empty
// space at the sides.
constexpr eng::Vec2 kIcon{1.4f, 1.4f};

// clang-format off
constexpr SpriteDef kWeaponIcons[] = {
  {"icon_nam dam a", kIcon, DrawIcon, {0, 1}}, {"icon_nam dam b", kIcon, DrawIcon, {0, 2}}, {"icon_nam dam c", kIcon, DrawIcon, {0, 3}}, {"icon_nam dam d", kIcon, DrawIcon, {0, 4}}, {"icon_nam dam e", kIcon, DrawIcon, {0, 5}},
  {"items_stick1",   kIcon, DrawIcon, {1, 1}}, {"items_stick2",   kIcon, DrawIcon, {1, 2}}, {"items_stick3",   kIcon, DrawIcon, {1, 3}}, {"items_stick4",   kIcon, DrawIcon, {1, 4}}, {"items_stick5",   kIcon, DrawIcon, {1, 5}},
  {"items_claw1",    kIcon, DrawIcon, {2, 1}}, {"items_claw2",    kIcon, DrawIcon, {2, 2}}, {"items_claw3",    kIcon, DrawIcon, {2, 3}}, {"items_claw4",    kIcon, DrawIcon, {2, 4}}, {"items_claw5",    kIcon, DrawIcon, {2, 5}},
  {"items_dai dao1", kIcon, DrawIcon, {3, 1}}, {"items_dai dao2", kIcon, DrawIcon, {3, 2}}, {"items_dai dao3", kIcon, DrawIcon, {3, 3}}, {"items_dai dao4", kIcon, DrawIcon, {3, 4}}, {"items_dai dao5", kIcon, DrawIcon, {3, 5}},
  {"icon_kiem a",    kIcon, DrawIcon, {4, 1}}, {"icon_kiem b",    kIcon, DrawIcon, {4, 2}}, {"icon_kiem c",    kIcon, DrawIcon, {4, 3}}, {"icon_kiem d",    kIcon, DrawIcon, {4, 4}}, {"icon_kiem e",    kIcon, DrawIcon, {4, 5}},
  {"icon_dao a",     kIcon, DrawIcon, {5, 1}}, {"icon_dao b",     kIcon, DrawIcon, {5, 2}}, {"icon_dao c",     kIcon, DrawIcon, {5, 3}}, {"icon_dao d",     kIcon, DrawIcon, {5, 4}}, {"icon_dao e",     kIcon, DrawIcon, {5, 5}},
  {"icon_cung a",    kIcon, DrawIcon, {6, 1}}, {"icon_cung b",    kIcon, DrawIcon, {6, 2}}, {"icon_cung c",    kIcon, DrawIcon, {6, 3}}, {"icon_cung d",    kIcon, DrawIcon, {6, 4}}, {"icon_cung e",    kIcon, DrawIcon, {6, 5}},
  {"items_kich1",    kIcon, DrawIcon, {7, 1}}, {"items_kich2",    kIcon, DrawIcon, {7, 2}}, {"items_kich3",    kIcon, DrawIcon, {7, 3}}, {"items_kich4",    kIcon, DrawIcon, {7, 4}}, {"items_kich5",    kIcon, DrawIcon, {7, 5}},
  {"items_axe1",     kIcon, DrawIcon, {8, 1}}, {"items_axe2",     kIcon, DrawIcon, {8, 2}}, {"items_axe3",     kIcon, DrawIcon, {8, 3}}, {"items_axe4",     kIcon, DrawIcon, {8, 4}}, {"items_axe5",     kIcon, DrawIcon, {8, 5}},
  {"items_zed1",     kIcon, DrawIcon, {9, 1}}, {"items_zed2",     kIcon, DrawIcon, {9, 2}}, {"items_zed3",     kIcon, DrawIcon, {9, 3}}, {"items_zed4",     kIcon, DrawIcon, {9, 4}}, {"items_zed5",     kIcon, DrawIcon, {9, 5}},
};
// clang-format on

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run and
// callers own nothing. Its length comes from the array, so rows can be added without a count to
// update. The names are views of string literals and live just as long.
SpriteTable WeaponIconSprites() { return kWeaponIcons; }

}  // namespace content
