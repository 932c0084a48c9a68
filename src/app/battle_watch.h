#pragma once
// Watches a battle for its end, as its panels tell it: a win once the win panel shows (the reward
// is paid by then), a loss a second after the fighter falls (the loss panel has saved by then).

#include <cstdint>
#include <map>
#include <string>

namespace eng {
class Engine;
}

namespace app {

/// The battle's figures at the end of a run, and the one JSON line that reports them.
struct BattleSummary {
  int stage = 0;
  std::string mode;    // normal, hard, endless
  std::string result;  // win, loss, timeout
  double gameSeconds = 0;
  int kills = 0;
  int coins = 0;
  bool hasHealth = false;  // a fighter is in the scene
  double health = 0;
  double healthMax = 0;  // the fighter's full health
  double fighterX = 0;  // where the fighter stands at the end, world units
  std::uint64_t frames = 0;
  double msPerFrame = 0;
  std::uint64_t seed = 0;
  std::string scene;  // the scene running at the end
  int weapon = 0;
  bool bot = false;
  // The saved state after the battle (rewards paid), so a run of battles can carry it on.
  int levelPlayer = 1;
  int expEnemyDie = 0;
  int totalCoin = 0;
  int upgrade = 0;  // upgrade level of the equipped weapon
  // Damage the fighter's side dealt by move, and the fighter took by source, over the battle.
  std::map<std::string, double, std::less<>> damageDealt, damageTaken;
};

/// "normal", "hard" or "endless" for a battle of `stage`.
const char* ModeName(int stage, bool hard);

std::string SummaryJson(const BattleSummary& s, const std::string& extra = {});

class BattleWatch {
 public:
  /// Frames the run goes on after the fighter has fallen.
  static constexpr std::uint64_t kFramesAfterLoss = 60;
  /// Frames it waits at most for the win panel after the win (2.5 s of game at half speed).
  static constexpr std::uint64_t kFramesForWinPanel = 8 * 60;

  explicit BattleWatch(eng::Engine& engine) : engine_(engine) {}
  /// Call after every frame with the frames run so far; true once the run should stop.
  bool AfterFrame(std::uint64_t frames);
  /// "win", "loss", or empty while the battle goes on.
  const std::string& result() const { return result_; }

  /// The battle's figures now: kills, coins, the weapon, the scene, the fighter's health and place.
  static void Fill(eng::Engine& engine, BattleSummary& s);

 private:
  eng::Engine& engine_;
  std::string result_;
  std::uint64_t endAt_ = 0;
};

}  // namespace app
