#pragma once
// Projectile: every flying shot (enemy arrows, boss shots, the fighter's weapon bullets). It works
// out its damage when it starts and deals it on trigger contact, by the tag of what it touches
// and by its bullet type `TypeOfBullet` (0..17). Lives at most 1.5 s. A shot taken from the
// battle's EffectPool (enemy arrows) goes back to it where another would be destroyed.

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/resources.h"
#include "game/battle/battle_feel.h"
#include "game/player/player_tables.h"

namespace game {

class PooledLifetime;

class Projectile : public eng::Component {
 public:
  static constexpr float kLifetime = 1.5f;     // seconds
  static constexpr float kCrossBlastRadius = 2;  // world units, straight-line
  static constexpr float kEffectLife = 0.8f;   // seconds
  static constexpr const char* kStuckSprite = "muyeshengfeng01";

  // --- Designer-set -----------------------------------------------------------------------
  int TypeOfBullet = 0;
  int damageBullet = 0;  // base damage of type 0
  const eng::Template* EffButllet4Cross = nullptr;  // blast of the cross fire shots
  /// Gravity scale of a shot that falls (the sword's blades), given back when a pooled shot that
  /// stuck in the ground flies again.
  float flightGravity = 0;

  // --- Computed at start ------------------------------------------------------------------
  int dameArrow = 0, dameBullet1Boss = 0, dameBullet2Boss = 0;
  int dameKatana = 0, dameMaxKatana = 0, dameCloud = 0, dameMaxCloud = 0;
  int dameCrossFire = 0, dameMaxCross = 0, damePike = 0, dameMaxPike = 0, dameZed = 0, dameMaxZed = 0;
  float distance = 0;
  bool stuck = false;  // a katana shot resting in the ground
  /// Fired by the shadow clone: its damage is booked as the clone's.
  bool byClone = false;
  /// How many times this shot has been shown: a pooled shot counts a new flight each time.
  int flights = 0;

  // --- Tables (by upgrade level 0..5; `damageNormal` by fighter level 1..90) ----------------
  static constexpr std::array<int, 6> dameBulletKatana{4000, 5000, 6500, 8000, 10000, 12000};
  static constexpr std::array<int, 6> dameBulletCloud{7500, 9000, 12500, 14000, 17000, 20000};
  static constexpr std::array<int, 6> dameCross{16000, 20000, 25000, 32000, 40000, 50000};
  static constexpr std::array<int, 6> dameBulletPike{24000, 32000, 42000, 52000, 62000, 75000};
  static constexpr std::array<int, 6> dameBulletZed{45000, 60000, 75000, 95000, 115000, 140000};
  /// Percent bonus by the upgrade level of weapon 0 (tang = raise), and the damage bonus by
  /// fighter level 1..90: the fighter's own tables.
  static constexpr const auto& tangdamePlayer = player_tables::kTangdamePlayer;
  static constexpr const auto& damageNormal = player_tables::kDamageNormal;
  /// Arrow damage by map 1..6, normal and hard.
  static constexpr std::array<int, 6> kArrowNormal{100, 200, 400, 800, 1000, 2000};
  static constexpr std::array<int, 6> kArrowHard{800, 1200, 1600, 2500, 3500, 5000};

  /// B(x): `x` plus the weapon-0 percent bonus, integer arithmetic.
  static int WithBonus(int x);
  /// Works out every damage value from the game state (called at start; tests may call it).
  void ComputeDamage();
  /// The cross fire blast: twice `dameMaxCross` to every live enemy within 2 units.
  void KillEnemy();

  void OnTriggerEnter2D(eng::GameObject& other) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void HitEnemy(eng::GameObject& other);
  void HitBoss(eng::GameObject& other);
  void HitGround();
  void HitFighter(eng::GameObject& other);
  /// Ends the shot after a hit: back to its pool, or destroyed.
  void Leave();
  /// Its lifetime in a pool, or null when it was built for itself.
  PooledLifetime* PoolLifetime() const;
  /// Sticks a katana blade in the ground, and pulls it out again for its next flight.
  void Stick();
  void Unstick();
  bool used_ = false;  // gone by a hit: no further contacts this frame
  std::string flightSprite_;  // what a stuck blade showed in the air
  float flightAngle_ = 0;     // and at what angle
  bool started_ = false;
  BlowWeight weight_ = BlowWeight::Light;  // how hard its hits feel: the move that threw it
};

}  // namespace game
