// The weapon pieces the fighter's rigs hold, one per weapon and upgrade level ("weapon_4_5" is
// the sword at level 5), lying along +x with the grip towards -x, sized larger than life for a
// 1.7-unit fighter. A rig's weapon skin swaps the region of its weapon slot by level.
#include "content/art/sprite_catalog.h"
#include "content/art/weapon_art.h"

namespace content {
namespace {

// Passes the box through with args.a as the weapon and args.b as the level, so {8, 2} is the axe
// at level 2. A weapon's six rows must keep the same size: scale and offset come from that size
// and the level-5 shape, so equal boxes hold the grip at one spot, while one odd row would make
// the weapon jump when its level changes. The fists' 0.42 by 0.22 box leaves 0.384 by 0.184 for
// the shape once the 0.018 outline is taken off each side.
void DrawPiece(eng::Painter& p, eng::Vec2 size, SpriteArgs args) { DrawWeaponPiece(p, size, args.a, args.b); }

// clang-format off
constexpr SpriteDef kWeaponPieces[] = {
  // fists
  {"weapon_0_0", {0.42f, 0.22f}, DrawPiece, {0, 0}}, {"weapon_0_1", {0.42f, 0.22f}, DrawPiece, {0, 1}}, {"weapon_0_2", {0.42f, 0.22f}, DrawPiece, {0, 2}}, {"weapon_0_3", {0.42f, 0.22f}, DrawPiece, {0, 3}}, {"weapon_0_4", {0.42f, 0.22f}, DrawPiece, {0, 4}}, {"weapon_0_5", {0.42f, 0.22f}, DrawPiece, {0, 5}},
  // staff
  {"weapon_1_0", {1.60f, 0.18f}, DrawPiece, {1, 0}}, {"weapon_1_1", {1.60f, 0.18f}, DrawPiece, {1, 1}}, {"weapon_1_2", {1.60f, 0.18f}, DrawPiece, {1, 2}}, {"weapon_1_3", {1.60f, 0.18f}, DrawPiece, {1, 3}}, {"weapon_1_4", {1.60f, 0.18f}, DrawPiece, {1, 4}}, {"weapon_1_5", {1.60f, 0.18f}, DrawPiece, {1, 5}},
  // claw
  {"weapon_2_0", {0.60f, 0.29f}, DrawPiece, {2, 0}}, {"weapon_2_1", {0.60f, 0.29f}, DrawPiece, {2, 1}}, {"weapon_2_2", {0.60f, 0.29f}, DrawPiece, {2, 2}}, {"weapon_2_3", {0.60f, 0.29f}, DrawPiece, {2, 3}}, {"weapon_2_4", {0.60f, 0.29f}, DrawPiece, {2, 4}}, {"weapon_2_5", {0.60f, 0.29f}, DrawPiece, {2, 5}},
  // guan dao
  {"weapon_3_0", {1.70f, 0.68f}, DrawPiece, {3, 0}}, {"weapon_3_1", {1.70f, 0.68f}, DrawPiece, {3, 1}}, {"weapon_3_2", {1.70f, 0.68f}, DrawPiece, {3, 2}}, {"weapon_3_3", {1.70f, 0.68f}, DrawPiece, {3, 3}}, {"weapon_3_4", {1.70f, 0.68f}, DrawPiece, {3, 4}}, {"weapon_3_5", {1.70f, 0.68f}, DrawPiece, {3, 5}},
  // sword
  {"weapon_4_0", {1.20f, 0.29f}, DrawPiece, {4, 0}}, {"weapon_4_1", {1.20f, 0.29f}, DrawPiece, {4, 1}}, {"weapon_4_2", {1.20f, 0.29f}, DrawPiece, {4, 2}}, {"weapon_4_3", {1.20f, 0.29f}, DrawPiece, {4, 3}}, {"weapon_4_4", {1.20f, 0.29f}, DrawPiece, {4, 4}}, {"weapon_4_5", {1.20f, 0.29f}, DrawPiece, {4, 5}},
  // cloud sword
  {"weapon_5_0", {1.10f, 0.35f}, DrawPiece, {5, 0}}, {"weapon_5_1", {1.10f, 0.35f}, DrawPiece, {5, 1}}, {"weapon_5_2", {1.10f, 0.35f}, DrawPiece, {5, 2}}, {"weapon_5_3", {1.10f, 0.35f}, DrawPiece, {5, 3}}, {"weapon_5_4", {1.10f, 0.35f}, DrawPiece, {5, 4}}, {"weapon_5_5", {1.10f, 0.35f}, DrawPiece, {5, 5}},
  // crossbow
  {"weapon_6_0", {0.90f, 0.73f}, DrawPiece, {6, 0}}, {"weapon_6_1", {0.90f, 0.73f}, DrawPiece, {6, 1}}, {"weapon_6_2", {0.90f, 0.73f}, DrawPiece, {6, 2}}, {"weapon_6_3", {0.90f, 0.73f}, DrawPiece, {6, 3}}, {"weapon_6_4", {0.90f, 0.73f}, DrawPiece, {6, 4}}, {"weapon_6_5", {0.90f, 0.73f}, DrawPiece, {6, 5}},
  // pike
  {"weapon_7_0", {1.80f, 0.59f}, DrawPiece, {7, 0}}, {"weapon_7_1", {1.80f, 0.59f}, DrawPiece, {7, 1}}, {"weapon_7_2", {1.80f, 0.59f}, DrawPiece, {7, 2}}, {"weapon_7_3", {1.80f, 0.59f}, DrawPiece, {7, 3}}, {"weapon_7_4", {1.80f, 0.59f}, DrawPiece, {7, 4}}, {"weapon_7_5", {1.80f, 0.59f}, DrawPiece, {7, 5}},
  // axe
  {"weapon_8_0", {1.20f, 0.64f}, DrawPiece, {8, 0}}, {"weapon_8_1", {1.20f, 0.64f}, DrawPiece, {8, 1}}, {"weapon_8_2", {1.20f, 0.64f}, DrawPiece, {8, 2}}, {"weapon_8_3", {1.20f, 0.64f}, DrawPiece, {8, 3}}, {"weapon_8_4", {1.20f, 0.64f}, DrawPiece, {8, 4}}, {"weapon_8_5", {1.20f, 0.64f}, DrawPiece, {8, 5}},
  // zed
  {"weapon_9_0", {1.00f, 0.16f}, DrawPiece, {9, 0}}, {"weapon_9_1", {1.00f, 0.16f}, DrawPiece, {9, 1}}, {"weapon_9_2", {1.00f, 0.16f}, DrawPiece, {9, 2}}, {"weapon_9_3", {1.00f, 0.16f}, DrawPiece, {9, 3}}, {"weapon_9_4", {1.00f, 0.16f}, DrawPiece, {9, 4}}, {"weapon_9_5", {1.00f, 0.16f}, DrawPiece, {9, 5}},
};
// clang-format on

}  // namespace

// Hands out a view of the static table, with no copy and nothing for the caller to free; the
// length, sixty rows, is taken from the array. The numbers in each name repeat the row's args,
// weapon then level, but the drawing never reads the name, so the two have to be kept in step by
// hand when a row is added. Unlike the icons, level 0 has rows of its own here, so the look before
// the accent wraps can be shown.
SpriteTable WeaponPieceSprites() { return kWeaponPieces; }

}  // namespace content
