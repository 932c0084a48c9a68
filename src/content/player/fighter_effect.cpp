/*
 * Draws the fighter's shots and effects from plain shapes, using nothing but the effect's age,
 * lifetime, kind and place. Update adds game time to the age; Draw turns it into a progress from 0
 * to 1, a fade and the ground's height, packs them in an EffectFrame and calls the routine that
 * kEffectLooks holds for the kind. The routines keep no state between frames, so setting the age
 * back to 0 replays an effect. Motion tied to progress stops at the end of the lifetime, while
 * flicker and spin follow the unclamped age.
 */
#include "content/player/fighter_effect.h"

#include <algorithm>
#include <cmath>

#include "content/art/art_brush.h"
#include "content/art/weapon_palette.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "game/player/scene_ports.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;
using brush::Points;

// Skill light in the colours of the weapon that throws it, from the weapon palette.
constexpr Color kClaw = WeaponColorsOf(2).accent, kCloud = WeaponColorsOf(5).glow, kCloudDeep = WeaponColorsOf(5).accent;
constexpr Color kKatana = WeaponColorsOf(4).glow, kFire = Color::Hex(0xffa53a), kFireHot = Color::Hex(0xfff1a8);
constexpr Color kHeal = Color::Hex(0x58e07a), kGold = Color::Hex(0xffe27a), kRed = Color::Hex(0xff5a4a);
constexpr Color kShield = Color::Hex(0x5aa8ff), kWhite = Color::White();
// A world height; Draw takes the effect's own y from it, so an effect at y -1.3 finds the ground
// at -1.0 in its own space.
constexpr float kGroundTop = -2.3f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float FadeOut(float t, float from) { return t < from ? 1.0f : Clamp01(1 - (t - from) / (1 - from)); }

/// A crescent between two arcs around the origin: outer radius r, thickness w, from a0 to a1 degrees.
void Crescent(eng::Painter& p, float r, float w, float a0, float a1, Color c) {
  // Both arcs share this one buffer, so the step count of 22 has to be weighed against its 48
  // places.
  Points<48> pts;
  brush::AddArc(pts, {}, r, a0, a1, 22);
  // Runs back from a1 to a0 so that the two arcs close into one loop instead of crossing. The
  // inner centre sits 0.6 w further along x, which leaves 0.4 w between the arcs at 0 degrees:
  // 0.048 for a w of 0.12.
  brush::AddArc(pts, {w * 0.6f, 0}, r - w, a1, a0, 22);
  p.FillPolygon(pts.span(), c);
}

// Three overlapping circles, reaching from 1.4 r left of `at` to 1.55 r right of it; a translucent
// colour comes out denser where they overlap.
void Puff(eng::Painter& p, Vec2 at, float r, Color c) {
  p.FillCircle(at + Vec2{-r * 0.7f, 0}, r * 0.7f, c);
  p.FillCircle(at + Vec2{r * 0.1f, r * 0.25f}, r, c);
  p.FillCircle(at + Vec2{r * 0.9f, -r * 0.05f}, r * 0.65f, c);
}

void Blade(eng::Painter& p, Vec2 tip, Vec2 back, float width, Color c) {
  // `tip` and `back` must differ, since their difference gives the blade its direction. `side` is
  // that direction turned a quarter and is laid off both ways, so a width of 0.12 makes a blade
  // 0.24 across.
  const Vec2 dir = (tip - back).Normalized();
  const Vec2 side{-dir.y * width, dir.x * width};
  const Vec2 pts[] = {tip, back + side, back - dir * (width * 0.5f), back - side};
  p.FillPolygon(pts, c);
}

// What every drawing routine is given: the effect's progress and where the ground is.
struct EffectFrame {
  // Needed by the fire arrow, which reads the object's transform and velocity.
  const FighterEffect& effect;
  float t;       // 0..1 over the effect's lifetime
  float fade;    // 1, then down to 0 over the last 40 %
  float age;     // seconds, unclamped: for flicker and spin
  float ground;  // the battle ground's top, in the effect's own space
};

void DrawClawSlash(eng::Painter& p, const EffectFrame& f) {
  for (int i = 0; i < 3; ++i) {
    p.Push();
    // Stacks the three claw marks at heights -0.22, 0 and 0.22.
    p.Translate({0, (static_cast<float>(i) - 1) * 0.22f});
    Crescent(p, 0.55f, 0.12f, -60, 60, kClaw.WithAlpha(0.9f * f.fade));
    Crescent(p, 0.5f, 0.05f, -50, 50, kWhite.WithAlpha(0.8f * f.fade));
    p.Pop();
  }
}

void DrawCloudWave(eng::Painter& p, const EffectFrame& f) {
  const float fade = f.fade;
  // Swells and shrinks the wave by 8 %, nearly five times a second, as the sine advances 30
  // radians a second.
  const float pulse = 1 + 0.08f * std::sin(f.age * 30);
  p.FillRadialGradient({0, 0}, 0.9f * pulse, kCloud.WithAlpha(0.45f * fade), kCloud.WithAlpha(0));
  Crescent(p, 0.75f * pulse, 0.22f, -70, 70, kCloudDeep.WithAlpha(0.85f * fade));
  Crescent(p, 0.68f * pulse, 0.08f, -60, 60, kWhite.WithAlpha(0.9f * fade));
  Puff(p, {-0.35f, -0.45f}, 0.16f, kCloud.WithAlpha(0.8f * fade));
  Puff(p, {-0.3f, 0.45f}, 0.14f, kCloud.WithAlpha(0.8f * fade));
}

void DrawCloudStrike(eng::Painter& p, const EffectFrame& f) {
  const float t = f.t, fade = f.fade, ground = f.ground;
  // Reaches 1 at t = 0.4, which is where the landing puff below starts its own count.
  const float drop = Clamp01(t * 2.5f);  // falls from 1.5 above to the ground
  // Ends at 0.2 above the ground because the blade's tip is drawn 0.2 below y, so the tip just
  // touches.
  const float y = 1.5f + (ground + 0.2f - 1.5f) * drop;
  p.FillRect({-0.05f, y, 0.1f, 1.5f - y}, kCloud.WithAlpha(0.35f * fade));
  Blade(p, {0, y - 0.2f}, {0, y + 0.7f}, 0.12f, kCloudDeep.WithAlpha(fade));
  Blade(p, {0, y - 0.15f}, {0, y + 0.6f}, 0.05f, kWhite.WithAlpha(fade));
  if (drop >= 1) {
    const float s = Clamp01((t - 0.4f) * 3);
    Puff(p, {0, ground + 0.1f}, 0.25f + 0.3f * s, kCloud.WithAlpha(0.8f * fade));
  }
}

void DrawKatanaDrop(eng::Painter& p, const EffectFrame& f) {
  const float t = f.t, fade = f.fade;
  const float drop = Clamp01(t * 2.2f);
  // Squaring `drop` makes the fall start slowly and speed up. The tip hangs 0.55 below the origin,
  // hence the 0.55 added to the ground's height. Unlike the cloud blade, this one starts at the
  // object's own height.
  const float y = (f.ground + 0.55f) * drop * drop;
  p.Push();
  p.Translate({0, y});
  p.FillRect({-0.03f, 0.3f, 0.06f, 0.9f}, kKatana.WithAlpha(0.25f * fade));  // speed streak
  Blade(p, {0, -0.55f}, {0, 0.25f}, 0.09f, kKatana.WithAlpha(fade));
  Blade(p, {0, -0.5f}, {0, 0.2f}, 0.035f, kWhite.WithAlpha(fade));
  p.Line({-0.14f, 0.27f}, {0.14f, 0.27f}, 0.05f, kGold.WithAlpha(fade));
  p.Capsule({0, 0.3f}, {0, 0.48f}, 0.03f, Color::Hex(0x2a2f44).WithAlpha(fade));
  p.Pop();
  // The fall ends at t = 1 / 2.2, about 0.455, so subtracting 0.45 keeps the growth positive; the
  // ring widens from about 0.1 to 0.76 at the end. It is drawn after the Pop, where y - 0.55 is
  // the ground itself.
  if (drop >= 1) p.StrokeCircle({0, y - 0.55f}, 0.1f + (t - 0.45f) * 1.2f, 0.05f, kKatana.WithAlpha(fade));
}

// The crossbow's bolt; the heavy one is half as large again and burns.
void DrawBoltOf(eng::Painter& p, bool heavy) {
  // Bolts take no fade or progress, so a shot that outlives its lifetime stays fully visible for
  // as long as its object is drawn.
  const float s = heavy ? 1.5f : 1.0f;
  if (heavy) p.FillRadialGradient({0.1f, 0}, 0.35f, kFire.WithAlpha(0.7f), kFire.WithAlpha(0));
  p.Line({-0.45f * s, 0}, {0.2f * s, 0}, 0.05f * s, Color::Hex(0x6b4a2a));
  Blade(p, {0.38f * s, 0}, {0.16f * s, 0}, 0.07f * s, kFireHot);
  const Vec2 fl[] = {{-0.45f * s, 0}, {-0.3f * s, 0.09f * s}, {-0.25f * s, 0}, {-0.3f * s, -0.09f * s}};
  p.FillPolygon(fl, kFire);
}

void DrawBolt(eng::Painter& p, const EffectFrame&) { DrawBoltOf(p, false); }
void DrawHeavyBolt(eng::Painter& p, const EffectFrame&) { DrawBoltOf(p, true); }

void DrawCrossBeam(eng::Painter& p, const EffectFrame& f) {
  const float flick = 0.85f + 0.15f * std::sin(f.age * 40);
  p.FillRadialGradient({0.2f, 0}, 0.6f * flick, kFire.WithAlpha(0.6f), kFire.WithAlpha(0));
  // The trail thins out backwards: from the first to the fourth dot the radius goes from 0.12 to
  // 0.045 and the alpha from 0.7 to 0.25. More dots would need smaller steps, as a sixth would
  // have a negative radius.
  for (int i = 0; i < 4; ++i)
    p.FillCircle({-0.25f * static_cast<float>(i + 1), 0.02f * static_cast<float>(i % 2)},
                 0.12f - 0.025f * static_cast<float>(i), kFire.WithAlpha(0.7f - 0.15f * static_cast<float>(i)));
  p.Line({-0.6f, 0}, {0.3f, 0}, 0.07f, Color::Hex(0x5a3a1c));
  Blade(p, {0.62f, 0}, {0.28f, 0}, 0.12f, kFireHot);
}

// Drawn along its flight, whichever way the object faces.
void DrawFireArrow(eng::Painter& p, const EffectFrame& f) {
  const eng::Transform& transform = f.effect.transform();
  const eng::Vec2 v = game::ports::Velocity(f.effect.gameObject());
  // The painter works in the object's space, so the object's rotation is taken off the flight's
  // heading: flying at 45 degrees while turned by 30 leaves 15. Below a speed of 0.01 the heading
  // counts as 0, so that a resting arrow does not twitch.
  const float angle =
      (v.LengthSquared() > 1e-4f ? std::atan2(v.y, v.x) * eng::kRadToDeg : 0.0f) - transform.rotation();
  p.Push();
  if (transform.lossyScale().x < 0) p.Scale({-1, 1});
  p.Rotate(transform.lossyScale().x < 0 ? 180 - angle : angle);
  p.FillRadialGradient({0.15f, 0}, 0.3f, kFire.WithAlpha(0.6f), kFire.WithAlpha(0));
  p.Line({-0.4f, 0}, {0.2f, 0}, 0.045f, Color::Hex(0x6b4a2a));
  Blade(p, {0.36f, 0}, {0.16f, 0}, 0.07f, kFireHot);
  p.Pop();
}

void DrawBuffHealth(eng::Painter& p, const EffectFrame& f) {
  const float t = f.t, fade = f.fade;
  const float rise = t * 0.9f;
  p.StrokeCircle({0, -0.3f + rise * 0.3f}, 0.45f + 0.2f * t, 0.05f, kHeal.WithAlpha(0.7f * fade));
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 72 + f.age * 90;
    // Only the cosine is used, so the crosses sway from side to side while `rise` lifts them; odd
    // ones ride 0.15 higher to break up the row.
    const Vec2 c{0.4f * std::cos(a * eng::kDegToRad), -0.2f + rise + 0.15f * static_cast<float>(i % 2)};
    p.FillRect({c.x - 0.09f, c.y - 0.03f, 0.18f, 0.06f}, kHeal.WithAlpha(fade));
    p.FillRect({c.x - 0.03f, c.y - 0.09f, 0.06f, 0.18f}, kHeal.WithAlpha(fade));
  }
}

void DrawLevelUp(eng::Painter& p, const EffectFrame& f) {
  const float t = f.t, fade = f.fade;
  const float y = -0.3f + 1.6f * t;
  p.FillRadialGradient({0, y}, 0.9f, kGold.WithAlpha(0.35f * fade), kGold.WithAlpha(0));
  p.Push();
  p.Translate({0, y});
  // Flattens the circles to 0.3 of their height, so they read as a level ring seen from the side;
  // the sparks come after the Pop and stay round.
  p.Scale({1, 0.3f});
  p.StrokeCircle({}, 0.6f + 0.15f * t, 0.12f, kGold.WithAlpha(fade));
  p.StrokeCircle({}, 0.45f, 0.05f, kWhite.WithAlpha(fade));
  p.Pop();
  for (int i = 0; i < 6; ++i) {
    const float x = -0.5f + 0.2f * static_cast<float>(i);
    // The remainder runs 0, 1, 2, 0, 1, 2, which hangs the sparks 0.4, 0.7 or 1.0 below the ring
    // in a fixed pattern that does not jump between frames.
    const float sy = y - 0.4f - 0.3f * static_cast<float>((i * 7) % 3);
    p.FillCircle({x, sy}, 0.035f, kWhite.WithAlpha(fade));
  }
}

// A buff's sign flaring up: the attack's blade in red, the defence's shield in blue.
void DrawBuffOf(eng::Painter& p, const EffectFrame& f, bool attack) {
  const float t = f.t, fade = f.fade;
  const Color c = attack ? kRed : kShield;
  // A quarter of a sine wave: the sign grows from 0.8 to 1.2 by t = 0.5, slowing as it gets there,
  // then keeps its size.
  const float s = 0.8f + 0.4f * std::sin(Clamp01(t * 2) * 3.14159f * 0.5f);
  // Drawn before the Push, so the glow stays in place while the sign rises out of it.
  p.FillRadialGradient({}, 0.55f * s, c.WithAlpha(0.55f * fade), c.WithAlpha(0));
  p.Push();
  p.Translate({0, 0.4f * t});
  p.Scale({s, s});
  if (attack) {
    Blade(p, {0, 0.32f}, {0, -0.12f}, 0.09f, kWhite.WithAlpha(fade));
    p.Line({-0.13f, -0.12f}, {0.13f, -0.12f}, 0.05f, kGold.WithAlpha(fade));
    p.Capsule({0, -0.14f}, {0, -0.28f}, 0.03f, c.WithAlpha(fade));
  } else {
    const Vec2 shield[] = {{-0.22f, 0.22f}, {0.22f, 0.22f}, {0.2f, -0.05f}, {0, -0.28f}, {-0.2f, -0.05f}};
    p.FillPolygon(shield, c.WithAlpha(fade));
    p.StrokeCircle({0, 0}, 0.1f, 0.04f, kWhite.WithAlpha(fade));
  }
  p.Pop();
}

void DrawAttackBuff(eng::Painter& p, const EffectFrame& f) { DrawBuffOf(p, f, true); }
void DrawDefenseBuff(eng::Painter& p, const EffectFrame& f) { DrawBuffOf(p, f, false); }

void DrawAppear(eng::Painter& p, const EffectFrame& f) {
  const float t = f.t, fade = f.fade;
  // The ring grows from 0.3 to 1.7 while its line thins to nothing at t = 1.
  p.StrokeCircle({0, 0.85f}, 0.3f + 1.4f * t, 0.12f * (1 - t), kWhite.WithAlpha(fade));
  p.FillRadialGradient({0, 0.85f}, 1.2f * (1 - t * 0.5f), kWhite.WithAlpha(0.6f * (1 - t)), kWhite.WithAlpha(0));
  for (int i = 0; i < 5; ++i)
    Puff(p, {-0.8f + 0.4f * static_cast<float>(i), -0.05f + 0.2f * t}, 0.12f + 0.1f * t,
         Color(0.75f, 0.77f, 0.82f, 0.6f * fade));
}

void DrawDragCloud(eng::Painter& p, const EffectFrame& f) {
  for (int i = 0; i < 3; ++i) {
    // Each puff repeats every two thirds of a second, a third of a cycle apart from the next. Its
    // alpha is 0 as the phase wraps, so the jump back to the feet is not seen. Neither progress
    // nor fade is used, which lets the trail run without end.
    const float phase = std::fmod(f.age * 1.5f + static_cast<float>(i) / 3.0f, 1.0f);
    Puff(p, {-0.25f - 0.6f * phase, 0.05f + 0.1f * phase}, 0.09f + 0.08f * phase,
         kCloud.WithAlpha(0.7f * (1 - phase)));
  }
}

struct EffectLook {
  EffectKind kind;
  void (*draw)(eng::Painter&, const EffectFrame&);
};

// In the order of EffectKind, so a kind is its row's index.
constexpr EffectLook kEffectLooks[] = {
    {EffectKind::ClawSlash, DrawClawSlash},     {EffectKind::CloudWave, DrawCloudWave},
    {EffectKind::CloudStrike, DrawCloudStrike}, {EffectKind::KatanaDrop, DrawKatanaDrop},
    {EffectKind::Bolt, DrawBolt},               {EffectKind::HeavyBolt, DrawHeavyBolt},
    {EffectKind::CrossBeam, DrawCrossBeam},     {EffectKind::FireArrow, DrawFireArrow},
    {EffectKind::BuffHealth, DrawBuffHealth},   {EffectKind::LevelUp, DrawLevelUp},
    {EffectKind::AttackBuff, DrawAttackBuff},   {EffectKind::DefenseBuff, DrawDefenseBuff},
    {EffectKind::Appear, DrawAppear},           {EffectKind::DragCloud, DrawDragCloud},
};
// Runs at compile time: a row out of order or a wrong row count stops the build. The count takes
// DragCloud as the last kind, so a kind added after it must replace it here.
constexpr bool EveryKindInItsRow() {
  std::size_t i = 0;
  for (const EffectLook& look : kEffectLooks)
    if (static_cast<std::size_t>(look.kind) != i++) return false;
  return i == static_cast<std::size_t>(EffectKind::DragCloud) + 1;
}
static_assert(EveryKindInItsRow(), "one look per effect kind, in the enum's order");

}  // namespace

void FighterEffect::Update() { age += eng::GameTime().deltaTime(); }

void FighterEffect::Draw(eng::Painter& p) {
  // The floor under the lifetime avoids a division by zero; a lifetime of 0 plays out in a
  // millisecond. With a lifetime of 2 and an age of 1.6, t is 0.8 and the fade 0.5.
  const float t = Clamp01(age / std::max(lifetime, 1e-3f));
  // Falling effects land on the battle ground's top, whatever height they were spawned at.
  const EffectFrame frame{*this, t, FadeOut(t, 0.6f), age, kGroundTop - transform().position().y};
  // The index is not checked at run time, so `kind` has to be one of the enum's named values.
  kEffectLooks[static_cast<std::size_t>(kind)].draw(p, frame);
}

}  // namespace content
