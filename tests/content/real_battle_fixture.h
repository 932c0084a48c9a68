#pragma once
// The real battle scene with the real fighter, for tests that place their own enemies: the game
// state reset, the tutorial done, an in-memory save, a seeded random stream and, unless asked,
// the wave spawner silenced.

#include <gtest/gtest.h>

#include "support/battle_window.h"

#include "content/enemies/register_enemies.h"
#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/store/key_value_store.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

namespace content_test {

class RealBattleTest : public ::testing::Test {
 protected:
  using GM = game::GameManager;

  /// Loads stage `stage` seeded with `seed`; the game state may be set before the call. With
  /// `quietSpawner` no wave comes, only the enemies the test places.
  void OpenBattle(int stage, unsigned seed, bool quietSpawner) {
    GM::Tutorial = 5;
    GM::stage = stage;
    eng::KeyValueStore::SetDefault(&store);
    eng::Random::Seed(seed);
    content::RegisterContent(engine);
    ASSERT_TRUE(engine.LoadSceneNow(content::kGamePlaySceneName));
    engine.Step(1 / 60.0f);
    if (quietSpawner) test_support::SilenceWaves(engine);
    eng::GameObject* fighter = engine.FindWithTag("Player");
    ASSERT_NE(fighter, nullptr);
    player = fighter->GetComponent<game::PlayerController>();
    ASSERT_NE(player, nullptr);
  }
  void SetUp() override { GM::ResetToInitialValues(); }
  void TearDown() override {
    eng::KeyValueStore::SetDefault(nullptr);
    GM::ResetToInitialValues();
  }

  /// Enemy kind `id` placed `dx` world units beside the fighter, counted among the live ones.
  game::EnemyController& Spawn(int id, float dx) {
    eng::GameObject& o = test_support::PlaceEnemy(engine, id, player->transform().position() + eng::Vec2{dx, 0.5f});
    return *o.GetComponent<game::EnemyController>();
  }

  eng::MemoryStore store;
  eng::Engine engine;
  game::PlayerController* player = nullptr;
};

}  // namespace content_test
