#pragma once
// The enemy kinds as data: one row per type id (its stats, clips, tint, way of fighting and where
// it enters the field), the stage factor and the damage divisor. The rank and file come first,
// the six bosses after them; counts and ranges are asked of the rows.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game::enemy_tables {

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

enum class Tint : unsigned char { None, Blue, Orange };

/// How a kind fights each frame: its attack style.
enum class Style : unsigned char {
  ComboMelee,    // two attacks, the second once the first has sent "chuyen"
  LoopedRanged,  // one looped attack whose blows are arrows: the archers
  LoopedMelee,   // one looped attack
  Boss12,        // the bosses' own routines (all_boss*.cpp)
  Boss3,
  Boss4,
  Boss56,
};

/// Where a kind comes on: at its own `x` if it has one, else at a random x; at the height `y` in
/// a stage's waves and its escorts, at `endlessY` in endless.
struct Entry {
  float y;
  float endlessY;
  std::optional<float> x{};
};
inline constexpr Entry kOnGround{-1.8f, -1.8f};

/// Slots `SetColor` tints after the head's, in order.
inline constexpr auto kTintSlots = std::to_array<std::string_view>(
    {"Creep_leg",  "Creep_leg2",  "Creep_leg3",  "Creep_leg4",  "Creep_mu",    "Creep_mu2",
     "Creep_hand", "Creep_hand2", "Creep_hand3", "Creep_hand4", "Creep_hand5", "Creep_hand6"});
inline constexpr std::string_view kHead = "Creep_head";
inline constexpr std::string_view kHeadSetE = "en";  // the E rig's helmet is its head slot

struct KindRow {
  float healthMonster;        // health at stage factor 1 in normal mode
  int damageEnemyNormal;      // base damage per blow (archers 0: their arrows carry it)
  AnimationRow AnimationName;
  char group;                 // 'A'..'I', whose rig and weapon looks it shares; 0 for a boss
  int boss;                   // 1..6; 0 for the rank and file
  Tint tint;
  Style style;
  std::string_view headSlot;  // the first slot `SetColor` tints
  Entry entry;

  constexpr bool isBoss() const { return boss > 0; }
  constexpr bool isArcher() const { return style == Style::LoopedRanged; }
  /// Column of the get-up clip: 5 for the six-name rows, 4 for the five-name rows.
  constexpr int getUpColumn() const { return style == Style::ComboMelee ? 5 : 4; }
};

// clang-format off
inline constexpr auto kKindRows = std::to_array<KindRow>({
    // health damage clips  group boss tint          style                 head       entry
    {   500,   25, kSetA,  'A', 0, Tint::None,   Style::ComboMelee,   kHead,     kOnGround},  // 0
    {   500,   25, kSetA,  'A', 0, Tint::None,   Style::ComboMelee,   kHead,     kOnGround},
    {   550,   35, kSetA,  'A', 0, Tint::None,   Style::ComboMelee,   kHead,     kOnGround},
    {   600,   35, kSetB,  'B', 0, Tint::None,   Style::ComboMelee,   kHead,     kOnGround},
    {   600,   35, kSetB,  'B', 0, Tint::Blue,   Style::ComboMelee,   kHead,     kOnGround},
    {   650,   40, kSetB,  'B', 0, Tint::Orange, Style::ComboMelee,   kHead,     kOnGround},  // 5
    {   800,   45, kSetC,  'C', 0, Tint::None,   Style::ComboMelee,   kHead,     kOnGround},
    {   800,   45, kSetC,  'C', 0, Tint::Blue,   Style::ComboMelee,   kHead,     kOnGround},
    {   900,   60, kSetC,  'C', 0, Tint::Orange, Style::ComboMelee,   kHead,     kOnGround},
    {   900,   70, kSetD,  'D', 0, Tint::None,   Style::ComboMelee,   kHead,     kOnGround},
    {  1000,   70, kSetD,  'D', 0, Tint::Blue,   Style::ComboMelee,   kHead,     kOnGround},  // 10
    {  1200,   80, kSetD,  'D', 0, Tint::Orange, Style::ComboMelee,   kHead,     kOnGround},
    {  1200,   90, kSetE,  'E', 0, Tint::None,   Style::ComboMelee,   kHeadSetE, kOnGround},
    {  1300,   90, kSetE,  'E', 0, Tint::Blue,   Style::ComboMelee,   kHeadSetE, kOnGround},
    {  1400,   90, kSetE,  'E', 0, Tint::Orange, Style::ComboMelee,   kHeadSetE, kOnGround},
    {   400,    0, kSetF,  'F', 0, Tint::None,   Style::LoopedRanged, kHead,     kOnGround},  // 15
    {   400,    0, kSetF,  'F', 0, Tint::Blue,   Style::LoopedRanged, kHead,     kOnGround},
    {   450,    0, kSetF,  'F', 0, Tint::Orange, Style::LoopedRanged, kHead,     kOnGround},
    {   550,   50, kSetG,  'G', 0, Tint::Orange, Style::LoopedMelee,  kHead,     kOnGround},
    {  1000,   80, kSetH,  'H', 0, Tint::None,   Style::ComboMelee,   kHead,     kOnGround},
    {  1100,   80, kSetH,  'H', 0, Tint::Blue,   Style::ComboMelee,   kHead,     kOnGround},  // 20
    {  1200,   90, kSetH,  'H', 0, Tint::Orange, Style::ComboMelee,   kHead,     kOnGround},
    {  1400,   75, kSetI,  'I', 0, Tint::None,   Style::LoopedMelee,  kHead,     kOnGround},
    {  1500,   80, kSetI,  'I', 0, Tint::Blue,   Style::LoopedMelee,  kHead,     kOnGround},
    {  1500,   85, kSetI,  'I', 0, Tint::Orange, Style::LoopedMelee,  kHead,     kOnGround},
    // Boss 1 walks in with the rank and file in its stage, but stands higher in endless; boss 3
    // never walks, so it stands at the field's far end.
    {  3600,  180, kBoss1,  0,  1, Tint::None,   Style::Boss12,       kHead,     {-1.8f, -1}},  // 25
    {  3500,  225, kBoss2,  0,  2, Tint::None,   Style::Boss12,       kHead,     {-1, -1}},
    {  4000, 1000, kBoss3,  0,  3, Tint::None,   Style::Boss3,        kHead,     {-2, -2, 18}},
    { 15000,  300, kBoss4,  0,  4, Tint::None,   Style::Boss4,        kHead,     {-1, -1}},
    { 15000,  750, kBoss5,  0,  5, Tint::None,   Style::Boss56,       kHead,     {0, 0}},
    { 30000,  750, kBoss6,  0,  6, Tint::None,   Style::Boss56,       kHead,     {-1, -1}},  // 30
});
// clang-format on

inline constexpr int kKinds = static_cast<int>(kKindRows.size());
/// Ids 0 .. kOrdinaryKinds - 1 are the rank and file (endless draws them at random).
inline constexpr int kOrdinaryKinds =
    static_cast<int>(std::count_if(kKindRows.begin(), kKindRows.end(), [](const KindRow& r) { return !r.isBoss(); }));

/// The row of type id `id`; ids past either end read the nearest row.
constexpr const KindRow& Kind(int id) { return kKindRows[static_cast<std::size_t>(std::clamp(id, 0, kKinds - 1))]; }

/// The type id of boss `boss` (1..6).
constexpr int BossId(int boss) {
  for (int id = 0; id < kKinds; ++id)
    if (Kind(id).boss == boss) return id;
  return -1;
}

constexpr bool KindsAreInOrder() {
  for (int id = 0; id < kKinds; ++id) {
    const KindRow& row = Kind(id);
    const bool bossStyle = row.style >= Style::Boss12;
    if (row.isBoss() != (id >= kOrdinaryKinds) || bossStyle != row.isBoss()) return false;
    if (row.isBoss() ? row.boss != id - kOrdinaryKinds + 1 || row.group != 0 : row.group < 'A') return false;
  }
  return true;
}
static_assert(KindsAreInOrder(), "the rank and file first, then bosses 1.. in order, each with its own routine");

}  // namespace game::enemy_tables
