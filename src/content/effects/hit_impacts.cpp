#include "content/effects/hit_impacts.h"

#include <algorithm>
#include <cmath>

#include "content/art/weapon_palette.h"
#include "content/sorting_layers.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "game/state/game_manager.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

// A hot flash reads on every tint: light-grey bodies turn warm, blue and orange ones pale, and
// every dark outline burns red-orange.
constexpr Color kFlashFill = Color::Hex(0xfff0a8);
constexpr Color kFlashRim = Color::Hex(0xff5a1e);
constexpr Color kSparkCore = Color::Hex(0xfffdf0);
constexpr Color kSparkRay = Color::Hex(0xffe27a);
// The enemy's flash loses one unit every this many seconds (its controller fades it).
constexpr float kFlashFade = 0.06f;

// clang-format off
constexpr HitImpacts::Feel kFeels[] = {
  //  freeze  flash  life   size  rays ring
  {   0.05f, 0.05f, 0.16f, 0.36f,  6, false},  // Light: a plain combo step
  {   0.09f, 0.08f, 0.24f, 0.58f,  8, true },  // Finisher: the combo's last step
  {   0.11f, 0.10f, 0.28f, 0.72f, 10, true },  // Skill
};
// clang-format on

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

const HitImpacts::Feel& HitImpacts::FeelOf(game::BlowWeight weight) { return kFeels[static_cast<int>(weight)]; }

void HitImpacts::Awake() {
  space = eng::DrawSpace::World;
  sortingLayer = sorting::kEffects;
  subscription_ = game::BattleFeel::BlowLanded.Subscribe(
      [this](eng::SkeletonAnimation* body, Vec2 at, game::BlowWeight weight) { Land(body, at, weight); }, &gameObject());
}

void HitImpacts::OnDestroy() { game::BattleFeel::BlowLanded.Unsubscribe(subscription_); }

void HitImpacts::Land(eng::SkeletonAnimation* body, Vec2 at, game::BlowWeight weight) {
  const Feel& feel = FeelOf(weight);
  if (body) {
    body->HoldPose(feel.freeze);
    body->flashColor = kFlashFill;
    body->flashRim = kFlashRim;
    body->flash = std::max(body->flash, 1 + feel.flash / kFlashFade);
  }
  Spark& s = sparks_[next_];
  next_ = (next_ + 1) % kCapacity;
  // Its own little generator: the game's random stream (and so a replay) never sees a spark.
  turnSeed_ = turnSeed_ * 1664525u + 1013904223u;
  s = {at, 0, weight, static_cast<float>(turnSeed_ >> 8) / 16777216.0f * 360, WeaponColorsOf(game::GameManager::indexVukhi).glow,
       true};
}

void HitImpacts::Advance(float dt) {
  for (Spark& s : sparks_) {
    if (!s.live) continue;
    s.age += dt;
    if (s.age >= FeelOf(s.weight).life) s.live = false;
  }
}

void HitImpacts::Update() { Advance(engine().time().deltaTime()); }

std::size_t HitImpacts::liveCount() const {
  return static_cast<std::size_t>(std::count_if(sparks_.begin(), sparks_.end(), [](const Spark& s) { return s.live; }));
}

void HitImpacts::Draw(eng::Painter& p) {
  // The object sits at the origin, so local units are world units.
  for (const Spark& s : sparks_) {
    if (!s.live) continue;
    const Feel& feel = FeelOf(s.weight);
    const float t = std::clamp(s.age / feel.life, 0.0f, 1.0f);
    const float fade = 1 - t;
    const Vec2 at = s.at - transform().position();
    p.FillRadialGradient(at, feel.size * (0.6f + 0.5f * t), s.light.WithAlpha(0.55f * fade), s.light.WithAlpha(0));
    if (feel.ring)
      p.StrokeCircle(at, feel.size * (0.25f + 0.85f * EaseOut(t)), 0.11f * fade + 0.015f, s.light.WithAlpha(fade));
    // Rays shoot out fast and thin away: long and short by turns.
    for (int i = 0; i < feel.rays; ++i) {
      const float a = (s.turn + 360.0f * static_cast<float>(i) / static_cast<float>(feel.rays)) * eng::kDegToRad;
      const Vec2 dir{std::cos(a), std::sin(a)};
      const Vec2 side{-dir.y, dir.x};
      const float reach = feel.size * (i % 2 ? 0.65f : 1.0f) * (0.35f + 0.65f * EaseOut(std::min(t * 1.6f, 1.0f)));
      const float base = feel.size * 0.12f * (0.3f + t);
      const float width = 0.05f * fade + 0.008f;
      p.FillTriangle(at + dir * base + side * width, at + dir * reach, at + dir * base - side * width,
                     (i % 2 ? kSparkRay : kSparkCore).WithAlpha(fade));
    }
    p.FillCircle(at, feel.size * 0.22f * (1 - t * t), kSparkCore.WithAlpha(std::min(1.0f, 1.6f * fade)));
  }
}

}  // namespace content
