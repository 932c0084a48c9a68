/*
 * Draws small sprites from painter primitives, with no textures. Update adds the frame time to
 * age, and Draw scales the painter by size and picks a drawing function by sprite name. Those
 * functions work in a space about one unit across, centred on the origin, and take their motion
 * from age alone, so the same age gives the same picture. Bursts run once over 0.8 seconds, while
 * the pulsing and spinning looks repeat for as long as they are shown.
 */
#include "game/enemies/shot_sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/painter.h"

namespace game {

namespace {

using eng::Color;
using eng::Painter;
using eng::Vec2;

constexpr Color kInk = Color::Hex(0x1b1b22);
constexpr Color kWood = Color::Hex(0x8a5a2b);
constexpr Color kSteel = Color::Hex(0xd9dee6);
constexpr Color kBlood = Color::Hex(0xb3161d);
constexpr Color kFire = Color::Hex(0xff9a2e);
constexpr Color kHot = Color::Hex(0xfff0b0);
constexpr Color kSmoke = Color::Hex(0x4a4550);
constexpr Color kGold = Color::Hex(0xf2c230);

// Swings between 0 and 1 once per period seconds, starting at 0.5. With period 0.2, age 0.05 gives
// 1 and age 0.15 gives 0. The period must not be zero.
float Wave(float age, float period) { return 0.5f + 0.5f * std::sin(age * 6.2831853f / period); }

// Sizes below are for s = 1; the painter is scaled by the sprite's size.
void Arrow(Painter& p, float) {
  p.Line({-0.5f, 0}, {0.38f, 0}, 0.05f, kWood);
  p.FillTriangle({0.5f, 0}, {0.34f, 0.08f}, {0.34f, -0.08f}, kSteel);
  p.FillTriangle({-0.5f, 0}, {-0.36f, 0.1f}, {-0.3f, 0}, Color::Hex(0xe8e2d0));
  p.FillTriangle({-0.5f, 0}, {-0.36f, -0.1f}, {-0.3f, 0}, Color::Hex(0xe8e2d0));
}
void KatanaShot(Painter& p, float age) {
  p.Capsule({-0.5f, 0}, {0.3f, 0}, 0.12f, Color::Hex(0x7fd6ff, 0.35f + 0.2f * Wave(age, 0.2f)));
  p.FillPolygon(std::array<Vec2, 4>{Vec2{-0.4f, -0.03f}, {0.5f, 0}, {-0.4f, 0.05f}, {-0.45f, 0}}, kSteel);
}
void KatanaStuck(Painter& p, float) {
  // The blade driven into the ground, hilt up, at an angle.
  p.Push();
  p.Rotate(-70);
  p.FillPolygon(std::array<Vec2, 4>{Vec2{-0.45f, -0.03f}, {0.3f, 0}, {-0.45f, 0.04f}, {-0.5f, 0}}, kSteel);
  p.Line({0.3f, 0}, {0.5f, 0}, 0.06f, kInk);
  p.Line({0.3f, -0.08f}, {0.3f, 0.08f}, 0.04f, kGold);
  p.Pop();
  // Drawn after Pop, so this strip stays level while the blade above is tilted.
  p.FillRect({-0.25f, -0.5f, 0.5f, 0.04f}, Color::Hex(0x5b4a3a, 0.6f));
}
void Boss4Shot(Painter& p, float age) {
  p.FillRadialGradient({}, 0.5f, Color::Hex(0xc47bff, 0.9f), Color::Hex(0x6a1fb0, 0));
  p.FillCircle({}, 0.2f + 0.04f * Wave(age, 0.15f), Color::Hex(0xf4e1ff));
}
void Bomb(Painter& p, float age) {
  p.FillCircle({0, -0.05f}, 0.36f, kInk);
  p.FillCircle({-0.1f, 0.05f}, 0.1f, Color::Hex(0x5a5a66));
  p.Line({0.15f, 0.25f}, {0.28f, 0.42f}, 0.05f, kWood);
  p.FillCircle({0.3f, 0.45f}, 0.06f + 0.05f * Wave(age, 0.12f), kFire);
}
void Blood(Painter& p, float age, float side) {
  // Progress from 0 to 1 over 0.8 seconds, the same span as Projectile::kEffectLife. The clamp
  // keeps radii and alpha from going negative if the sprite is shown longer.
  const float t = std::clamp(age / 0.8f, 0.0f, 1.0f);
  const Color c = kBlood.WithAlpha(1 - t);
  for (int i = 0; i < 7; ++i) {
    // Seven drops fan out from -50 to 82 degrees in steps of 22; side = -1 mirrors them to the
    // left.
    const float a = (-50.0f + 22.0f * static_cast<float>(i)) * eng::kDegToRad;
    const float r = 0.15f + 0.35f * t * (0.7f + 0.1f * static_cast<float>(i % 3));
    // The t * t term pulls the drops down ever faster, by 0.3 at the end, so they arc instead of
    // flying straight.
    const Vec2 at{side * std::cos(a) * r, std::sin(a) * r - 0.3f * t * t};
    p.FillCircle(at, 0.07f * (1 - 0.5f * t), c);
  }
  p.FillCircle({}, 0.12f * (1 - t), c);
}
void Blast(Painter& p, float age, Color inner, Color outer) {
  const float t = std::clamp(age / 0.8f, 0.0f, 1.0f);
  // The square root makes the burst open fast and then slow down: a quarter of the way through,
  // the radius is already 0.35, half of its growth from 0.2 to 0.5.
  const float r = 0.2f + 0.3f * std::sqrt(t);
  p.FillCircle({}, r * 1.05f, kSmoke.WithAlpha(0.6f * (1 - t)));
  p.FillRadialGradient({}, r, inner.WithAlpha(1 - t), outer.WithAlpha(0));
  for (int i = 0; i < 8; ++i) {
    // The extra 10 degrees keeps the eight specks off the axes. They ride at 1.2 times the radius,
    // so they end at 0.6, a little outside the unit square.
    const Vec2 dir = eng::Rotate({1, 0}, 45.0f * static_cast<float>(i) + 10);
    p.FillCircle(dir * (r * 1.2f), 0.04f * (1 - t), kInk.WithAlpha(1 - t));
  }
}
void CrossBlast(Painter& p, float age) {
  Blast(p, age, kHot, Color::Hex(0x4fc3ff));
  // Same progress as inside Blast, so the two streaks thin out and fade together with it.
  const float t = std::clamp(age / 0.8f, 0.0f, 1.0f);
  p.Line({-0.5f, 0}, {0.5f, 0}, 0.06f * (1 - t), Color::Hex(0xe6f7ff, 1 - t));
  p.Line({0, -0.5f}, {0, 0.5f}, 0.06f * (1 - t), Color::Hex(0xe6f7ff, 1 - t));
}
void LazeImpact(Painter& p, float age) {
  p.FillRadialGradient({}, 0.5f, Color::Hex(0xff5a4a, 0.9f), Color::Hex(0xff2010, 0));
  p.FillCircle({}, 0.16f + 0.05f * Wave(age, 0.1f), Color::Hex(0xfff4e8));
}
void Ultimate(Painter& p, float age) {
  const float t = std::fmod(age, 1.0f);
  // This ring reaches alpha 0 just as t wraps back to 0, which hides the jump from radius 0.5 to
  // 0.2.
  p.StrokeCircle({}, 0.2f + 0.3f * t, 0.05f, Color::Hex(0xc47bff, 1 - t));
  // Runs half a cycle apart from the first ring: at age 1.25, t is 0.25 and this one is at 0.75,
  // radius 0.325.
  p.StrokeCircle({}, 0.1f + 0.3f * std::fmod(t + 0.5f, 1.0f), 0.04f, Color::Hex(0xf4e1ff, 0.8f));
}
void Coin(Painter& p, float age) {
  // The width swings between 0.35 and 1 to look like a spinning coin, one swing about every 0.79
  // seconds; the 0.35 floor keeps it from collapsing to a line.
  const float squash = 0.35f + 0.65f * std::fabs(std::cos(age * 4));
  p.Push();
  p.Scale({squash, 1});
  p.FillCircle({}, 0.5f, Color::Hex(0xa87a12));
  p.FillCircle({}, 0.42f, kGold);
  p.FillRect({-0.06f, -0.22f, 0.12f, 0.44f}, Color::Hex(0xfff1a6));
  p.Pop();
}
void Buff(Painter& p, float age, Color accent, bool sword) {
  p.FillRadialGradient({}, 0.5f, accent.WithAlpha(0.35f + 0.2f * Wave(age, 0.8f)), accent.WithAlpha(0));
  // The dark square is 0.05 larger on each side than the accent one above it, which leaves a
  // border.
  p.FillRoundedRect({-0.28f, -0.28f, 0.56f, 0.56f}, 0.1f, kInk);
  p.FillRoundedRect({-0.23f, -0.23f, 0.46f, 0.46f}, 0.08f, accent);
  if (sword) {
    p.Line({-0.14f, -0.14f}, {0.16f, 0.16f}, 0.06f, Color::White());
    p.Line({-0.16f, 0.02f}, {-0.02f, -0.16f}, 0.05f, Color::White());
  } else {
    p.FillPolygon(std::array<Vec2, 5>{Vec2{-0.14f, 0.15f}, {0.14f, 0.15f}, {0.14f, 0.0f}, {0, -0.17f}, {-0.14f, 0.0f}},
                  Color::White());
  }
}

}  // namespace

bool ShotSprite::Known(std::string_view name) {
  // Exact, case-sensitive match. Draw does not consult this list, so a new look must be added both
  // to kSprites and to the chain there.
  return std::find(std::begin(kSprites), std::end(kSprites), name) != std::end(kSprites);
}

// Age only grows here; a reused sprite replays its burst only once age is set back to 0.
void ShotSprite::Update() { age += engine().time().deltaTime(); }

void ShotSprite::Draw(Painter& p) {
  p.Push();
  p.Scale({size, size});
  const std::string_view s = sprite;
  if (s == "arrow") Arrow(p, age);
  else if (s == "katana_shot") KatanaShot(p, age);
  else if (s == "muyeshengfeng01") KatanaStuck(p, age);
  else if (s == "boss4_shot") Boss4Shot(p, age);
  else if (s == "bom") Bomb(p, age);
  else if (s == "blood") Blood(p, age, 1);
  else if (s == "blood1") Blood(p, age, -1);
  else if (s == "boom_blast") Blast(p, age, kHot, kFire);
  else if (s == "cross_blast") CrossBlast(p, age);
  else if (s == "laze_impact") LazeImpact(p, age);
  else if (s == "ulti") Ultimate(p, age);
  else if (s == "coin") Coin(p, age);
  else if (s == "buff_attack") Buff(p, age, Color::Hex(0xe0413a), true);
  else if (s == "buff_defense") Buff(p, age, Color::Hex(0x3a7be0), false);
  p.Pop();
}

}  // namespace game
