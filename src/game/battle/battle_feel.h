#pragma once
// BattleFeel: the seams through which the battle tells its look-and-feel effects what happened.
// Game logic only raises these; content installs the floating numbers and the camera shake, so
// nothing that counts damage ever draws.

#include <string_view>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace eng {
class SkeletonAnimation;
}

namespace game {

/// How hard a landed blow should feel: a plain combo step, the last step of a combo, a skill.
enum class BlowWeight { Light, Finisher, Skill };

struct BattleFeel {
  /// An enemy took `damage` (after multipliers) standing at `at` (world units); `heavy` marks a
  /// big blow (a fifth of its full health or more).
  static inline eng::Event<eng::Vec2, int, bool> DamageDealt;
  /// A heavy blow landed: a fighter's skill strike, or a boss hitting the fighter.
  static inline eng::Event<> HeavyBlow;

  /// A blow landed on an enemy: its body (may be null), the contact point (world units) and the
  /// weight of the move that struck it.
  static inline eng::Event<eng::SkeletonAnimation*, eng::Vec2, BlowWeight> BlowLanded;

  /// The weight of the fighter's move being carried out; Light outside any move (shots in flight).
  static inline BlowWeight blowWeight = BlowWeight::Light;

  /// Marks the blows landed while it lives as `weight` (the fighter's moves).
  class BlowScope {
   public:
    explicit BlowScope(BlowWeight weight) : before_(blowWeight) { blowWeight = weight; }
    ~BlowScope() { blowWeight = before_; }
    BlowScope(const BlowScope&) = delete;
    BlowScope& operator=(const BlowScope&) = delete;

   private:
    BlowWeight before_;
  };

  /// The weight of a blow struck by fighter clip `clip`.
  static constexpr BlowWeight WeightOfClip(std::string_view clip) {
    if (clip.starts_with("skill")) return BlowWeight::Skill;
    return clip == "attack5" ? BlowWeight::Finisher : BlowWeight::Light;
  }

  /// True when `damage` is a big blow to an enemy of `maxHealth`.
  static constexpr bool IsHeavy(int damage, float maxHealth) {
    return maxHealth > 0 && static_cast<float>(damage) * 5 >= maxHealth;
  }
};

}  // namespace game
