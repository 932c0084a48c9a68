#include "content/player/buff_aura.h"

#include <cmath>

#include "content/art/art_brush.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "game/player/player_controller.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

constexpr Color kAttack = Color::Hex(0xff4a3a);
constexpr Color kDefense = Color::Hex(0x4aa0ff), kDefenseLight = Color::Hex(0xbfe6ff);
constexpr Vec2 kCentre{0, 0.85f};  // the fighter's chest
constexpr float kShieldRadius = 1.05f, kShieldSquash = 0.62f;
constexpr float kHex = 0.17f;  // facet radius, in the bubble's unsquashed space

/// A hexagonal facet of the shield at `c`, lit by `alpha`.
void Facet(eng::Painter& p, Vec2 c, float alpha) {
  brush::Points<8> hex;
  for (int k = 0; k <= 6; ++k) {
    const float a = (30.0f + 60.0f * static_cast<float>(k)) * eng::kDegToRad;
    hex.Add(c + Vec2{std::cos(a), std::sin(a)} * (kHex * 0.92f));
  }
  p.Polyline(hex.span(), 0.025f, kDefenseLight.WithAlpha(alpha));
}

/// The defence buff: a bubble of light facets round the fighter, brighter at its rim, with a
/// shimmer sweeping up through it and two glints running round its edge.
void Shield(eng::Painter& p, float clock, float pulse) {
  p.Push();
  p.Translate(kCentre);
  p.Scale({kShieldSquash, 1});
  const float r = kShieldRadius + 0.04f * pulse;
  p.FillRadialGradient({}, r, kDefense.WithAlpha(0.04f), kDefense.WithAlpha(0.3f + 0.08f * pulse));
  const float sweep = std::fmod(clock * 0.9f, 2.8f) - 1.4f;  // the shimmer's height in the bubble
  const float dx = kHex * 1.732f, dy = kHex * 1.5f;
  for (int row = -7; row <= 7; ++row)
    for (int col = -4; col <= 4; ++col) {
      const Vec2 c{(static_cast<float>(col) + (row % 2 ? 0.5f : 0.0f)) * dx, static_cast<float>(row) * dy};
      const float d = std::sqrt(c.x * c.x + c.y * c.y);
      if (d > r - kHex * 0.8f) continue;
      const float edge = d / r;  // facets show towards the rim, as on a curved surface
      const float shimmer = std::exp(-(c.y - sweep) * (c.y - sweep) / 0.04f);
      Facet(p, c, 0.05f + 0.22f * edge * edge + 0.45f * shimmer);
    }
  p.StrokeCircle({}, r, 0.035f, kDefenseLight.WithAlpha(0.55f + 0.2f * pulse));
  for (int i = 0; i < 2; ++i) {
    brush::Points<16> glint;
    const float from = clock * 120.0f + 180.0f * static_cast<float>(i);
    brush::AddArc(glint, {}, r, from, from + 55, 12);
    p.Polyline(glint.span(), 0.08f, Color::White().WithAlpha(0.75f));
  }
  p.Pop();
}

}  // namespace

BuffAura::BuffAura(game::PlayerController& owner) : player(owner) {}

void BuffAura::Update() { clock_ += eng::GameTime().deltaTime(); }

void BuffAura::Draw(eng::Painter& p) {
  const game::PlayerController* owner = player.get();
  if (!owner || owner->PlayerisDeath) return;
  const float pulse = 0.5f + 0.5f * std::sin(clock_ * 6.0f);
  if (owner->istangdame)
    p.FillRadialGradient(kCentre, 1.0f + 0.1f * pulse, kAttack.WithAlpha(0.28f + 0.12f * pulse), kAttack.WithAlpha(0));
  if (owner->istangthu) Shield(p, clock_, pulse);
}

}  // namespace content
