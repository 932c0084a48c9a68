#pragma once
// The battle scene opened in a test window, as the battle pictures share it: a new game past the
// lessons at a stage, an in-memory save and a seeded random stream, the game state reset again
// when the run goes; and the two moves those tests make in it (silencing the waves, placing an
// enemy).

#include <string>

#include "content/enemies/register_enemies.h"
#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/app_options.h"
#include "engine/store/key_value_store.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "game/state/game_manager.h"

namespace test_support {

class BattleWindowRun {
 public:
  /// The game state may be set further (weapon, upgrades, map) before the run starts.
  BattleWindowRun(int stage, unsigned seed) {
    game::GameManager::ResetToInitialValues();
    game::GameManager::Tutorial = 5;
    game::GameManager::stage = stage;
    eng::KeyValueStore::SetDefault(&store_);
    eng::Random::Seed(seed);
    content::RegisterContent(engine);
    options.scene = std::string(content::kGamePlaySceneName);
  }
  ~BattleWindowRun() {
    eng::KeyValueStore::SetDefault(nullptr);
    game::GameManager::ResetToInitialValues();
  }
  BattleWindowRun(const BattleWindowRun&) = delete;
  BattleWindowRun& operator=(const BattleWindowRun&) = delete;

 private:
  eng::MemoryStore store_;  // outlives the engine, which may save into it

 public:
  eng::Engine engine;
  eng::AppOptions options;
};

/// No wave comes: only the enemies the test places.
inline void SilenceWaves(eng::Engine& engine) {
  if (eng::GameObject* o = engine.Find("GamePlayController"))
    if (auto* c = o->GetComponent<game::GamePlayController>(); c && c->_spawn) c->_spawn->CancelInvoke();
}

/// Enemy kind `id` at `at`, counted among the live ones.
inline eng::GameObject& PlaceEnemy(eng::Engine& engine, int id, eng::Vec2 at) {
  eng::GameObject& o = engine.Instantiate(*engine.resources().Load(content::EnemyPath(id)), at);
  game::GameManager::AllEnemy.emplace_back(o);
  return o;
}

}  // namespace test_support
