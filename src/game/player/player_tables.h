#pragma once
// The fighter's tuning tables: per-weapon reach, health bonus and damage by upgrade level, the
// upgrade bonus, damage added by the fighter's level, the clip names and the coin value by stage.

#include <array>
#include <string_view>

namespace game::player_tables {

inline constexpr int kWeapons = 10;
inline constexpr int kUpgradeLevels = 6;

/// Reach of the common combo hit, world units, by weapon.
inline constexpr std::array<float, kWeapons> kDistanceAtkAll{1.3f, 2.2f, 2.0f, 2.2f, 2.2f, 2.5f, 5.0f, 2.7f, 2.0f, 2.0f};
/// Health the weapon adds to the fighter.
inline constexpr std::array<int, kWeapons> kHpWeaponAll{0, 3000, 8000, 14000, 25000, 40000, 60000, 90000, 140000, 200000};

// clang-format off
/// Damage per hit by weapon and upgrade level 0..5.
inline constexpr std::array<std::array<int, kUpgradeLevels>, kWeapons> kDamageVukhi{{
    {   25,    50,    75,   110,    150,    200},
    {  150,   300,   450,   600,    850,   1050},
    {  650,   800,  1000,  1400,   1700,   2100},
    { 1500,  1900,  2500,  3300,   4300,   5500},
    { 4000,  5000,  6500,  8000,   9500,  11500},
    { 7500,  9000, 12500, 14000,  17000,  20000},
    { 5000,  6000,  7000,  8000,   9000,  10000},  // the crossbow's shots carry its real damage
    {24000, 32000, 42000, 52000,  62000,  75000},
    {33000, 45000, 58000, 72000,  85000, 100000},
    {45000, 60000, 75000, 95000, 115000, 140000},
}};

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

/// Maximum health without the fairy: weapon bonus plus 500 a level.
constexpr int BaseHealth(int weapon, int levelPlayer) { return kHpWeaponAll[weapon] + levelPlayer * 500; }

/// Damage per hit: weapon damage at its upgrade level plus the level bonus, raised by the upgrade
/// bonus of weapon 0's level (whichever weapon is equipped), truncating.
constexpr int DamageFor(int weapon, int weaponLevel, int levelPlayer, int weapon0Level) {
  const int total = kDamageVukhi[weapon][weaponLevel] + kDamageNormal[levelPlayer - 1];
  return total + total * kTangdamePlayer[weapon0Level] / 100;
}

static_assert(CoinValueForStage(20) == 20 && CoinValueForStage(21) == 30 && CoinValueForStage(61) == 70);
static_assert(DamageFor(0, 0, 1, 0) == 50);

}  // namespace game::player_tables
