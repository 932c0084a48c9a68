/*
 * Turns damage events into short-lived floating text. Spawn fills the next slot of a ring, Advance
 * ages the live slots and retires them, and Draw works out position and opacity afresh from each
 * slot's age, so no motion state is stored. Awake subscribes to the event and OnDestroy must undo
 * it.
 */
#include "content/effects/damage_numbers.h"

#include <algorithm>
#include <cstdio>

#include "content/sorting_layers.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "game/battle/battle_feel.h"

namespace content {

namespace {

constexpr eng::Color kPlain = eng::Color::Hex(0xfff4e0);
constexpr eng::Color kHeavy = eng::Color::Hex(0xffb13b);
constexpr eng::Color kOutline = eng::Color::Hex(0x1a1420);
constexpr float kMaxDrift = 0.25f;  // world units either way
constexpr float kFadeFrom = 0.45f;  // fraction of the life after which it fades

}  // namespace

void DamageNumbers::Awake() {
  space = eng::DrawSpace::World;
  sortingLayer = sorting::kDamageNumbers;
  // The handler captures this, so the returned id is kept for OnDestroy to remove it.
  subscription_ = game::BattleFeel::DamageDealt.Subscribe(
      [this](eng::Vec2 at, int damage, bool heavy) { Spawn(at, damage, heavy); }, &gameObject());
}

void DamageNumbers::OnDestroy() { game::BattleFeel::DamageDealt.Unsubscribe(subscription_); }

void DamageNumbers::Spawn(eng::Vec2 at, int damage, bool heavy) {
  Number& n = numbers_[next_];
  // After slot 47 the index wraps to 0, and a slot still showing is simply overwritten.
  next_ = (next_ + 1) % kCapacity;
  n.start = at;
  // Its own little generator: the game's random stream (and so a replay) never sees a number.
  driftSeed_ = driftSeed_ * 1664525u + 1013904223u;
  // The top 24 bits fit a float exactly and divide to 0 up to just under 1, which is then
  // stretched to -1..1 and scaled to the drift limit.
  n.drift = (static_cast<float>(driftSeed_ >> 8) / 16777216.0f * 2 - 1) * kMaxDrift;
  n.age = 0;
  n.damage = damage;
  n.heavy = heavy;
  n.live = true;
  // The longest int, -2147483648, takes 11 characters plus the terminator, exactly filling the
  // buffer.
  std::snprintf(n.text, sizeof n.text, "%d", damage);
}

void DamageNumbers::Advance(float dt) {
  for (Number& n : numbers_) {
    if (!n.live) continue;
    n.age += dt;
    if (n.age >= kLife) n.live = false;
  }
}

void DamageNumbers::Update() { Advance(engine().time().deltaTime()); }

std::size_t DamageNumbers::liveCount() const {
  return static_cast<std::size_t>(std::count_if(numbers_.begin(), numbers_.end(), [](const Number& n) { return n.live; }));
}

eng::Vec2 DamageNumbers::PositionOf(const Number& n) {
  const float t = std::clamp(n.age / kLife, 0.0f, 1.0f);
  const float ease = 1 - (1 - t) * (1 - t);  // quick off the enemy, slowing as it fades
  // Halfway through its life a number has already risen 0.75 of kRise, or 0.6 units.
  return n.start + eng::Vec2{n.drift * t, kRise * ease};
}

float DamageNumbers::AlphaOf(const Number& n) {
  const float t = std::clamp(n.age / kLife, 0.0f, 1.0f);
  // At t = 0.725 this gives 1 - 0.275 / 0.55 = 0.5.
  return t < kFadeFrom ? 1.0f : 1 - (t - kFadeFrom) / (1 - kFadeFrom);
}

void DamageNumbers::Draw(eng::Painter& painter) {
  // The object sits at the origin, so local units are world units.
  for (const Number& n : numbers_) {
    if (!n.live) continue;
    const eng::Vec2 at = PositionOf(n) - transform().position();
    const float alpha = AlphaOf(n);
    const float height = n.heavy ? kHeavyHeight : kHeight;
    const float o = height * 0.09f;
    const eng::Color outline = kOutline.WithAlpha(alpha);
    for (const eng::Vec2 d : {eng::Vec2{-o, 0}, eng::Vec2{o, 0}, eng::Vec2{0, -o}, eng::Vec2{0, o}})
      painter.Text(n.text, at + d, height, outline, eng::TextAlign::Center, true);
    painter.Text(n.text, at, height, (n.heavy ? kHeavy : kPlain).WithAlpha(alpha), eng::TextAlign::Center, true);
  }
}

}  // namespace content
