#pragma once
// BattleFeel: the seams through which the battle tells its look-and-feel effects what happened.
// Game logic only raises these; content installs the floating numbers and the camera shake, so
// nothing that counts damage ever draws.

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace game {

struct BattleFeel {
  /// An enemy took `damage` (after multipliers) standing at `at` (world units); `heavy` marks a
  /// big blow (a fifth of its full health or more).
  static inline eng::Event<eng::Vec2, int, bool> DamageDealt;
  /// A heavy blow landed: a fighter's skill strike, or a boss hitting the fighter.
  static inline eng::Event<> HeavyBlow;

  /// True when `damage` is a big blow to an enemy of `maxHealth`.
  static constexpr bool IsHeavy(int damage, float maxHealth) {
    return maxHealth > 0 && static_cast<float>(damage) * 5 >= maxHealth;
  }
};

}  // namespace game
