#pragma once
// The enemy kinds as data: stats by type id, the stage factor, the damage divisor, animation
// names and the tint slots. Ids 0..24 are ordinary enemies, 25..30 the bosses 1..6.

#include <array>
#include <string_view>

namespace game::enemy_tables {

inline constexpr int kKinds = 31;
inline constexpr int kFirstBoss = 25;

/// `healthMonster`: health at stage factor 1 in normal mode, by id.
inline constexpr std::array<float, kKinds> healthMonster{
    500,  500,  550,  600,  600,  650,  800,  800,  900,  900,  1000, 1200, 1200, 1300, 1400, 400,
    400,  450,  550,  1000, 1100, 1200, 1400, 1500, 1500, 3600, 3500, 4000, 15000, 15000, 30000};

/// `damageEnemyNormal`: base damage per blow, by id (archers 0: their arrows carry it).
inline constexpr std::array<int, kKinds> damageEnemyNormal{
    25, 25, 35, 35, 35, 40, 45, 45, 60, 70, 70, 80, 90,  90,  90,  0,
    0,  0,  50, 80, 80, 90, 75, 80, 85, 180, 225, 1000, 300, 750, 750};

/// `Heso`: stage factor, index stage - 1; index 60 is the endless stage 61. Stage 21 falls back
/// below stage 20 on purpose of the designers; kept as given.
inline constexpr std::array<float, 61> Heso{
    1,   2,   2.2f, 2.5f, 2.5f, 3,   3,   4,   5,   5,     // 1-10
    5.5f, 6.5f, 7.5f, 8.5f, 9.5f, 10, 11.5f, 12, 13, 14,  // 11-20
    12,  13,  14,  15,  20,  23,  25,  30,  36,  42,      // 21-30
    45,  50,  56,  62,  70,  75,  80,  85,  90,  100,     // 31-40
    120, 130, 140, 150, 170, 190, 210, 220, 240, 250,     // 41-50
    300, 330, 380, 400, 450, 480, 510, 540, 570, 600,     // 51-60
    45};                                                  // 61 endless

/// Damage divisor by stage: 4 up to 40, 3 for 41..50, 2 for 51..60, 4 in endless.
constexpr int DamageDivisor(int stage) {
  if (stage >= 41 && stage <= 50) return 3;
  if (stage >= 51 && stage <= 60) return 2;
  return 4;
}

/// One row of `AnimationName`; unused columns are empty.
struct AnimationRow {
  std::array<std::string_view, 8> names;
  int count;
  constexpr std::string_view operator[](int column) const {
    return column >= 0 && column < count ? names[static_cast<std::size_t>(column)] : std::string_view{};
  }
};

// Ordinary rows: 0 walk, 1 flinch, 2 knock-down, 3 first attack, 4 second attack, 5 get-up; the
// five-name rows hold the get-up in column 4. Names are the rigs' clip keys, case included.
inline constexpr AnimationRow kSetA{{"Cr_Walk", "Cr_hit", "CR_nga", "Cr_attack", "Cr_attack_2", "CR_dung len"}, 6};
inline constexpr AnimationRow kSetB{{"Chay_Walk", "Chay_hit", "Chay_nga", "Chay_attack", "Chay_attack2", "Chay_dung len"}, 6};
inline constexpr AnimationRow kSetC{{"Cr_Walk", "Cr_hit", "Cr_nga", "Cr_attack_1", "Cr_attack_2", "Cr_dung len"}, 6};
inline constexpr AnimationRow kSetD{{"Cr_walk", "CR_hit", "Cr_nga", "Cr_attack_1", "Cr_attack_2", "Cr_dung day"}, 6};
inline constexpr AnimationRow kSetE{{"Cr_Walk", "Cr_hit", "CR_nga", "Cr_attack", "Cr_attack2", "CR_dung len"}, 6};
inline constexpr AnimationRow kSetF{{"Cr_Walk", "Cr_hit", "CR_nga", "Cr_attack", "CR_dung len"}, 5};
inline constexpr AnimationRow kSetG{{"Cr_walk", "CR_hit", "Cr_nga", "Cr_attack_3", "Cr_dung day"}, 5};
inline constexpr AnimationRow kSetH{{"walk", "hit", "down", "attack1", "attack2", "up"}, 6};
inline constexpr AnimationRow kSetI{{"walk", "hit", "down", "attack1", "up"}, 5};
inline constexpr AnimationRow kBoss1{{"di", "attack", "die"}, 3};
inline constexpr AnimationRow kBoss2{{"run", "attack", "die", "attack2"}, 4};
inline constexpr AnimationRow kBoss3{{"dung im2", "attack", "die", "attack2", "attack3"}, 5};
inline constexpr AnimationRow kBoss4{{"dung im", "attack1", "die", "attack2", "attack3", "ulti", "met", "up"}, 8};
inline constexpr AnimationRow kBoss5{{"run", "attack", "die", "dung im", "attack 2"}, 5};
inline constexpr AnimationRow kBoss6{{"run", "attack 1", "die", "dung im", "attack 2"}, 5};

/// `AnimationName`, one row per id.
inline constexpr std::array<AnimationRow, kKinds> AnimationName{
    kSetA, kSetA, kSetA, kSetB, kSetB, kSetB, kSetC, kSetC, kSetC, kSetD, kSetD, kSetD, kSetE, kSetE, kSetE,
    kSetF, kSetF, kSetF, kSetG, kSetH, kSetH, kSetH, kSetI, kSetI, kSetI,
    kBoss1, kBoss2, kBoss3, kBoss4, kBoss5, kBoss6};

/// Group letter of an ordinary id ('A'..'I'), 0 for bosses.
inline constexpr std::array<char, kKinds> kGroup{
    'A', 'A', 'A', 'B', 'B', 'B', 'C', 'C', 'C', 'D', 'D', 'D', 'E', 'E', 'E', 'F',
    'F', 'F', 'G', 'H', 'H', 'H', 'I', 'I', 'I', 0, 0, 0, 0, 0, 0};

enum class Tint : unsigned char { None, Blue, Orange };
/// Colour variant by id (bosses none).
inline constexpr std::array<Tint, kKinds> kTint{
    Tint::None, Tint::None, Tint::None, Tint::None, Tint::Blue, Tint::Orange, Tint::None, Tint::Blue,
    Tint::Orange, Tint::None, Tint::Blue, Tint::Orange, Tint::None, Tint::Blue, Tint::Orange, Tint::None,
    Tint::Blue, Tint::Orange, Tint::Orange, Tint::None, Tint::Blue, Tint::Orange, Tint::None, Tint::Blue,
    Tint::Orange, Tint::None, Tint::None, Tint::None, Tint::None, Tint::None, Tint::None};

/// Slots `SetColor` tints, in order; the first is "en" instead for ids 12..14.
inline constexpr std::array<std::string_view, 13> kTintSlots{
    "Creep_head", "Creep_leg",   "Creep_leg2",  "Creep_leg3",  "Creep_leg4",  "Creep_mu",   "Creep_mu2",
    "Creep_hand", "Creep_hand2", "Creep_hand3", "Creep_hand4", "Creep_hand5", "Creep_hand6"};
inline constexpr std::string_view kHeadSlotSetE = "en";

enum class Style : unsigned char { ComboMelee, Looped, Boss };
constexpr Style StyleOf(int id) {
  if (id >= kFirstBoss) return Style::Boss;
  if ((id >= 15 && id <= 18) || id >= 22) return Style::Looped;
  return Style::ComboMelee;
}
/// Column of the get-up clip: 5 for the six-name rows, 4 for the five-name rows.
constexpr int GetUpColumn(int id) { return StyleOf(id) == Style::ComboMelee ? 5 : 4; }
constexpr bool IsArcher(int id) { return id >= 15 && id <= 17; }

}  // namespace game::enemy_tables
