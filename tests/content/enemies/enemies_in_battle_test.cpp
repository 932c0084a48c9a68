// Enemies against the real fighter in the battle scene: their blows reach its damage entry, boss
// 5's second attack knocks it back for a second, and the fighter's combo hurts them back.
#include <gtest/gtest.h>

#include "content/real_battle_fixture.h"

#include "content/enemies/register_enemies.h"
#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/store/key_value_store.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/projectile.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;

class EnemiesInBattle : public content_test::RealBattleTest {
 protected:
  void SetUp() override {
    RealBattleTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenBattle(5, 4, true));
    engine.RunFor(0.5f);  // on the ground
  }
};

TEST_F(EnemiesInBattle, ABlowReachesTheFightersHealth) {
  GM::stage = 60;  // blows heavier than the fairy's healing
  auto& enemy = Spawn(3, 1.5f);
  EXPECT_EQ(enemy.damageEnemy, 35 / 2 * 60);
  const float full = player->HealthMaxPlayer;
  for (int i = 0; i < 60 * 3 && player->HealthMaxPlayer == full; ++i) engine.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(full - player->HealthMaxPlayer, static_cast<float>(enemy.damageEnemy * player->hesotangthu / 10));
}

TEST_F(EnemiesInBattle, Boss5KnocksTheFighterBackForASecond) {
  auto& boss = Spawn(29, 2.5f);
  bool knocked = false;
  for (int i = 0; i < 60 * 8 && !knocked; ++i) {
    engine.Step(1 / 60.0f);
    knocked = player->isBanra;
  }
  ASSERT_TRUE(knocked) << "its \"attack 2\" lands within 8 s";
  EXPECT_EQ(boss.attackofBoss5, 1) << "the second of its two attacks";
  engine.RunFor(1.1f);
  EXPECT_FALSE(player->isBanra);
}

TEST_F(EnemiesInBattle, TheFightersComboHurtsAnEnemy) {
  auto& enemy = Spawn(0, 0.8f);
  const float full = enemy.HealthMaxEnemy;
  for (int i = 0; i < 60 * 3; ++i) {
    if (i % 10 == 0) player->OnclickAttack();
    engine.Step(1 / 60.0f);
  }
  EXPECT_LT(enemy.HealthMaxEnemy, full);
}

TEST_F(EnemiesInBattle, TheFightersShotsHurtByTheirType) {
  // A heavy cross bolt (type 5) through an enemy: twice the cross damage; a cross fire arrow
  // (type 10) on the ground: the blast hurts every enemy within 2 units.
  auto& bolted = Spawn(6, 4);
  auto& near = Spawn(6, 9);
  engine.RunFor(0.5f);
  for (auto* e : {&bolted, &near}) {
    e->HealthMaxEnemy = 1e7f;
    e->dropRoll = [] { return 99; };
    e->speed = 0;
  }
  eng::GameObject& bolt = engine.Instantiate(*engine.resources().Load("Fighter/Bullet2Cross"),
                                             bolted.transform().position() + eng::Vec2{0, 0.8f});
  engine.Step(1 / 60.0f);
  engine.Step(1 / 60.0f);
  const int cross = bolt.GetComponent<game::Projectile>()->dameMaxCross;
  EXPECT_GT(cross, 0);
  EXPECT_FLOAT_EQ(1e7f - bolted.HealthMaxEnemy, 2.0f * static_cast<float>(cross));

  eng::GameObject& arrow = engine.Instantiate(*engine.resources().Load("Fighter/Effskill2Cross"),
                                              near.transform().position() + eng::Vec2{0.5f, 0.6f});
  arrow.GetComponent<eng::Rigidbody2D>()->setVelocity({0, -8});
  engine.RunFor(0.5f);
  EXPECT_FLOAT_EQ(1e7f - near.HealthMaxEnemy, 2.0f * static_cast<float>(cross)) << "the blast on the ground";
}

TEST(EnemiesInAStage, TheSpawnersWavesFightAndDie) {
  // Stage 1 with the fighter swinging all along: waves come, enemies die and are counted, and
  // nothing is left behind in AllEnemy.
  GM::ResetToInitialValues();
  GM::Tutorial = 5;
  GM::stage = 1;
  GM::indexVukhi = 4;
  GM::levelUpgrade[4] = 5;
  eng::MemoryStore store;
  eng::KeyValueStore::SetDefault(&store);
  eng::Random::Seed(8);
  {
    eng::Engine engine;
    content::RegisterContent(engine);
    ASSERT_TRUE(engine.LoadSceneNow(content::kGamePlaySceneName));
    auto* player = engine.FindWithTag("Player")->GetComponent<game::PlayerController>();
    for (int i = 0; i < 60 * 90 && !GM::isWin && !player->PlayerisDeath; ++i) {
      if (i % 12 == 0) player->OnclickAttack();
      // Stay with the enemies: walk towards the nearest one.
      float gap = 1e9f;  // signed, to the nearest enemy
      for (const auto& h : GM::AllEnemy) {
        if (!h) continue;
        const float d = h->transform().position().x - player->transform().position().x;
        if (std::abs(d) < std::abs(gap)) gap = d;
      }
      const bool behind = gap < 1e8f && (gap > 0) != player->isright;
      if ((std::abs(gap) > 1.2f && gap < 1e8f) || behind) {  // walk up, or turn round
        if (gap > 0) player->Playergoright();
        else player->Playergoleft();
      } else {
        player->PlayerIdle();
      }
      engine.Step(1 / 60.0f);
    }
    EXPECT_GT(GM::numberKill, 3) << "won " << GM::isWin << ", fighter dead " << player->PlayerisDeath;
    EXPECT_TRUE(GM::isWin) << GM::numberKill << " kills";
    for (const auto& h : GM::AllEnemy) {
      if (h) {
        EXPECT_FALSE(h->GetComponent<game::EnemyController>()->isdeath) << "the dead leave AllEnemy";
      }
    }
  }
  eng::KeyValueStore::SetDefault(nullptr);
  GM::ResetToInitialValues();
}

}  // namespace
