/*
 * Paints the enemies' pictures from lines, circles, polygons and gradients, so they need no image
 * files. At compile time the drawing functions are joined with names, world sizes and arguments
 * into one constant table: nine effect and shot rows, then nine weapon groups with five colour
 * looks each. Registration walks that table and gives the atlas one drawing callback per row. The
 * lookup functions read the same name and size arrays by group letter, so the order of groups and
 * looks has to agree across all of them.
 */
#include "content/enemies/enemy_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/palette.h"
#include "engine/core/painter.h"
#include "engine/ui/sprite_atlas.h"

namespace content {
namespace {

using eng::Color;
using eng::Painter;
using eng::Vec2;

using palette::kEnemyInk;
// kWood colours both the arrow's shaft and the bomb's fuse, and kFire and kHot both the bomb's
// spark and the blast, so changing one of these shows in two pictures.
constexpr Color kWood = Color::Hex(0x8a5a2b);
constexpr Color kSteel = Color::Hex(0xd9dee6);
constexpr Color kBlood = Color::Hex(0xb3161d);
constexpr Color kFire = Color::Hex(0xff9a2e);
constexpr Color kHot = Color::Hex(0xfff0b0);
constexpr Color kSmoke = Color::Hex(0x4a4550);

// Every drawing paints at unit scale in [-0.5, 0.5] of its larger side.
void Unit(Painter& p, Vec2 size) {
  // One factor for both axes keeps circles round. The short side therefore has less room than 0.5:
  // the arrow's 0.7 by 0.14 box scales by 0.7, which leaves y only -0.1 to 0.1.
  const float u = std::max(size.x, size.y);
  p.Scale({u, u});
}

// Strokes each edge at twice `outline`, the modulo closing the loop from the last point to the
// first, then fills over the inner half, so about `outline` of ink stays outside the shape.
// Filling first would let the ink eat into the colour.
template <std::size_t N>
void Outlined(Painter& p, const std::array<Vec2, N>& pts, Color fill, float outline = 0.02f) {
  for (std::size_t i = 0; i < N; ++i) p.Line(pts[i], pts[(i + 1) % N], outline * 2, kEnemyInk);
  p.FillPolygon(pts, fill);
}

void DrawArrow(Painter& p, Vec2 size, SpriteArgs) {
  p.Push();
  Unit(p, size);
  // The wider ink line goes under the wood: 0.05 against 0.03 leaves a 0.01 rim on each side,
  // matching the outline given to the arrowhead.
  p.Line({-0.5f, 0}, {0.36f, 0}, 0.05f, kEnemyInk);
  p.Line({-0.5f, 0}, {0.36f, 0}, 0.03f, kWood);
  Outlined(p, std::array<Vec2, 3>{Vec2{0.5f, 0}, {0.33f, 0.07f}, {0.33f, -0.07f}}, kSteel, 0.01f);
  p.FillTriangle({-0.5f, 0}, {-0.38f, 0.09f}, {-0.3f, 0}, Color::Hex(0xe8e2d0));
  p.FillTriangle({-0.5f, 0}, {-0.38f, -0.09f}, {-0.3f, 0}, Color::Hex(0xd8cfb8));
  p.Pop();
}

void DrawBoss4Shot(Painter& p, Vec2 size, SpriteArgs) {
  p.Push();
  Unit(p, size);
  // The glow fades to zero alpha at radius 0.5, the edge of the box, so no hard rim shows.
  p.FillRadialGradient({}, 0.5f, Color::Hex(0xffb35a, 0.9f), Color::Hex(0xff5a1f, 0));
  p.FillCircle({}, 0.24f, Color::Hex(0x3a2c24));
  p.FillCircle({}, 0.18f, Color::Hex(0xff8a1f));
  p.FillCircle({0.04f, 0.05f}, 0.08f, Color::Hex(0xfff0c0));
  p.Pop();
}

void DrawBomb(Painter& p, Vec2 size, SpriteArgs) {
  p.Push();
  Unit(p, size);
  p.FillCircle({0, -0.06f}, 0.4f, kEnemyInk);
  p.FillCircle({0, -0.06f}, 0.34f, Color::Hex(0x2f3440));
  p.FillCircle({-0.12f, 0.06f}, 0.1f, Color::Hex(0x6a7080));
  p.FillRect({0.08f, 0.22f, 0.14f, 0.1f}, Color::Hex(0x35d0e0));
  p.Line({0.15f, 0.3f}, {0.3f, 0.44f}, 0.05f, kWood);
  p.FillCircle({0.32f, 0.45f}, 0.07f, kFire);
  p.FillCircle({0.32f, 0.45f}, 0.035f, kHot);
  p.Pop();
}

// args.a: 1 sprays right, -1 left.
void DrawBlood(Painter& p, Vec2 size, SpriteArgs args) {
  p.Push();
  Unit(p, size);
  // Zero counts as right, so only a negative argument mirrors the spray.
  const float side = args.a < 0 ? -1.0f : 1.0f;
  for (int i = 0; i < 9; ++i) {
    // The nine drops run from -70 to 66 degrees, where the cosine stays positive, so `side` alone
    // decides which way they all fly.
    const float a = (-70.0f + 17.0f * static_cast<float>(i)) * eng::kDegToRad;
    // Scatters the distances without random numbers, so the splash is the same on every draw: (i *
    // 7) % 5 gives 0, 2, 4, 1, 3, 0, 2, 4, 1, which maps to radii from 0.18 to 0.42.
    const float r = 0.18f + 0.24f * static_cast<float>((i * 7) % 5) / 4.0f;
    p.FillCircle({side * std::cos(a) * r, std::sin(a) * r}, 0.05f + 0.02f * static_cast<float>(i % 3),
                 i % 2 ? kBlood : Color::Hex(0x8c0f16));
  }
  p.FillCircle({}, 0.14f, kBlood);
  p.Pop();
}

// args.a: 0 the bomb's fire, 1 the cross fire's cold blast.
void DrawBlast(Painter& p, Vec2 size, SpriteArgs args) {
  p.Push();
  Unit(p, size);
  const Color outer = args.a == 1 ? Color::Hex(0x4fc3ff) : kFire;
  p.FillCircle({0, 0.04f}, 0.46f, kSmoke.WithAlpha(0.55f));
  p.FillRadialGradient({}, 0.44f, kHot, outer.WithAlpha(0.2f));
  // Ten spikes 36 degrees apart, turned by 8 so that none lies on an axis. Each base spans 24
  // degrees at radius 0.3, leaving 12 degrees open between neighbours.
  for (int i = 0; i < 10; ++i) {
    const Vec2 dir = eng::Rotate({1, 0}, 36.0f * static_cast<float>(i) + 8);
    p.FillTriangle(dir * 0.5f, eng::Rotate(dir, 12) * 0.3f, eng::Rotate(dir, -12) * 0.3f, outer);
  }
  // Drawn after the spikes so the cross lies over them, and before the white centre, which hides
  // where the bars meet.
  if (args.a == 1) {
    p.Line({-0.5f, 0}, {0.5f, 0}, 0.05f, Color::Hex(0xe6f7ff));
    p.Line({0, -0.5f}, {0, 0.5f}, 0.05f, Color::Hex(0xe6f7ff));
  }
  p.FillCircle({}, 0.14f, Color::White());
  p.Pop();
}

void DrawLazeImpact(Painter& p, Vec2 size, SpriteArgs) {
  p.Push();
  Unit(p, size);
  p.FillRadialGradient({}, 0.5f, Color::Hex(0xff5a4a, 0.95f), Color::Hex(0xff2010, 0));
  for (int i = 0; i < 6; ++i) {
    const Vec2 dir = eng::Rotate({1, 0}, 60.0f * static_cast<float>(i) + 15);
    // The rays start at 0.12, inside the 0.15 core painted afterwards, so no gap opens between
    // core and rays.
    p.Line(dir * 0.12f, dir * 0.42f, 0.035f, Color::Hex(0xffd0b0));
  }
  p.FillCircle({}, 0.15f, Color::Hex(0xfff4e8));
  p.Pop();
}

void DrawUltimate(Painter& p, Vec2 size, SpriteArgs) {
  p.Push();
  Unit(p, size);
  p.FillRadialGradient({}, 0.5f, Color::Hex(0xff8a1f, 0.5f), Color::Hex(0xff5a1f, 0));
  p.StrokeCircle({}, 0.42f, 0.04f, Color::Hex(0xffb35a));
  p.StrokeCircle({}, 0.28f, 0.03f, Color::Hex(0xfff0c0, 0.8f));
  for (int i = 0; i < 8; ++i) {
    const Vec2 dir = eng::Rotate({1, 0}, 45.0f * static_cast<float>(i));
    p.FillTriangle(dir * 0.5f, eng::Rotate(dir, 8) * 0.34f, eng::Rotate(dir, -8) * 0.34f, Color::Hex(0xff8a1f));
  }
  p.Pop();
}

// --- Weapon looks -------------------------------------------------------------------------------

struct LookColors {
  // Not every group uses all three: the club and the axe have no trim, the bow no head colour, and
  // on the club `haft` is the body while `head` colours the studs.
  Color head, haft, trim;
};
// 0 worn iron, 1 bronze, 2 bright steel with red wraps, 3 black iron, 4 gold.
constexpr std::array<LookColors, kEnemyWeaponLooks> kLooks{{
    {Color::Hex(0x9aa1ab), Color::Hex(0x7a5230), Color::Hex(0x55575e)},
    {Color::Hex(0xcf8a3e), Color::Hex(0x6b4424), Color::Hex(0x8a5a2b)},
    {Color::Hex(0xe6ebf2), Color::Hex(0x3a3d46), Color::Hex(0xc0283a)},
    {Color::Hex(0x4a4f5c), Color::Hex(0x262830), Color::Hex(0x8a2a2a)},
    {Color::Hex(0xf2c230), Color::Hex(0x5a3a1a), Color::Hex(0xfff1a6)},
}};

// Groups: A club, B dagger, C sword, D axe, E hammer, F bow, G spear, H mace, I halberd. Each drawn
// along +x with its grip at the left end of the box.
void DrawEnemyWeapon(Painter& p, Vec2 size, SpriteArgs args) {
  // A look outside 0..4 takes the nearest end of the colour table instead of reading past it.
  const LookColors& c = kLooks[static_cast<std::size_t>(std::clamp(args.b, 0, kEnemyWeaponLooks - 1))];
  p.Push();
  // Unlike Unit, each axis is scaled by its own side, so coordinates are fractions of the box: on
  // the 1.36 by 0.12 spear, 0.1 is 0.136 units along x but only 0.012 along y.
  p.Scale({size.x, size.y});  // the drawing spans x -0.5..0.5, y -0.5..0.5
  // For weapons `args.a` carries the group letter as a number, not a variant as in the blasts. A
  // letter without its own case is drawn as the halberd.
  switch (static_cast<char>(args.a)) {
    case 'A':
      Outlined(p, std::array<Vec2, 5>{Vec2{-0.5f, -0.14f}, {0.35f, -0.4f}, {0.5f, 0}, {0.35f, 0.4f}, {-0.5f, 0.14f}},
               c.haft);
      p.FillCircle({0.25f, 0.1f}, 0.06f, c.head);
      p.FillCircle({0.1f, -0.12f}, 0.05f, c.head);
      break;
    case 'B':
      Outlined(p, std::array<Vec2, 4>{Vec2{-0.2f, -0.25f}, {0.5f, 0}, {-0.2f, 0.3f}, {-0.25f, 0}}, c.head);
      p.FillRect({-0.5f, -0.12f, 0.3f, 0.24f}, c.haft);
      // The guard goes last because it covers the joint where the blade meets the grip.
      p.FillRect({-0.25f, -0.4f, 0.06f, 0.8f}, c.trim);
      break;
    case 'C':
      Outlined(p, std::array<Vec2, 4>{Vec2{-0.28f, -0.2f}, {0.45f, -0.12f}, {0.5f, 0}, {-0.28f, 0.2f}}, c.head);
      p.FillRect({-0.5f, -0.1f, 0.2f, 0.2f}, c.haft);
      p.FillRect({-0.31f, -0.45f, 0.05f, 0.9f}, c.trim);
      break;
    case 'D':
      // Here the haft comes first, as it runs to x 0.35 and the head, starting at 0.18, has to sit
      // on top of it.
      p.FillRect({-0.5f, -0.06f, 0.85f, 0.12f}, c.haft);
      Outlined(p, std::array<Vec2, 5>{Vec2{0.18f, 0.05f}, {0.3f, -0.5f}, {0.5f, -0.3f}, {0.5f, 0.3f}, {0.3f, 0.5f}},
               c.head);
      break;
    case 'E':
      p.FillRect({-0.5f, -0.06f, 0.75f, 0.12f}, c.haft);
      Outlined(p, std::array<Vec2, 4>{Vec2{0.15f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.15f, 0.5f}}, c.head);
      p.FillRect({0.15f, -0.08f, 0.35f, 0.16f}, c.trim);
      break;
    case 'F':  // upright bow, string on the left
      // The string is painted before the bow so that the limbs cover its ends.
      p.Line({-0.1f, -0.48f}, {-0.1f, 0.48f}, 0.02f, Color::Hex(0xe8e2d0));
      Outlined(p, std::array<Vec2, 6>{Vec2{-0.1f, -0.5f}, {0.3f, -0.2f}, {0.4f, 0}, {0.3f, 0.2f}, {-0.1f, 0.5f},
                                      {0.22f, 0}},
               c.haft);
      p.FillRect({0.3f, -0.06f, 0.12f, 0.12f}, c.trim);
      break;
    case 'G':
      p.FillRect({-0.5f, -0.08f, 0.8f, 0.16f}, c.haft);
      Outlined(p, std::array<Vec2, 3>{Vec2{0.28f, -0.4f}, {0.5f, 0}, {0.28f, 0.4f}}, c.head);
      p.FillRect({0.22f, -0.2f, 0.06f, 0.4f}, c.trim);
      break;
    case 'H':
      p.FillRect({-0.5f, -0.07f, 0.7f, 0.14f}, c.haft);
      p.FillCircle({0.28f, 0}, 0.22f, kEnemyInk);
      p.FillCircle({0.28f, 0}, 0.18f, c.head);
      for (int i = 0; i < 6; ++i) {
        const Vec2 d = eng::Rotate({1, 0}, 60.0f * static_cast<float>(i));
        p.FillTriangle(Vec2{0.28f, 0} + d * 0.3f, Vec2{0.28f, 0} + eng::Rotate(d, 25) * 0.16f,
                       Vec2{0.28f, 0} + eng::Rotate(d, -25) * 0.16f, c.trim);
      }
      break;
    default:  // 'I' halberd
      p.FillRect({-0.5f, -0.05f, 0.88f, 0.1f}, c.haft);
      Outlined(p, std::array<Vec2, 5>{Vec2{0.18f, 0.04f}, {0.24f, -0.5f}, {0.42f, -0.32f}, {0.4f, 0.04f}, {0.5f, 0.1f}},
               c.head);
      Outlined(p, std::array<Vec2, 3>{Vec2{0.38f, 0.1f}, {0.5f, 0.25f}, {0.3f, 0.18f}}, c.trim);
      break;
  }
  p.Pop();
}

// Sizes of the looks (world units at 1.7-unit proportions) and where the grip sits.
struct WeaponSize {
  char group;
  Vec2 size;
  float grip;  // distance of the grip from the left edge
};
// Rows must stay in the order A to I: the row index, not only the letter, picks the five names in
// kWeaponNames.
constexpr std::array<WeaponSize, 9> kWeaponSizes{{{'A', {0.68f, 0.16f}, 0.06f},
                                                  {'B', {0.42f, 0.1f}, 0.07f},
                                                  {'C', {0.8f, 0.14f}, 0.1f},
                                                  {'D', {0.74f, 0.36f}, 0.06f},
                                                  {'E', {0.8f, 0.34f}, 0.06f},
                                                  {'F', {0.3f, 1.1f}, 0.14f},
                                                  {'G', {1.36f, 0.12f}, 0.36f},
                                                  {'H', {0.68f, 0.28f}, 0.06f},
                                                  {'I', {1.46f, 0.42f}, 0.42f}}};

// Ordered by group, then look, so a name sits at g * 5 + k: "enemy_weapon_C_3" is at 2 * 5 + 3 =
// 13. Changing kEnemyWeaponLooks means changing this list and the literal 5s and 45s here and in
// MakeTable too.
constexpr std::array<std::string_view, 45> kWeaponNames{
    "enemy_weapon_A_0", "enemy_weapon_A_1", "enemy_weapon_A_2", "enemy_weapon_A_3", "enemy_weapon_A_4",
    "enemy_weapon_B_0", "enemy_weapon_B_1", "enemy_weapon_B_2", "enemy_weapon_B_3", "enemy_weapon_B_4",
    "enemy_weapon_C_0", "enemy_weapon_C_1", "enemy_weapon_C_2", "enemy_weapon_C_3", "enemy_weapon_C_4",
    "enemy_weapon_D_0", "enemy_weapon_D_1", "enemy_weapon_D_2", "enemy_weapon_D_3", "enemy_weapon_D_4",
    "enemy_weapon_E_0", "enemy_weapon_E_1", "enemy_weapon_E_2", "enemy_weapon_E_3", "enemy_weapon_E_4",
    "enemy_weapon_F_0", "enemy_weapon_F_1", "enemy_weapon_F_2", "enemy_weapon_F_3", "enemy_weapon_F_4",
    "enemy_weapon_G_0", "enemy_weapon_G_1", "enemy_weapon_G_2", "enemy_weapon_G_3", "enemy_weapon_G_4",
    "enemy_weapon_H_0", "enemy_weapon_H_1", "enemy_weapon_H_2", "enemy_weapon_H_3", "enemy_weapon_H_4",
    "enemy_weapon_I_0", "enemy_weapon_I_1", "enemy_weapon_I_2", "enemy_weapon_I_3", "enemy_weapon_I_4"};

// Must equal the number of rows written out in MakeTable: too small does not compile, too large
// leaves an empty row before the weapons.
constexpr std::size_t kFixed = 9;
constexpr std::array<SpriteDef, kFixed + 45> MakeTable() {
  std::array<SpriteDef, kFixed + 45> t{{
      {"enemy_arrow", {0.7f, 0.14f}, DrawArrow, {}},
      {"boss4_shot", {0.6f, 0.6f}, DrawBoss4Shot, {}},
      {"boss3_bom", {0.5f, 0.5f}, DrawBomb, {}},
      {"blood_splash", {0.7f, 0.7f}, DrawBlood, {1, 0}},
      {"blood_splash_left", {0.7f, 0.7f}, DrawBlood, {-1, 0}},
      {"boom_blast", {2.2f, 2.2f}, DrawBlast, {0, 0}},
      {"cross_blast", {4.0f, 4.0f}, DrawBlast, {1, 0}},
      {"laze_impact", {0.8f, 0.8f}, DrawLazeImpact, {}},
      {"boss4_ulti", {3.0f, 3.0f}, DrawUltimate, {}},
  }};
  // Fills the rows after the fixed ones. Group C, look 3 lands at 9 + 2 * 5 + 3 = 22, with the
  // size of C and the arguments 'C' and 3 that DrawEnemyWeapon reads back.
  for (std::size_t g = 0; g < 9; ++g)
    for (std::size_t k = 0; k < 5; ++k)
      t[kFixed + g * 5 + k] = {kWeaponNames[g * 5 + k], kWeaponSizes[g].size, DrawEnemyWeapon,
                               {kWeaponSizes[g].group, static_cast<int>(k)}};
  return t;
}

// Lives as long as the program, which the view from EnemySprites and the row pointers held by the
// atlas callbacks depend on.
constexpr auto kTable = MakeTable();

}  // namespace

SpriteTable EnemySprites() { return SpriteTable(kTable.data(), kTable.size()); }

std::span<const std::string_view> EnemyWeaponLooks(char group) {
  constexpr auto looks = static_cast<std::size_t>(kEnemyWeaponLooks);
  // The index of the matching size row selects the names: D is row 3, so it gets names 15 to 19.
  for (std::size_t g = 0; g < kWeaponSizes.size(); ++g)
    if (kWeaponSizes[g].group == group) return std::span(kWeaponNames).subspan(g * looks, looks);
  return {};
}

// An unknown group yields an empty list, so every look fails the range test and the result is an
// empty name, as it is for a negative or too large look.
std::string_view EnemyWeaponSprite(char group, int look) {
  const auto looks = EnemyWeaponLooks(group);
  return look >= 0 && static_cast<std::size_t>(look) < looks.size() ? looks[static_cast<std::size_t>(look)]
                                                                      : std::string_view();
}

// The centre lies half the width from the left edge and the grip `grip` from it, so the difference
// is how far the centre sits beyond the hand: 0.68 / 2 - 0.06 = 0.28 for the club.
Vec2 EnemyWeaponOffset(char group) {
  for (const WeaponSize& w : kWeaponSizes)
    if (w.group == group) return {w.size.x / 2 - w.grip, 0};
  return {};
}

void RegisterEnemySprites(eng::SpriteAtlas& atlas) {
  // Iterate by reference: the callback keeps the address of the row, which must be the element in
  // kTable and not a loop copy that is gone by the time the atlas draws.
  for (const SpriteDef& sprite : kTable)
    atlas.Register(std::string(sprite.name), sprite.size, [row = &sprite](eng::Painter& p) { row->Draw(p); });
}

}  // namespace content
