/*
 * Shows damage as text that rises and fades, using a fixed ring of slots. A damage event makes
 * Spawn fill the next slot and pick a start clear of the live numbers. Update then only ages the
 * slots, and Draw works out place and opacity from the start and age, so no current position is
 * stored.
 */
#include "content/effects/damage_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/art/palette.h"
#include "content/sorting_layers.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "game/battle/battle_feel.h"

namespace content {

namespace {

constexpr eng::Color kPlain = eng::Color::Hex(0xfff4e0);
constexpr eng::Color kHeavy = eng::Color::Hex(0xffb13b);
constexpr eng::Color kOutline = palette::kBattleRim;
constexpr float kFadeFrom = 0.45f;  // fraction of the life after which it fades
constexpr float kGlyphWidth = 0.72f;  // a bold digit's advance, in text heights

// Halfway through its life, at 0.4 s, a number has already climbed 0.6 of its 0.8 units.
float Rise(float age) {
  const float t = std::clamp(age / DamageNumbers::kLife, 0.0f, 1.0f);
  return DamageNumbers::kRise * (1 - (1 - t) * (1 - t));  // quick off the enemy, slowing as it fades
}

}  // namespace

void DamageNumbers::Awake() {
  space = eng::DrawSpace::World;
  sortingLayer = sorting::kDamageNumbers;
  subscription_ = game::BattleFeel::DamageDealt.Subscribe(
      [this](eng::Vec2 at, int damage, bool heavy) { Spawn(at, damage, heavy); }, &gameObject());
}

void DamageNumbers::OnDestroy() { game::BattleFeel::DamageDealt.Unsubscribe(subscription_); }

void DamageNumbers::Spawn(eng::Vec2 at, int damage, bool heavy) {
  Number& n = numbers_[next_];
  next_ = (next_ + 1) % kCapacity;
  // The search below scans this slot too, so a number still live here would block its own
  // replacement.
  n.live = false;  // its old number gives way
  // The longest int, a minus sign and ten digits, fills the 12 bytes exactly with its terminator.
  const int chars = std::snprintf(n.text, sizeof n.text, "%d", damage);
  n.height = heavy ? kHeavyHeight : kHeight;
  n.width = static_cast<float>(std::max(chars, 1)) * n.height * kGlyphWidth;
  // The lowest row free of every number shown, now and as they rise; a full stack grows
  // beside itself, right then left. Past them all it lies on the enemy.
  const eng::Vec2 size{n.width, n.height};
  // Rows fill upwards before the next column is tried, giving 30 spots; the first free one wins.
  constexpr int kColumns[] = {0, 1, -1, 2, -2};
  n.start = at;
  bool placed = false;
  for (int column : kColumns) {
    for (int row = 0; row < kRows && !placed; ++row) {
      const eng::Vec2 start = at + eng::Vec2{static_cast<float>(column) * (n.width + kGap),
                                             static_cast<float>(row) * (n.height + kGap)};
      placed = std::none_of(numbers_.begin(), numbers_.end(),
                            [&](const Number& o) { return o.live && Covers(start, size, o); });
      if (placed) n.start = start;
    }
    if (placed) break;
  }
  n.age = 0;
  n.damage = damage;
  n.heavy = heavy;
  n.live = true;
}

bool DamageNumbers::Covers(eng::Vec2 start, eng::Vec2 size, const Number& other) {
  // Boxes are centred on their positions and clear each other once either axis separates them; the
  // small tolerance lets rounding pass for touching.
  const auto apart = [&](eng::Vec2 a, eng::Vec2 b) {
    return std::abs(a.x - b.x) >= (size.x + other.width) / 2 || std::abs(a.y - b.y) >= (size.y + other.height) / 2 - 1e-4f;
  };
  // Example: a plain number 0.4 s old has risen 0.6, clear of a new one at the same start. By its
  // end it stands at 0.8 and the newcomer at 0.6, closer than the 0.42 text height, so that start
  // is refused.
  const float left = kLife - other.age;  // seconds until `other` is gone
  return !apart(start, PositionOf(other)) ||
         !apart(start + eng::Vec2{0, Rise(left)}, other.start + eng::Vec2{0, kRise});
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

eng::Vec2 DamageNumbers::PositionOf(const Number& n) { return n.start + eng::Vec2{0, Rise(n.age)}; }

// Full until 0.36 s, then a straight fall to zero at `kLife`; at 0.58 s it is one half.
float DamageNumbers::AlphaOf(const Number& n) {
  const float t = std::clamp(n.age / kLife, 0.0f, 1.0f);
  return t < kFadeFrom ? 1.0f : 1 - (t - kFadeFrom) / (1 - kFadeFrom);
}

// Cubing keeps a full outline full but drops it faster: at half opacity the outline has 0.125.
float DamageNumbers::OutlineAlphaOf(const Number& n) {
  const float a = AlphaOf(n);
  return a * a * a;
}

void DamageNumbers::Draw(eng::Painter& painter) {
  // The object sits at the origin, so local units are world units.
  for (const Number& n : numbers_) {
    if (!n.live) continue;
    const eng::Vec2 at = PositionOf(n) - transform().position();
    const float alpha = AlphaOf(n);
    const float height = n.height;
    const float o = height * 0.09f;
    const eng::Color outline = kOutline.WithAlpha(OutlineAlphaOf(n));
    // Four shifted copies make the outline, so they must go down before the coloured text.
    for (const eng::Vec2 d : {eng::Vec2{-o, 0}, eng::Vec2{o, 0}, eng::Vec2{0, -o}, eng::Vec2{0, o}})
      painter.Text(n.text, at + d, height, outline, eng::TextAlign::Center, true);
    painter.Text(n.text, at, height, (n.heavy ? kHeavy : kPlain).WithAlpha(alpha), eng::TextAlign::Center, true);
  }
}

}  // namespace content
