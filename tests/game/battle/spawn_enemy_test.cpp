// The wave spawner: the tutorial's gating, wave ticks on a clear field, pre-warming, boss escorts,
// the win check, endless turns and pacing, and experience with level-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle_fixture.h"

namespace battle_test {
namespace {

using SpawnTest = BattleTest;

double Now(eng::Engine& engine) { return engine.time().time(); }

TEST_F(SpawnTest, FirstBattleSpawnsNothingUntilTheTutorialStartsTheWaves) {
  GM::Tutorial = 0;
  StartBattle(1);
  Run(30);
  EXPECT_TRUE(GM::AllEnemy.empty());
  battle.controller->SinhStage1();
  EXPECT_EQ(GM::AllEnemy.size(), 1u);  // the wave's first enemy at once, the others 0.2 s apart
  Run(0.45f);
  EXPECT_EQ(GM::AllEnemy.size(), 3u);
  KillAll();
  // From here the tick runs on its own: the next wave 6.5 s after the call, 0.8 s long.
  Run(7.0f);
  EXPECT_EQ(GM::AllEnemy.size(), 5u);
}

TEST_F(SpawnTest, TheUpgradeLessonBattleSpawnsNoWave) {
  GM::Tutorial = 1;
  StartBattle(1);
  Run(40);
  EXPECT_TRUE(GM::AllEnemy.empty());
  EXPECT_FALSE(GM::isWin);
}

TEST_F(SpawnTest, WavesStartOnlyOnAClearTickAndTheLastClearedWaveWins) {
  StartBattle(1);  // waves: 0 2 1 / 3 2 5 4 5 / 3 2 5 4 5 / 3 2 5 4 5
  const double start = Now(engine);
  ASSERT_TRUE(RunUntil([] { return !GM::AllEnemy.empty(); }, 3));
  EXPECT_NEAR(Now(engine) - start, 2.0, 0.02);
  Run(0.5f);
  std::vector<int> kinds;
  for (TestEnemy* e : LiveEnemies()) kinds.push_back(e->typeOfEnemy);
  EXPECT_EQ(kinds, (std::vector<int>{0, 2, 1}));
  for (TestEnemy* e : LiveEnemies()) {
    const eng::Vec2 p = e->transform().position();
    EXPECT_EQ(p.y, -1.8f);
    EXPECT_EQ(p.x, std::floor(p.x));
    EXPECT_GE(p.x, -5);
    EXPECT_LE(p.x, 18);
  }

  // Cleared at 3 s: the next wave waits for the tick at 8.5 s.
  Run(0.5f);
  KillAll();
  ASSERT_TRUE(RunUntil([] { return !GM::AllEnemy.empty(); }, 10));
  EXPECT_NEAR(Now(engine) - start, 8.5, 0.02);

  // Not cleared at the 15 s tick: the third wave waits for 21.5 s.
  Run(7);
  EXPECT_EQ(GM::AllEnemy.size(), 5u);
  KillAll();
  ASSERT_TRUE(RunUntil([] { return !GM::AllEnemy.empty(); }, 10));
  EXPECT_NEAR(Now(engine) - start, 21.5, 0.02);
  Run(1);
  KillAll();
  ASSERT_TRUE(RunUntil([] { return !GM::AllEnemy.empty(); }, 10));
  EXPECT_EQ(battle.spawner->countWave, 3);
  Run(1);
  EXPECT_EQ(battle.spawner->countWave, 4);
  EXPECT_FALSE(GM::isWin);
  Kill([](const TestEnemy& e) { return e.typeOfEnemy != 4; });
  engine.Step(kFrame);
  EXPECT_FALSE(GM::isWin) << "an enemy is still standing";
  KillAll();
  engine.Step(kFrame);
  EXPECT_TRUE(GM::isWin);
  EXPECT_TRUE(battle.spawner->checkWin);
  EXPECT_EQ(engine.time().timeScale(), 0.5f);
  EXPECT_EQ(GM::numberKill, 18);
  EXPECT_EQ(GM::Key_numberkill, 18);
  // Nothing more comes.
  Run(30);
  EXPECT_TRUE(GM::AllEnemy.empty());
}

// Each stage's boss comes on where its kind stands: boss 3 at the far end, boss 5 higher up,
// boss 1 with the rank and file, the others a little above them.
TEST_F(SpawnTest, AStagesBossComesOnWhereItsKindStands) {
  struct Case {
    int stage;
    int id;
    float y;
    float x;  // NAN: random
  };
  for (const Case& c : {Case{10, 25, -1.8f, NAN}, Case{20, 26, -1, NAN}, Case{30, 27, -2, 18},
                        Case{40, 28, -1, NAN}, Case{50, 29, 0, NAN}, Case{60, 30, -1, NAN}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    StartBattle(c.stage);
    const int waves = game::SpawnEnemy::WaveCount(c.stage);
    battle.spawner->countWave = waves - 1;  // as if every other wave were cleared
    ASSERT_TRUE(RunUntil([&] { return battle.spawner->countWave == waves; }, 10));
    Run(0.1f);
    const TestEnemy* boss = nullptr;
    for (const TestEnemy* e : LiveEnemies())
      if (e->typeOfEnemy == c.id) boss = e;
    ASSERT_NE(boss, nullptr);
    const eng::Vec2 p = boss->transform().position();
    EXPECT_EQ(p.y, c.y);
    if (std::isnan(c.x)) {
      EXPECT_EQ(p.x, std::floor(p.x));
      EXPECT_GE(p.x, -5);
      EXPECT_LE(p.x, 18);
    } else {
      EXPECT_EQ(p.x, c.x);
    }
  }
}

TEST_F(SpawnTest, EveryIdOfTheStageIsPreWarmedOnceThroughThePool) {
  StartBattle(10);
  std::vector<int> expected;
  for (const auto& wave : GM::Sinh[9])
    for (int id : wave)
      if (std::find(expected.begin(), expected.end(), id) == expected.end()) expected.push_back(id);
  EXPECT_EQ(battle.spawner->listTam, expected);
  for (int id = 0; id < game::enemy_tables::kKinds; ++id) {
    const bool inStage = std::find(expected.begin(), expected.end(), id) != expected.end();
    // Once through the pool, and once more as the hidden spare of a later spawn; a boss stage
    // keeps a spare of every ordinary id for its escorts too.
    const int spare = inStage || !game::enemy_tables::Kind(id).isBoss() ? 1 : 0;
    EXPECT_EQ(builds[static_cast<std::size_t>(id)], (inStage ? 1 : 0) + spare) << "id " << id;
    if (inStage) {
      const eng::Template* tmpl = engine.resources().Load("Enemy/" + std::to_string(id));
      EXPECT_EQ(battle.pool->freeCount(*tmpl), 1u) << "id " << id;
    }
  }
  EXPECT_EQ(battle.pool->spawnedCount(), 0u);
  EXPECT_TRUE(GM::AllEnemy.empty());

  // The first wave reuses the warmed copies.
  Run(2.1f);
  EXPECT_EQ(builds[0], 2);
}

TEST_F(SpawnTest, APooledEnemyThatComesBackCountsItsKillOnce) {
  StartBattle(2);  // 0 0 0 0 / ...
  Run(2.05f);
  ASSERT_EQ(GM::AllEnemy.size(), 1u);
  // The enemy behaviour may park its dead in the pool; the next spawn takes the same copy.
  TestEnemy* first = LiveEnemies().front();
  first->EnemyKilled.Raise(&first->gameObject());
  GM::AllEnemy.clear();
  battle.pool->Despawn(first->gameObject());
  Run(0.2f);
  ASSERT_EQ(LiveEnemies().size(), 1u);
  EXPECT_EQ(LiveEnemies().front(), first);
  LiveEnemies().front()->Die();
  EXPECT_EQ(GM::numberKill, 2);
}

TEST_F(SpawnTest, BossStageEscortsComeEveryTenSecondsAfterTheBossWaveAndTheBossDeathWins) {
  StartBattle(10);
  const double start = Now(engine);
  const int waves = game::SpawnEnemy::WaveCount(10);
  // Clear every ordinary wave as soon as it is out, until the boss wave is out.
  while (battle.spawner->countWave < waves) {
    engine.Step(kFrame);
    if (battle.spawner->countEnemyofTurn == 0 && battle.spawner->countWave < waves) KillAll();
    ASSERT_LT(Now(engine) - start, 120);
  }
  Run(0.1f);
  ASSERT_EQ(Count([](const TestEnemy& e) { return e.IsBoss(); }), 1);
  Kill([](const TestEnemy& e) { return !e.IsBoss(); });
  const std::size_t bossAlone = GM::AllEnemy.size();
  ASSERT_EQ(bossAlone, 1u);
  EXPECT_EQ(battle.spawner->randomEnemy, 3);

  // The next multiple of 10 s after start brings a burst of 3, 0.2 s apart, at normal health.
  const double sinceStart = Now(engine) - start;
  const double nextTick = std::ceil(sinceStart / 10.0) * 10.0;
  Run(static_cast<float>(nextTick - sinceStart) - 0.05f);
  EXPECT_EQ(GM::AllEnemy.size(), 1u);
  Run(0.1f);
  EXPECT_EQ(GM::AllEnemy.size(), 2u);
  Run(0.45f);
  EXPECT_EQ(GM::AllEnemy.size(), 4u);
  for (TestEnemy* e : LiveEnemies()) {
    if (e->typeOfEnemy == game::enemy_tables::BossId(1)) continue;  // the stage's own
    EXPECT_FALSE(e->IsBoss()) << "escorts come from the rank and file";
    EXPECT_EQ(e->HealthMaxEnemy, kTemplateHealth);
    EXPECT_EQ(e->transform().position().y, -1.8f);
  }
  Run(10);
  EXPECT_EQ(GM::AllEnemy.size(), 7u);

  // The boss dies with its escorts standing: the win comes at once.
  Kill([](const TestEnemy& e) { return e.IsBoss(); });
  engine.Step(kFrame);
  EXPECT_TRUE(GM::isWin);
  EXPECT_EQ(GM::AllEnemy.size(), 6u);

  // After the win the escort tick spawns nothing.
  const std::size_t after = GM::AllEnemy.size();
  Run(25);
  EXPECT_EQ(GM::AllEnemy.size(), after);
}

TEST_F(SpawnTest, EscortsStopOnceTheFighterIsDead) {
  for (bool dead : {false, true}) {
    SCOPED_TRACE(dead ? "fighter dead" : "fighter alive");
    StartBattle(10);
    battle.spawner->CancelInvoke("InstanceEnemy");
    battle.spawner->countWave = game::SpawnEnemy::WaveCount(10);  // as if the boss wave were out
    GM::AllEnemy.emplace_back(&engine.CreateObject("the boss, standing"));
    battle.player->PlayerisDeath = dead;
    Run(25);
    EXPECT_EQ(GM::AllEnemy.size(), dead ? 1u : 7u);
    EXPECT_EQ(battle.spawner->IsInvoking("SinhConBoss"), !dead);
    EXPECT_FALSE(GM::isWin);
  }
}

TEST_F(SpawnTest, EndlessTurnsGrowByTwoUpToThirtyOne) {
  StartBattle(61);
  std::vector<int> turns;
  while (turns.size() < 18) {
    ASSERT_TRUE(RunUntil([] { return !GM::AllEnemy.empty(); }, 7)) << "turn " << turns.size();
    ASSERT_TRUE(RunUntil([this] { return battle.spawner->countTurnEndless == 0; }, 10));
    turns.push_back(Count([](const TestEnemy& e) { return !e.IsBoss(); }));
    KillAll();
  }
  const std::vector<int> expected{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 31, 31};
  EXPECT_EQ(turns, expected);
}

TEST_F(SpawnTest, EndlessBossesComeInOrderAsTheKillsGrow) {
  StartBattle(61);
  game::SpawnEnemy& s = *battle.spawner;
  struct Step {
    int kills;
    int aBefore;
    int boss;  // -1: none
    float bossHealth;
    float tangMau;
    int exp;
    int aAfter;
  };
  const Step steps[] = {
      {0, 0, -1, 0, 1, 0, 0},          // the first kills: nothing changes
      {9, 0, -1, 0, 1, 0, 0},
      {10, 0, 25, 150, 1.5f, 25, 1},
      {30, 1, -1, 0, 1.5f, 25, 1},     // boss 26 waits for 50 kills
      {50, 1, 26, 150, 2.5f, 35, 2},
      {100, 2, 27, 150, 4, 45, 3},
      {200, 3, 28, 200, 6, 60, 4},
      {500, 4, 29, 200, 10, 80, 5},
      {1000, 5, 30, 200, 20, 100, 0},  // a new cycle: the kill count restarts
  };
  for (const Step& st : steps) {
    SCOPED_TRACE("kills " + std::to_string(st.kills));
    GM::numberKill = st.kills;
    s.a = st.aBefore;
    const std::size_t before = GM::AllEnemy.size();
    s.SinhConEndless();
    const std::vector<TestEnemy*> live = LiveEnemies();
    ASSERT_EQ(GM::AllEnemy.size(), before + (st.boss >= 0 ? 2 : 1));
    if (st.boss >= 0) {
      TestEnemy* boss = live.back();
      EXPECT_EQ(boss->typeOfEnemy, st.boss);
      EXPECT_FLOAT_EQ(boss->HealthMaxEnemy, st.bossHealth);
      const eng::Vec2 p = boss->transform().position();
      const eng::Vec2 expected = st.boss == 27 ? eng::Vec2(18, -2) : eng::Vec2(p.x, st.boss == 29 ? 0.0f : -1.0f);
      EXPECT_EQ(p, expected);
    }
    EXPECT_FLOAT_EQ(s.tangMau, st.tangMau);
    EXPECT_EQ(s.increaseExp, st.exp);
    EXPECT_EQ(s.a, st.aAfter);
    if (st.kills == 1000) {
      EXPECT_EQ(GM::numberKill, 0);
    }
    KillAll();
  }
}

TEST_F(SpawnTest, AMissedBossNeverComesAndEnemiesTakeThePreviousHealthFactor) {
  StartBattle(61);
  game::SpawnEnemy& s = *battle.spawner;
  GM::numberKill = 60;  // boss 25 (a = 0) belonged to 10..49 and was missed
  s.SinhConEndless();
  EXPECT_EQ(GM::AllEnemy.size(), 1u);
  EXPECT_EQ(s.a, 0);
  EXPECT_FLOAT_EQ(LiveEnemies().front()->HealthMaxEnemy, kTemplateHealth);  // tangMau was 1
  s.SinhConEndless();
  EXPECT_FLOAT_EQ(LiveEnemies().back()->HealthMaxEnemy, 2.5f * kTemplateHealth);
  GM::numberKill = 150;
  s.SinhConEndless();
  EXPECT_EQ(s.a, 0) << "boss 27 waits for a = 2, which never comes";
}

// --- Experience ---------------------------------------------------------------------------------

struct ExpCase {
  const char* what;
  int level;
  int expBefore;
  int kills;
  int levelAfter;
  int expAfter;
  float barAfter;
  int levelUps;
};

TEST_F(SpawnTest, KillsGiveExperienceMoveTheBarAndLevelUpDroppingTheExcess) {
  // Stage 1: 10 experience per kill.
  const ExpCase cases[] = {
      {"a kill inside level 2", 2, 0, 1, 2, 10, -1 + 10.0f / 50, 0},
      {"the bar starts from the saved experience", 2, 25, 0, 2, 25, -1 + 25.0f / 50, 0},
      {"exactly the threshold", 1, 0, 1, 2, 0, -1, 1},
      {"overshoot: the excess is dropped", 1, 5, 1, 2, 0, -1, 1},
      {"two level-ups from level 1", 1, 0, 6, 3, 0, -1, 2},
      {"level 89 reaches the cap", 89, 799995, 1, 90, 0, -1, 1},
      {"level 90 gains nothing", 90, 0, 3, 90, 0, -1, 0},
  };
  for (const ExpCase& ec : cases) {
    SCOPED_TRACE(ec.what);
    GM::levelPlayer = ec.level;
    GM::ExpEnemyDie = ec.expBefore;
    GM::Key_numberkill = 0;
    StartBattle(1);
    for (int k = 0; k < ec.kills; ++k) battle.spawner->OnDeath(nullptr);
    EXPECT_EQ(GM::levelPlayer, ec.levelAfter);
    EXPECT_EQ(GM::ExpEnemyDie, ec.expAfter);
    EXPECT_NEAR(battle.expBar->clip.x, ec.barAfter, 1e-5f);
    EXPECT_EQ(battle.expBar->clip, (eng::Rect{battle.expBar->clip.x, 0, 1, 1}));
    EXPECT_EQ(battle.player->levelUps, ec.levelUps);
    EXPECT_EQ(GM::numberKill, ec.kills);
    EXPECT_EQ(GM::Key_numberkill, ec.kills);
  }
}

TEST_F(SpawnTest, ExperiencePerKillGrowsWithTheStageBlock) {
  const std::pair<int, std::pair<int, int>> cases[] = {
      {1, {3, 10}},  {10, {3, 10}}, {11, {4, 15}}, {20, {4, 15}}, {21, {3, 20}},
      {31, {5, 40}}, {41, {5, 70}}, {51, {6, 100}}, {60, {6, 100}},
  };
  for (const auto& [stage, block] : cases) {
    StartBattle(stage);
    EXPECT_EQ(battle.spawner->randomEnemy, block.first) << "stage " << stage;
    EXPECT_EQ(battle.spawner->increaseExp, block.second) << "stage " << stage;
  }
  StartBattle(61);
  EXPECT_EQ(battle.spawner->increaseExp, 0);
  battle.spawner->OnDeath(nullptr);
  EXPECT_EQ(GM::ExpEnemyDie, 0) << "endless kills before the tenth give nothing";
}

}  // namespace
}  // namespace battle_test
