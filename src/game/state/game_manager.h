#pragma once
// GameManager: the process-wide game state. Static fields only, read and written directly by every
// subsystem, as the game's designers laid them out (names kept as they were given, Vietnamese
// included: Vukhi = weapon, Sinh = spawn, tang = raise, heso = factor).

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "engine/core/game_object.h"

namespace game {

/// `a + b` held within int's range: a counter stops at its end instead of wrapping to negative.
constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT_MAX : INT_MIN;
}

class GameManager {
 public:
  static constexpr int kWeaponCount = 10;
  static constexpr int kStageCount = 60;
  static constexpr int kEndlessStage = 61;
  static constexpr int kRegionCount = 6;      // map regions, ten stages each
  static constexpr int kStagesPerRegion = 10;
  static constexpr int kMaxLevel = 90;

  /// Every field a battle, a save or the menus change, with its value at process start. The
  /// fields below are names for the live copy's members, so a reset is one assignment.
  struct State {
    // --- Settings (saved) -------------------------------------------------------------------
    int key_sound = 1;  // sound effects on (1) or off (0)
    int key_music = 1;  // music on (1) or off (0)

    // --- Progress (saved) -------------------------------------------------------------------
    int indexVukhi = 0;  // equipped weapon 0..9
    /// Per weapon: -1 not owned, 0..5 owned at that upgrade level.
    std::vector<int> levelUpgrade{0, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int levelPlayer = 1;  // 1..90, saved as "LevelPlayer"
    int ExpEnemyDie = 0;  // experience inside the current level
    int key_stage = 1;      // highest unlocked normal stage
    int key_stageHard = 1;  // highest unlocked hard stage
    /// First-clear marks: -1 the full reward is still to pay for this slot, 0 paid.
    std::vector<int> BonusStage = std::vector<int>(kStageCount, -1);
    std::vector<int> BonusStageHard = std::vector<int>(kStageCount, -1);
    int Tutorial = 0;  // tutorial phase 0..5
    int TotalCoin = 22000;
    int numberHealth = 3;     // small potions
    int numberBigHealth = 1;  // big potions
    int Dog = 0;              // dog companion owned when > 0
    int Tinker = 1;           // fairy companion active when > 0
    int rate = 0;             // 1 once the player went to rate the game
    int numberRate = 0;       // pacing of the rate prompt and interstitials
    int Key_numberkill = 0;   // lifetime kills

    // --- Current battle and selection (not saved) --------------------------------------------
    int stage = 1;  // 1..60 campaign, 61 endless
    bool isHard = false;
    int map = 0;  // map region 1..6 last opened
    int numberKill = 0;
    int TotalgoldStage = 0;
    int hesotangdame = 1;  // damage factor enemies take: 2 under the attack buff
    bool isBossDeath = false;
    bool isWin = false;
    int number_tutorial = 2;  // step of the first-battle tutorial; never saved
    int BonusGift = 0;        // gift offered: 0 coins, 1 potions

    bool operator==(const State&) const = default;
  };
  static State current;  // defined below the class: State must be complete first

  static inline int& key_sound = current.key_sound;
  static inline int& key_music = current.key_music;
  static inline int& indexVukhi = current.indexVukhi;
  static inline std::vector<int>& levelUpgrade = current.levelUpgrade;
  static inline int& levelPlayer = current.levelPlayer;
  static inline int& ExpEnemyDie = current.ExpEnemyDie;
  static inline int& key_stage = current.key_stage;
  static inline int& key_stageHard = current.key_stageHard;
  static inline std::vector<int>& BonusStage = current.BonusStage;
  static inline std::vector<int>& BonusStageHard = current.BonusStageHard;
  static inline int& Tutorial = current.Tutorial;
  static inline int& TotalCoin = current.TotalCoin;
  static inline int& numberHealth = current.numberHealth;
  static inline int& numberBigHealth = current.numberBigHealth;
  static inline int& Dog = current.Dog;
  static inline int& Tinker = current.Tinker;
  static inline int& rate = current.rate;
  static inline int& numberRate = current.numberRate;
  static inline int& Key_numberkill = current.Key_numberkill;
  static inline int& stage = current.stage;
  static inline bool& isHard = current.isHard;
  static inline int& map = current.map;
  static inline int& numberKill = current.numberKill;
  static inline int& TotalgoldStage = current.TotalgoldStage;
  static inline int& hesotangdame = current.hesotangdame;
  static inline bool& isBossDeath = current.isBossDeath;
  static inline bool& isWin = current.isWin;
  static inline int& number_tutorial = current.number_tutorial;
  static inline int& BonusGift = current.BonusGift;

  /// The map region a player opens to play `stage`; endless is entered from the region of the
  /// furthest stage open in the campaign.
  static int RegionOfStage(int stage, bool hard) {
    if (stage == kEndlessStage) stage = hard ? key_stageHard : key_stage;
    return std::clamp((stage - 1) / kStagesPerRegion + 1, 1, kRegionCount);
  }

  // --- Constant tables -----------------------------------------------------------------------
  /// Experience needed to leave level L is entry L - 1 (levels 1..89; 90 is the cap).
  static constexpr std::array<int, 89> ExpMaxlevelPlayer{
      10,     50,     100,    150,    250,    350,    500,    650,    800,    1000,   1200,   1300,   1400,
      1500,   1600,   1700,   1800,   1900,   2000,   2100,   2400,   2700,   3000,   3300,   3600,   3900,
      4200,   4500,   4800,   5100,   5400,   5800,   6200,   6500,   6800,   7100,   7400,   7700,   8000,
      8000,   8000,   8000,   8000,   8000,   8000,   8000,   8000,   8000,   8500,   9000,   9500,   10000,
      10500,  11000,  11500,  12000,  12500,  13000,  13500,  14000,  15000,  16000,  17000,  18000,  19000,
      20000,  21000,  22000,  23000,  25000,  30000,  35000,  40000,  45000,  50000,  60000,  70000,  80000,
      90000,  120000, 130000, 140000, 150000, 160000, 170000, 180000, 190000, 200000, 800000};

  /// The stage wave table: Sinh[stage - 1][wave][k] is the k-th enemy type id of that wave.
  static const std::vector<std::vector<std::vector<int>>> Sinh;

  // --- Live-object lists (created once, never replaced) ---------------------------------------
  static inline std::vector<eng::Handle<eng::GameObject>> AllEnemy;  // enemies in the battle
  static inline std::vector<eng::Handle<eng::GameObject>> AllBoom;   // bombs in flight

  /// Puts every field back to its initial value, as at process start (tests, a fresh save), and
  /// empties the live-object lists.
  static void ResetToInitialValues() {
    current = State{};
    AllEnemy.clear();
    AllBoom.clear();
  }

  GameManager() = delete;
};

inline GameManager::State GameManager::current{};

}  // namespace game
