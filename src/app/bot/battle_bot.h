#pragma once
// The autoplay player. It sees the battle as a player does (where the enemies, bombs and coins
// are, its own health bar, which buttons are lit) and presses only the battle's own buttons,
// through the pointer input a finger uses, so a locked button stays locked for it too.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace app {

class BattleBot {
 public:
  /// It stops walking and strikes within this part of the equipped weapon's reach (a player
  /// knows how far their weapon carries).
  static constexpr float kStrikeShare = 0.8f;
  /// Skills are worth their cooldown only with an enemy this close, world units.
  static constexpr float kSkillReach = 1.8f;
  /// A bomb this close (horizontally) is slid away from, world units.
  static constexpr float kBombDanger = 2.5f;
  /// Health fraction under which it drinks a potion.
  static constexpr float kPotionBelow = 1.0f / 3.0f;
  /// The ground the fighter can walk, world x.
  static constexpr float kWalkMin = -5.0f, kWalkMax = 18.5f;
  /// Frames between two attack taps (a tap chains the combo once its hand-over has passed).
  static constexpr int kAttackEvery = 6;

  explicit BattleBot(eng::Engine& engine);
  /// Looks at the battle and presses or lets go of buttons; call once before every frame.
  void Think();
  /// Lets go of everything it holds.
  void ReleaseAll();

  /// What it decided last (tests read it).
  enum class Walk : std::uint8_t { None, Left, Right };
  Walk walking() const { return walk_; }
  int tapsSoFar() const { return taps_; }

 private:
  enum Slot : int { kWalkSlot, kAttackSlot, kSkill1Slot, kSkill2Slot, kSlideSlot, kPotionSlot, kSlotCount };
  bool Lit(const char* button) const;
  bool Tap(Slot slot, const char* button);
  void HoldWalk(Walk walk);
  float HealthFraction() const;
  static float StrikeReach();
  bool NearestOf(const std::vector<eng::GameObject*>& objects, float x, float& bestX) const;

  eng::Engine& engine_;
  Walk walk_ = Walk::None;
  // Counted in thoughts (frames); the last taps start long ago so the first may come at once.
  std::int64_t thoughts_ = 0;
  std::int64_t lastAttack_ = -1000, lastPotion_ = -1000, lastTutorialTap_ = -1000;
  int taps_ = 0;
  bool facingRight_ = true;  // the fighter starts facing right
  float lastX_ = 0;
  int stillWalking_ = 0;
  std::vector<eng::GameObject*> scratch_, enemies_;
};

}  // namespace app
