#pragma once
// The fighter's tuning: one row per weapon (reach, health bonus, damage by upgrade level, what its
// routines do apart, the shots it spawns), the shape of each melee routine's sweep, the upgrade
// bonus, damage added by the fighter's level, the health and damage formulas, the cooldowns, the
// clip names and the coin value by stage. The fighter and its shadow clone both read it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "game/player/weapon_move.h"

namespace game::player_tables {

inline constexpr int kWeapons = 10;
inline constexpr int kUpgradeLevels = 6;

/// What sets a weapon's routines apart, beyond its numbers.
enum WeaponTrait : unsigned {
  kPlain = 0,
  kTrailsCloud = 1u << 0,     // its body trails a cloud while walking (the cloud sword)
  kFiresBolts = 1u << 1,      // its blows are shots from the body's shot point (the crossbow)
  kSummonsClone = 1u << 2,    // its second skill summons the shadow clone, which mirrors the fighter
  kHoldsFourthStep = 1u << 3  // no tap cuts its fourth combo step short (the axe)
};

/// The swing heard once per combo step; the crossbow sounds through its dispatch instead.
enum class Swing : std::uint8_t { None, Fists, Staff, Claw, Blade, Axe, Count };

/// The effects and shots the weapon routines spawn, by their templates' names.
enum class Shot : std::uint8_t {
  None, Effskill2Claw, Effskill2Katana, Effskill1Cloud, Effskill2Cloud, Bullet1Cross, Bullet2Cross,
  Effskill1Cross, Effskill2Cross, Effskill22Cross, Effskill2Pike, Effatk5Zed, Effskill1Zed, Count
};
/// A shot a weapon spawns and the most copies of it ever out at once, all built when a battle
/// starts so that no blow builds one.
struct ShotUse {
  Shot shot = Shot::None;
  int copies = 0;
};
inline constexpr int kMostShotsOfAWeapon = 5;

/// One weapon: its reach, the health it adds, its damage per hit by upgrade level, its traits, its
/// swing and the shots it spawns.
struct WeaponRow {
  float reach;  // the common combo hit's, world units
  int health;
  std::array<int, kUpgradeLevels> damage;
  unsigned traits;
  Swing swing;
  std::array<ShotUse, kMostShotsOfAWeapon> shots;

  constexpr bool trailsCloud() const { return traits & kTrailsCloud; }
  constexpr bool firesBolts() const { return traits & kFiresBolts; }
  constexpr bool hasClone() const { return traits & kSummonsClone; }
  constexpr bool holdsFourthStep() const { return traits & kHoldsFourthStep; }
};

// clang-format off
inline constexpr std::array<WeaponRow, kWeapons> kWeaponRows{{
    // reach  health    damage by upgrade level 0..5                  traits, swing, shots (most out at once)
    {1.3f,        0, {   25,    50,    75,   110,    150,    200}, kPlain, Swing::Fists, {}},
    {2.2f,     3000, {  150,   300,   450,   600,    850,   1050}, kPlain, Swing::Staff, {}},
    {2.0f,     8000, {  650,   800,  1000,  1400,   1700,   2100}, kPlain, Swing::Claw,
     {{{Shot::Effskill2Claw, 2}}}},
    {2.2f,    14000, { 1500,  1900,  2500,  3300,   4300,   5500}, kPlain, Swing::Blade, {}},
    {2.2f,    25000, { 4000,  5000,  6500,  8000,   9500,  11500}, kPlain, Swing::Blade,
     {{{Shot::Effskill2Katana, 12}}}},
    {2.5f,    40000, { 7500,  9000, 12500, 14000,  17000,  20000}, kTrailsCloud, Swing::Blade,
     {{{Shot::Effskill1Cloud, 4}, {Shot::Effskill2Cloud, 4}}}},
    {5.0f,    60000, { 5000,  6000,  7000,  8000,   9000,  10000}, kFiresBolts, Swing::None,  // its shots carry its real damage
     {{{Shot::Bullet1Cross, 5}, {Shot::Bullet2Cross, 2}, {Shot::Effskill1Cross, 2}, {Shot::Effskill2Cross, 2},
       {Shot::Effskill22Cross, 2}}}},
    {2.7f,    90000, {24000, 32000, 42000, 52000,  62000,  75000}, kPlain, Swing::Blade,
     {{{Shot::Effskill2Pike, 3}}}},
    {2.0f,   140000, {33000, 45000, 58000, 72000,  85000, 100000}, kHoldsFourthStep, Swing::Axe, {}},
    {2.0f,   200000, {45000, 60000, 75000, 95000, 115000, 140000}, kSummonsClone, Swing::Claw,  // its clone shoots these too
     {{{Shot::Effatk5Zed, 4}, {Shot::Effskill1Zed, 3}}}},
}};
// clang-format on

constexpr const WeaponRow& Weapon(int weapon) { return kWeaponRows[static_cast<std::size_t>(weapon)]; }

/// A column of the weapon rows, as the fighter's per-weapon arrays hold it.
template <typename T>
constexpr std::array<T, kWeapons> Column(T WeaponRow::*field) {
  std::array<T, kWeapons> column{};
  for (int w = 0; w < kWeapons; ++w) column[static_cast<std::size_t>(w)] = Weapon(w).*field;
  return column;
}
inline constexpr std::array<float, kWeapons> kDistanceAtkAll = Column(&WeaponRow::reach);
inline constexpr std::array<int, kWeapons> kHpWeaponAll = Column(&WeaponRow::health);

/// The weapon whose row spawns `shot` (its effects wear that weapon's colours); -1 for none.
constexpr int WeaponSpawning(Shot shot) {
  for (int w = 0; w < kWeapons; ++w)
    for (const ShotUse& use : Weapon(w).shots)
      if (use.shot == shot) return w;
  return -1;
}

/// The weapon whose second skill summons the shadow clone; the clone strikes with its routines.
inline constexpr int kCloneWeapon = [] {
  for (int w = 0; w < kWeapons; ++w)
    if (Weapon(w).hasClone()) return w;
  return -1;
}();
static_assert(kCloneWeapon >= 0, "a weapon summons the clone");
/// The clone's common combo hit reaches a fixed distance, not its weapon's.
inline constexpr float kCloneReach = 2.2f;

/// Which side of the striker a sweep reaches.
enum class Side : bool { Facing, Both };
/// How a struck enemy dies, should the blow kill it.
enum WayOfDeath : int { kHardFling = 0, kSoftFling = 1, kExplosion = 2 };

/// One melee blow on every enemy within reach; a sweep names what differs from a plain one: the
/// weapon's reach added (the combo's hits), a multiple of the striker's damage, both sides, a
/// knock-down instead of a flinch, a softer death or an explosion, bombs batted, enemies shoved.
struct Sweep {
  float reach = 0;  // world units
  bool plusWeaponReach = false;
  int times = 1;        // the striker's damage times this,
  bool halved = false;  // then halved, truncating
  Side side = Side::Facing;
  bool knockDown = false;
  int wayDeath = kHardFling;
  bool bombs = false;  // also bats away the bombs in reach
  float shove = 0;     // a push away from the striker before the blow

  constexpr float ReachFor(float weaponReach) const { return plusWeaponReach ? weaponReach + reach : reach; }
  constexpr int DamageFor(int damage) const { return times * damage / (halved ? 2 : 1); }
};

/// The sweep of every melee routine; the combo's reach grows by a step for its heavier hits.
struct MoveSweep {
  WeaponMove move;
  Sweep sweep;
};
// clang-format off
inline constexpr MoveSweep kMoveSweeps[] = {
    {WeaponMove::attack123none, {.plusWeaponReach = true, .wayDeath = kSoftFling, .bombs = true}},
    {WeaponMove::attack4none,   {.reach = 0.4f, .plusWeaponReach = true, .knockDown = true, .bombs = true}},
    {WeaponMove::attack4gay,    {.reach = 0.5f, .plusWeaponReach = true, .bombs = true}},
    {WeaponMove::attack34Dao,   {.reach = 0.7f, .plusWeaponReach = true, .bombs = true}},
    {WeaponMove::attack5Dao,    {.reach = 1.5f, .plusWeaponReach = true, .knockDown = true, .bombs = true}},
    {WeaponMove::attack3katana, {.reach = 1.9f, .plusWeaponReach = true, .bombs = true}},
    {WeaponMove::attack5Cloud,  {.reach = 1.5f, .plusWeaponReach = true, .knockDown = true, .bombs = true}},
    {WeaponMove::attack3Zed,    {.reach = 2.4f, .side = Side::Both, .knockDown = true}},
    {WeaponMove::skill1none,    {.reach = 2.4f, .times = 2, .side = Side::Both, .knockDown = true, .wayDeath = kExplosion}},
    {WeaponMove::skill2none,    {.reach = 2.8f, .times = 3, .halved = true, .wayDeath = kExplosion}},
    {WeaponMove::skill1gay,     {.reach = 5.0f, .times = 4, .knockDown = true, .wayDeath = kExplosion}},
    {WeaponMove::skill2gay,     {.reach = 4.2f, .times = 3, .side = Side::Both, .knockDown = true, .wayDeath = kExplosion}},
    {WeaponMove::skill2Claw,    {.reach = 7.2f, .times = 5, .knockDown = true, .wayDeath = kExplosion}},
    {WeaponMove::skill1Dao,     {.reach = 3.5f, .halved = true, .side = Side::Both, .knockDown = true, .wayDeath = kExplosion, .shove = 30}},
    {WeaponMove::skill2Dao,     {.reach = 6.6f, .times = 5, .side = Side::Both, .knockDown = true, .wayDeath = kExplosion}},
    {WeaponMove::skill1katana,  {.reach = 6.6f, .times = 4, .knockDown = true, .wayDeath = kExplosion}},
    {WeaponMove::skill1Pike,    {.reach = 3.5f, .knockDown = true, .wayDeath = kExplosion}},
    {WeaponMove::skill1Axe,     {.reach = 2.5f, .halved = true, .knockDown = true, .wayDeath = kExplosion}},
    {WeaponMove::skill2Axe,     {.reach = 7.5f, .times = 5, .knockDown = true, .wayDeath = kExplosion}},
};
// clang-format on
static_assert(
    [] {
      for (std::size_t i = 0; i < std::size(kMoveSweeps); ++i)
        for (std::size_t j = i + 1; j < std::size(kMoveSweeps); ++j)
          if (kMoveSweeps[i].move == kMoveSweeps[j].move) return false;
      return true;
    }(),
    "a second sweep for a routine would silently replace the first");
inline constexpr auto kSweepByMove = [] {
  std::array<Sweep, static_cast<std::size_t>(WeaponMove::Count)> byMove{};
  for (const MoveSweep& row : kMoveSweeps) byMove[static_cast<std::size_t>(row.move)] = row.sweep;
  return byMove;
}();
/// The routine's sweep; a routine without one reaches nothing.
constexpr const Sweep& SweepOf(WeaponMove move) { return kSweepByMove[static_cast<std::size_t>(move)]; }

/// The sweep of an "attack1" event (a clip's extra blow, whatever the weapon).
inline constexpr Sweep kAttack1EventSweep{.reach = 2.0f, .knockDown = true};

/// Upgrade bonus in percent, by an upgrade level.
inline constexpr std::array<int, kUpgradeLevels> kTangdamePlayer{0, 10, 25, 45, 70, 100};

/// Damage added by the fighter's level: entry k is for level k + 1. Level 86 sits below 85; the
/// table is kept as tuned.
inline constexpr std::array<int, 90> kDamageNormal{
       25,    50,    75,   100,   125,   150,   175,   200,   225,   250,
      275,   300,   325,   350,   375,   400,   425,   450,   475,   600,
      630,   680,   710,   770,   850,   930,   960,   990,  1020,  1050,
     1100,  1150,  1200,  1300,  1400,  1500,  1600,  1700,  1800,  1900,
     2000,  2100,  2200,  2300,  2400,  2500,  2600,  2700,  2800,  2900,
     3000,  3400,  3500,  3600,  3700,  3800,  4000,  4200,  4400,  4700,
     5000,  5500,  6000,  6500,  7000,  7500,  8000,  8500,  9000,  9500,
    10500, 11000, 11300, 11500, 11800, 12200, 12600, 13100, 13600, 14100,
    14600, 15200, 15800, 16200, 16800, 16400, 17000, 17800, 18600, 20000};
// clang-format on

/// The clip names every weapon body carries (index 1, "hit", is never played by the fighter).
inline constexpr std::array<std::string_view, 12> kAnimationName{
    "idle", "hit", "walk", "attack1", "attack2", "attack3", "attack4", "skill1", "skill2", "attack5", "die", "slide"};

/// Value of one coin by the first stage of each band (stages below 21 pay 20; endless, 61, pays 70).
struct CoinBand {
  int firstStage;
  int value;
};
inline constexpr std::array<CoinBand, 5> kCoinBands{{{1, 20}, {21, 30}, {31, 50}, {41, 60}, {51, 70}}};

constexpr int CoinValueForStage(int stage) {
  int value = kCoinBands[0].value;
  for (const CoinBand& band : kCoinBands)
    if (stage >= band.firstStage) value = band.value;
  return value;
}

/// The fairy's health bonus in percent, and the bonus every level-up grants, fairy or not.
inline constexpr int kFairyHealthPercent = 15;
inline constexpr int kLevelUpHealthPercent = 15;

/// Maximum health before any bonus: weapon bonus plus 500 a level.
constexpr int BaseHealth(int weapon, int levelPlayer) { return Weapon(weapon).health + levelPlayer * 500; }

/// A health bonus of `percent` on `base`, in the fighter's float arithmetic.
constexpr float HealthBonus(float base, float percent) { return base * percent / 100.0f; }

/// Damage per hit: weapon damage at its upgrade level plus the level bonus, raised by the upgrade
/// bonus of weapon 0's level (whichever weapon is equipped), truncating.
constexpr int DamageBeforeBonus(int weapon, int weaponLevel, int levelPlayer) {
  return Weapon(weapon).damage[static_cast<std::size_t>(weaponLevel)] + kDamageNormal[levelPlayer - 1];
}
constexpr int DamageFor(int weapon, int weaponLevel, int levelPlayer, int weapon0Level) {
  const int total = DamageBeforeBonus(weapon, weaponLevel, levelPlayer);
  return total + total * kTangdamePlayer[weapon0Level] / 100;
}

/// The skill and slide buttons' waits, seconds; each countdown label starts at its whole seconds.
inline constexpr float kSkill1Cooldown = 20, kSkill2Cooldown = 40, kSlideCooldown = 5;
constexpr int LabelStart(float cooldown) { return static_cast<int>(cooldown); }

static_assert(CoinValueForStage(20) == 20 && CoinValueForStage(21) == 30 && CoinValueForStage(61) == 70);
static_assert(DamageFor(0, 0, 1, 0) == 50);

}  // namespace game::player_tables
