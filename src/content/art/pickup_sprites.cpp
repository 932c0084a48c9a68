// Pictures that live on the battle ground: coins, the attack and defence buff drops, and the
// sword's thrown blade in flight and stuck in the ground ("muyeshengfeng01").
#include <algorithm>

#include "content/art/art_brush.h"
#include "content/art/button_art.h"
#include "content/art/sprite_catalog.h"
#include "content/art/weapon_palette.h"

namespace content {
namespace {

using brush::Shade;
using eng::Color;
using eng::Vec2;

void DrawCoin(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float r = std::min(size.x, size.y) * 0.5f;
  Sketch s;
  brush::Coin(s, {0, 0}, r * 0.9f);
  brush::Sparkle(s, {r * 0.5f, r * 0.5f}, r * 0.38f, Color(1, 1, 1, 0.95f));
  s.Draw(p, r * 0.08f, brush::kInk);
}

/// A buff drop: a glowing orb with its pictogram; args.a is the Glyph, args.b the Face.
void DrawBuffPickup(eng::Painter& p, Vec2 size, SpriteArgs args) {
  const float unit = std::min(size.x, size.y);
  const Color face = FaceColor(static_cast<Face>(args.b));
  p.Push();
  p.Scale({unit, unit});
  p.FillRadialGradient({0, 0}, 0.5f, Shade(face, 0.4f).WithAlpha(0.85f), face.WithAlpha(0));
  Sketch s;
  s.Circle({0, 0}, 0.33f, Shade(face, -0.1f));
  s.Circle({0, 0.03f}, 0.27f, face, false);
  s.SetTransform(eng::Affine::Scaling({0.85f, 0.85f}));
  SketchGlyph(s, static_cast<Glyph>(args.a), brush::kCream, face);
  s.SetTransform({});
  s.Stroke({{-0.2f, 0.12f}, {-0.1f, 0.24f}}, 0.05f, Color(1, 1, 1, 0.6f), false);
  s.Draw(p, brush::kOutline, brush::kInk);
  p.Pop();
}

/// The sword's thrown blade of light: args.a 1 stuck in the ground tip first, 0 in flight
/// (pointing +x, a streak behind it).
void DrawKatanaShot(eng::Painter& p, Vec2 size, SpriteArgs args) {
  const WeaponColors& c = WeaponColorsOf(4);
  const bool stuck = args.a == 1;
  p.Push();
  if (stuck) {
    p.Scale({size.y, size.y});
    p.FillRadialGradient({0, -0.22f}, 0.25f, c.glow.WithAlpha(0.8f), c.glow.WithAlpha(0));
    p.Rotate(-78);
  } else {
    p.Scale({size.x, size.x});
  }
  Sketch s;
  if (!stuck) {
    s.Polygon({{-0.5f, 0}, {-0.05f, 0.09f}, {-0.05f, -0.09f}}, c.glow.WithAlpha(0.55f), false);
  }
  s.Polygon({{-0.12f, 0.06f}, {0.36f, 0.05f}, {0.46f, 0.0f}, {0.36f, -0.05f}, {-0.12f, -0.06f}}, Shade(c.body, 0.3f));
  s.Stroke({{-0.08f, -0.02f}, {0.38f, -0.015f}}, 0.03f, c.accent, false);
  s.Capsule({-0.14f, -0.1f}, {-0.14f, 0.1f}, 0.04f, brush::kGold);
  s.Capsule({-0.38f, 0}, {-0.18f, 0}, 0.045f, c.accent);
  s.Draw(p, 0.025f, brush::kInk);
  p.Pop();
  if (stuck) {
    Sketch ground;
    const float h = size.y;
    ground.Stroke({{-size.x * 0.42f, -h * 0.44f}, {-size.x * 0.1f, -h * 0.42f}}, h * 0.03f, Color::Hex(0x5a4632), false);
    ground.Stroke({{size.x * 0.1f, -h * 0.42f}, {size.x * 0.42f, -h * 0.44f}}, h * 0.03f, Color::Hex(0x5a4632), false);
    ground.Draw(p, 0, brush::kInk);
  }
}

// clang-format off
constexpr SpriteDef kPickups[] = {
  {"coin",            {0.35f, 0.35f}, DrawCoin,       {}},
  {"pickup_attack",   {0.6f, 0.6f},   DrawBuffPickup, ButtonArgs(Glyph::AttackBuff,  Face::Red)},
  {"pickup_defense",  {0.6f, 0.6f},   DrawBuffPickup, ButtonArgs(Glyph::DefenseBuff, Face::Blue)},
  {"muyeshengfeng01", {0.5f, 0.9f},   DrawKatanaShot, {1, 0}},
  {"shot_katana",     {0.9f, 0.3f},   DrawKatanaShot, {0, 0}},
};
// clang-format on

}  // namespace

SpriteTable PickupSprites() { return kPickups; }

}  // namespace content
