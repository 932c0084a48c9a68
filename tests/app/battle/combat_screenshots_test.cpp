// Combat as the player sees it, drawn by the real SDL renderer (dummy video driver) into
// build/test-output/combat/ to be looked at: the sword's rain landing on an enemy, boss 3's laser
// from beyond the view with its marker, boss 4 sunk, the shadow clone beside the fighter and a
// crowd's damage numbers.
#include <gtest/gtest.h>

#include "support/battle_window.h"
#include "support/menu_keys.h"
#include "support/screenshot_run.h"

#include <filesystem>
#include <functional>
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
#include "game/enemies/enemy_tables.h"
#include "game/enemies/laze_line.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;
const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "combat";

struct Scene {
  eng::Engine& engine;
  game::PlayerController& player;
  /// Enemy kind `id` `dx` beside the fighter, standing still and harmless.
  game::EnemyController& Enemy(int id, float dx, float health = 1e9f) {
    eng::GameObject& o = test_support::PlaceEnemy(engine, id, player.transform().position() + eng::Vec2{dx, 0.5f});
    auto& e = *o.GetComponent<game::EnemyController>();
    e.speed = 0;
    e.damageEnemy = 0;
    e.HealthMaxEnemy = e.localHealthEnemy = health;
    return e;
  }
};

/// The battle with weapon `weapon` (upgrade `level`); `play` sets the moment up (it may run the
/// engine) and the frame after it is written as `name`.png.
void Shoot(int weapon, int level, const std::string& name, const std::function<void(Scene&)>& play) {
  test_support::BattleWindowRun run(30, 5);
  GM::indexVukhi = weapon;
  GM::levelUpgrade[static_cast<std::size_t>(weapon)] = level;
  eng::Engine& engine = run.engine;
  eng::AppOptions& options = run.options;
  options.frames = 3;
  options.beforeFrame = [&](std::uint64_t framesSoFar) {
    if (framesSoFar != 1) return;
    test_support::SilenceWaves(engine);
    auto* player = engine.FindWithTag("Player")->GetComponent<game::PlayerController>();
    ASSERT_NE(player, nullptr);
    player->HealthMaxPlayer = player->healthLocal = 1e12f;
    engine.RunFor(2.2f);  // the appearance effect has gone
    Scene scene{engine, *player};
    play(scene);
  };
  test_support::RunToScreenshot(engine, options, kDir, name);
}

/// Steps until `done` holds (at most `seconds`).
void RunUntil(eng::Engine& engine, float seconds, const std::function<bool()>& done) {
  for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) engine.Step(1 / 60.0f);
}

TEST(CombatScreenshots, WhatTheFaultsShowed) {
  std::filesystem::create_directories(kDir);
  Shoot(4, 3, "rain_of_blades", [](Scene& s) {
    s.Enemy(3, 2.0f);
    s.Enemy(3, 4.5f);
    test_support::TapKey(s.engine, "L");
    s.engine.RunFor(1.2f);
  });
  Shoot(0, 0, "boss3_laser", [](Scene& s) {
    game::EnemyController& boss = s.Enemy(game::enemy_tables::BossId(3), 16.0f);
    boss.damageEnemy = 1000;
    RunUntil(s.engine, 15, [&] { return boss.isLaze; });
    s.engine.RunFor(0.2f);
  });
  Shoot(0, 0, "boss4_sunk", [](Scene& s) {
    game::EnemyController& boss = s.Enemy(game::enemy_tables::BossId(4), 0.2f);
    RunUntil(s.engine, 40, [&] { return boss.isMet; });
    s.engine.RunFor(0.5f);
  });
  Shoot(9, 2, "clone_beside_fighter", [](Scene& s) {
    test_support::TapKey(s.engine, "L");
    s.engine.RunFor(1.5f);
    test_support::TapKey(s.engine, "J");
    s.engine.RunFor(0.15f);
  });
  Shoot(3, 5, "crowd_damage_numbers", [](Scene& s) {
    for (int k = 0; k < 6; ++k) s.Enemy(3, 1.5f + 0.35f * static_cast<float>(k));
    s.engine.RunFor(0.3f);
    test_support::TapKey(s.engine, "L");
    s.engine.RunFor(0.75f);
  });
}

}  // namespace
