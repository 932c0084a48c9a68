// The two skill buttons of each weapon: a disc in the weapon's colour with the weapon across it.
// Skill 1 (20 s) shows a single crescent slash, skill 2 (40 s) a full burst with a ring, so the
// stronger one reads stronger; one or two pips on the rim say which is which at a glance.
#include <cmath>

#include "content/art/art_brush.h"
#include "content/art/sprite_catalog.h"
#include "content/art/weapon_art.h"

namespace content {
namespace {

using brush::Points;
using brush::Shade;
using eng::Color;
using eng::Vec2;

constexpr int kButtonWeaponLevel = 2;

void SlashMotif(Sketch& s, const WeaponColors& c) {
  // A crescent swept from the lower left over the top, thick in the middle, sharp at the ends.
  Points<48> crescent;
  brush::AddArc(crescent, {0, 0}, 0.36f, 210, 10, 20);
  brush::AddArc(crescent, {0.06f, -0.08f}, 0.27f, 10, 210, 20);
  s.Polygon(crescent.span(), c.glow.WithAlpha(0.9f), false);
  Points<24> core;
  brush::AddArc(core, {0.02f, -0.02f}, 0.33f, 195, 25, 18);
  s.Stroke(core.span(), 0.03f, Color(1, 1, 1, 0.95f), false);
}

void BurstMotif(Sketch& s, const WeaponColors& c) {
  s.Glow({0, 0}, 0.4f, Color(1, 1, 1, 0.6f));
  brush::Star(s, {0, 0}, 0.4f, 0.15f, c.glow.WithAlpha(0.95f), 8, false);
  brush::Star(s, {0, 0}, 0.3f, 0.12f, Color(1, 1, 1, 0.8f), 8, false);
  s.Ring({0, 0}, 0.32f, 0.035f, Color(1, 1, 1, 0.85f), false);
}

void DrawSkillButton(eng::Painter& p, Vec2 size, SpriteArgs args) {
  const WeaponColors& c = WeaponColorsOf(args.a);
  const bool second = args.b == 2;
  p.Push();
  const float unit = std::min(size.x, size.y);
  p.Scale({unit, unit});
  brush::ButtonDisc(p, 0.47f, eng::Lerp(c.accentDark, c.accent, second ? 0.6f : 0.25f));
  Sketch motif;
  if (second) BurstMotif(motif, c); else SlashMotif(motif, c);
  motif.Draw(p, 0, brush::kInk);
  p.Push();
  p.Translate({0, 0.01f});
  DrawWeaponIcon(p, {0.7f, 0.7f}, args.a, kButtonWeaponLevel);
  p.Pop();
  Sketch pips;
  for (int i = 0; i < (second ? 2 : 1); ++i) {
    const float x = second ? (i == 0 ? -0.05f : 0.05f) : 0.0f;
    pips.Circle({x, -0.37f}, 0.03f, brush::kCream);
  }
  pips.Draw(p, 0.012f, brush::kInk);
  p.Pop();
}

constexpr Vec2 kButton{1.3f, 1.3f};

// clang-format off
constexpr SpriteDef kSkillButtons[] = {
  {"BT_skill1_none",   kButton, DrawSkillButton, {0, 1}}, {"BT_skill2_none",   kButton, DrawSkillButton, {0, 2}},
  {"BT_skill1_gay",    kButton, DrawSkillButton, {1, 1}}, {"BT_skill2_gay",    kButton, DrawSkillButton, {1, 2}},
  {"BT_skill1_vuot",   kButton, DrawSkillButton, {2, 1}}, {"BT_skill2_vuot",   kButton, DrawSkillButton, {2, 2}},
  {"BT_skill1_daoto",  kButton, DrawSkillButton, {3, 1}}, {"BT_skill2_daoto",  kButton, DrawSkillButton, {3, 2}},
  {"BT_skill1_kiem",   kButton, DrawSkillButton, {4, 1}}, {"BT_skill2_kiem",   kButton, DrawSkillButton, {4, 2}},
  {"BT_skill1_daonho", kButton, DrawSkillButton, {5, 1}}, {"BT_skill2_daonho", kButton, DrawSkillButton, {5, 2}},
  {"BT_skill1_cung",   kButton, DrawSkillButton, {6, 1}}, {"BT_skill2_cung",   kButton, DrawSkillButton, {6, 2}},
  {"BT_skill1_kich",   kButton, DrawSkillButton, {7, 1}}, {"BT_skill2_kich",   kButton, DrawSkillButton, {7, 2}},
  {"BT_skill1_axe",    kButton, DrawSkillButton, {8, 1}}, {"BT_skill2_axe",    kButton, DrawSkillButton, {8, 2}},
  {"BT_skill1_zed",    kButton, DrawSkillButton, {9, 1}}, {"BT_skill2_zed",    kButton, DrawSkillButton, {9, 2}},
};
// clang-format on

}  // namespace

SpriteTable SkillButtonSprites() { return kSkillButtons; }

}  // namespace content
