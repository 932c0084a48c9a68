#pragma once
// SpawnEnemy: brings the enemies in. A campaign stage walks its waves from the wave table, one
// wave per clear 6.5 s tick, one enemy every 0.2 s, and declares the win once the last wave is out
// and the field is clear (or the boss is dead); boss stages add escort bursts every 10 s after
// the boss wave. Endless mode spawns growing turns of random enemies and the six bosses. Every
// death counts, gives experience, moves the bar and may raise the fighter's level.
//
// Sinh = spawn (SinhCon: spawn one); tangMau = raise health; listTam = the scratch list.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/pool.h"
#include "engine/ui/sprite_renderer.h"
#include "game/enemies/enemy_tables.h"

namespace eng {
struct Template;
}

namespace game {

class EnemyController;
class GamePlayController;
class PlayerController;

class SpawnEnemy : public eng::Component {
 public:
  /// Seconds between wave ticks (campaign and endless), before the first tick, between two
  /// spawns of one wave, and between escort bursts.
  static constexpr float kWaveTick = 6.5f;
  static constexpr float kFirstTick = 2.0f;
  static constexpr float kSpawnGap = 0.2f;
  static constexpr float kEscortTick = 10.0f;
  /// Where pre-warmed copies are made (world units).
  static constexpr eng::Vec2 kPrewarmPosition{0, -2.05f};
  static constexpr int kMaxEndlessTurn = 31;

  /// Escort burst size and experience per kill, by ten-stage block (stages 1..10 first).
  struct StageBlock {
    int randomEnemy;
    int increaseExp;
  };
  static constexpr std::array<StageBlock, 6> kStageBlocks{{{3, 10}, {4, 15}, {3, 20}, {5, 40}, {5, 70}, {6, 100}}};

  /// Endless pacing by the battle's kill count: the row of the highest `minKill` reached.
  struct EndlessPace {
    int minKill;
    float tangMau;
    int increaseExp;
    int bossWhenA;  // the boss comes when `a` equals this
    int bossId;
    float bossHealth;
  };
  // clang-format off
  static constexpr std::array<EndlessPace, 6> kEndlessPacing{{
      {  10,  1.5f,  25, 0, enemy_tables::BossId(1), 1.5f},
      {  50,  2.5f,  35, 1, enemy_tables::BossId(2), 1.5f},
      { 100,  4.0f,  45, 2, enemy_tables::BossId(3), 1.5f},
      { 200,  6.0f,  60, 3, enemy_tables::BossId(4), 2.0f},
      { 500, 10.0f,  80, 4, enemy_tables::BossId(5), 2.0f},
      {1000, 20.0f, 100, 5, enemy_tables::BossId(6), 2.0f},
  }};
  // clang-format on

  // --- Run time ----------------------------------------------------------------------------
  int crrStage = 0;
  int countWave = 0;         // next wave; the wave count once the last wave is out
  int countEnemyofTurn = 0;  // next enemy inside the wave
  bool checkWin = false;
  int randomEnemy = 0;       // escort burst size
  int increaseExp = 0;       // experience per kill
  int EnemyEndless = 1;      // enemies in the current endless turn: 1, 3, .. 31
  int countTurnEndless = 0;  // spawned so far in the endless turn or escort burst
  float tangMau = 1;         // endless health factor of ordinary enemies
  int a = 0;                 // endless bosses come in this cycle so far
  int Enemy = 0;             // id being spawned
  eng::Vec2 PosInstance{};
  std::vector<int> listTam;  // ids already pre-warmed
  int IndexEnemy = 0;        // id being pre-warmed
  eng::Handle<eng::ObjectPool> pool;

  // --- Designer-set ------------------------------------------------------------------------
  /// The experience bar: clip x from -1 (empty) to 0 (full); the scene starts it at -1.
  eng::Handle<eng::SpriteRenderer> ExpOfPlayer;
  eng::Handle<GamePlayController> _GamePlay;
  eng::Handle<PlayerController> Player;

  // --- Operations --------------------------------------------------------------------------
  /// Campaign wave tick, every 6.5 s: spawns the next wave when the field is clear.
  void InstanceEnemy();
  /// Spawns the next enemy of the current wave from the pool.
  void SinhCon();
  /// Boss stages, every 10 s: an escort burst once the boss wave is out.
  void SinhConBoss();
  /// One escort of the burst, a new object; the next follows 0.2 s later.
  void SinhconBoss1();
  /// Endless tick, every 6.5 s: the next turn when the field is clear.
  void InstanceEnemyEndless();
  /// One enemy of the endless turn, then the pacing by kill count.
  void SinhConEndless();
  /// An endless boss `idBoss` with its health times `hs`.
  void InstanceBossEndless(int idBoss, float hs);
  /// Subscribed to every spawned enemy's EnemyKilled.
  void OnDeath(eng::GameObject* sender);
  /// The field is clear: no live enemy.
  bool checkListEnemyDie() const;
  /// Pre-warms the pool with one copy of every id of the stage.
  void checkIndexEnemy();
  /// At the battle's load: a hidden spare of every kind the battle can spawn (EnemySpares), the
  /// effect pool warmed with their splashes and arrows, the cues' voices made.
  void PrepareSpares();
  /// Declares the win: checkWin, isWin, time scale 0.5, the controller's Win.
  void CheckWinStage();

  /// Waves of `stage` in the wave table (0 outside 1..60).
  static int WaveCount(int stage);
  /// "Enemy/<id>", or null (logged) when it is not registered.
  static const eng::Template* EnemyTemplate(int id);

 protected:
  void Start() override;
  void Update() override;

 private:
  /// Where kind `id` comes on, in a stage or in endless.
  static eng::Vec2 SpawnPosition(int id, bool endless);
  /// A kind of the rank and file at random.
  static int RandomOrdinary();
  static float RandomX();
  /// Subscribes OnDeath and adds the enemy to AllEnemy; returns its controller (null if none).
  EnemyController* Register(eng::GameObject& enemy, bool pooled);
  float ExpThreshold() const;
  /// The effect pool warmed with the blast of `bomb`'s copies.
  void WarmBlast(const eng::Template& bomb);

  std::vector<eng::ObjectId> subscribed_;  // pooled copies already listened to
};

}  // namespace game
