// Damage numbers floating over enemies in the battle, drawn by the real SDL renderer (dummy video
// driver) and written to build/test-output/feel/ to be looked at: plain hits in cream, big blows
// larger in amber, each with its dark outline.
#include <gtest/gtest.h>

#include "support/battle_window.h"
#include "support/screenshot_run.h"

#include <filesystem>
#include <string>

#include "content/enemies/register_enemies.h"
#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/sdl_app.h"
#include "engine/store/key_value_store.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "game/enemies/enemy_controller.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;
// The pictures go to their own subfolder of the test output directory, which the test creates
// before it draws.
const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "feel";

TEST(FeelScreenshot, DamageNumbersFloatOverEnemiesInTheBattle) {
  std::filesystem::create_directories(kDir);
  test_support::BattleWindowRun run(5, 7);
  eng::Engine& engine = run.engine;
  eng::AppOptions& options = run.options;
  options.frames = 2;
  options.beforeFrame = [&engine](std::uint64_t framesSoFar) {
    if (framesSoFar != 0) return;
    test_support::SilenceWaves(engine);
    engine.RunFor(0.5f);
    const eng::Vec2 at = engine.FindWithTag("Player")->transform().position();
    struct Blow {
      int id;
      float dx;
      int damage[3];
    };
    const Blow blows[] = {{3, 2.2f, {12, 15, 0}}, {5, -2.4f, {9, 0, 0}}, {1, 4.4f, {14, 420, 11}}};
    game::EnemyController* enemies[3]{};
    for (int i = 0; i < 3; ++i) {
      eng::GameObject& o = test_support::PlaceEnemy(engine, blows[i].id, at + eng::Vec2{blows[i].dx, 0.5f});
      enemies[i] = o.GetComponent<game::EnemyController>();
    }
    engine.RunFor(0.3f);
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 3; ++i) {
        enemies[i]->HealthMaxEnemy = 1e6f;  // stand and take it, for the picture
        if (blows[i].damage[k] == 0) continue;
        enemies[i]->Hit_Player(blows[i].damage[k], false, 0);
        engine.RunFor(0.07f);
      }
  };
  options.width = 960;
  options.height = 540;
  test_support::RunToScreenshot(engine, options, kDir, "damage_numbers");
}

}  // namespace
