// Blows landing on a crowd in the battle, drawn by the real SDL renderer (dummy video driver) into
// test-output/impacts/ to be looked at: a plain combo step (the struck body frozen and flashing,
// a spark at the contact), the combo's last step (a bigger spark, a ring of the weapon's light)
// and a skill through the crowd. The crowd walks out of step and its bars stack.
#include <gtest/gtest.h>

#include "support/battle_window.h"
#include "support/menu_keys.h"
#include "support/screenshot_run.h"

#include <filesystem>
#include <string>
#include <vector>

#include "content/effects/hit_impacts.h"
#include "content/enemies/register_enemies.h"
#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/sdl_app.h"
#include "engine/store/key_value_store.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "game/enemies/enemy_tables.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;
const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "impacts";

enum class Move { Step, Finisher, Skill };

struct Shot {
  const char* name;
  int weapon;
  Move move;
  int enemy;  // kind of the crowd
};

/// The seconds from the start of `clip` to its first "attack" event, plus a frame and a half.
float ToFirstBlow(const eng::SkeletonAnimation& body, std::string_view clip) {
  const eng::AnimationClip* c = body.skeletonData()->FindClip(clip);
  for (const auto& e : c->events)
    if (e.name == "attack") return e.time + 1.5f / 60;
  return 0;
}

void Take(const Shot& shot) {
  test_support::BattleWindowRun run(5, 7);
  GM::indexVukhi = shot.weapon;
  GM::levelUpgrade[static_cast<std::size_t>(shot.weapon)] = 5;
  eng::Engine& engine = run.engine;
  int landed = 0, heavy = 0;
  eng::AppOptions& options = run.options;
  options.frames = 2;
  options.width = 1280;
  options.height = 720;
  options.beforeFrame = [&](std::uint64_t framesSoFar) {
    if (framesSoFar != 0) return;
    test_support::SilenceWaves(engine);
    engine.RunFor(2.2f);  // the fighter's entrance has played
    eng::GameObject* fighter = engine.FindWithTag("Player");
    auto* player = fighter->GetComponent<game::PlayerController>();
    ASSERT_NE(player, nullptr);
    const eng::Vec2 at = fighter->transform().position();
    for (int i = 0; i < 6; ++i) {
      eng::GameObject& o =
          test_support::PlaceEnemy(engine, shot.enemy, at + eng::Vec2{1.1f + 0.3f * static_cast<float>(i), 0.5f});
      auto* enemy = o.GetComponent<game::EnemyController>();
      enemy->HealthMaxEnemy = enemy->localHealthEnemy = 1e7f;  // they stand and take it
    }
    engine.RunFor(0.6f);
    const int counting = game::BattleFeel::BlowLanded.Subscribe(
        [&](eng::SkeletonAnimation*, eng::Vec2, game::BlowWeight w) {
          ++landed;
          heavy += w != game::BlowWeight::Light;
        },
        nullptr);
    eng::SkeletonAnimation& body = *player->skeletonAnimationHead;
    switch (shot.move) {
      case Move::Step:
        test_support::TapKey(engine, "J");
        engine.RunFor(1 / 60.0f);
        engine.RunFor(ToFirstBlow(body, body.animationName()) - 1 / 60.0f);
        break;
      case Move::Finisher:
        // Tap on through the chain until the fifth step starts, then to its blow.
        for (int f = 0; f < 600 && body.animationName() != "attack5"; ++f) {
          test_support::TapKey(engine, "J");
          engine.RunFor(1 / 60.0f);
        }
        ASSERT_EQ(body.animationName(), "attack5");
        engine.RunFor(ToFirstBlow(body, "attack5") - body.animationTime());
        break;
      case Move::Skill:
        test_support::TapKey(engine, "K");
        engine.RunFor(1 / 60.0f);
        engine.RunFor(ToFirstBlow(body, body.animationName()) - 1 / 60.0f);
        break;
    }
    game::BattleFeel::BlowLanded.Unsubscribe(counting);
  };
  test_support::RunToScreenshot(engine, options, kDir, shot.name);
  EXPECT_GT(landed, 0) << shot.name;
  if (shot.move != Move::Step) EXPECT_GT(heavy, 0) << shot.name;
}

TEST(ImpactScreenshots, ALandedBlowAComboFinisherAndASkillOnACrowd) {
  std::filesystem::create_directories(kDir);
  const Shot shots[] = {
      {"landed_blow_sword", 4, Move::Step, 1},
      {"combo_finisher_axe", 8, Move::Finisher, 3},
      {"combo_finisher_fists", 0, Move::Finisher, 1},
      {"skill_on_crowd_guan_dao", 3, Move::Skill, 5},
      {"skill_on_crowd_staff", 1, Move::Skill, 8},
  };
  for (const Shot& s : shots) Take(s);
}

}  // namespace

namespace {

// Each boss lands in a pillar of its own colour with smoke, a ring and embers.
TEST(ImpactScreenshots, BossesMakeAnEntrance) {
  std::filesystem::create_directories(kDir);
  for (int boss : {1, 6}) {
    test_support::BattleWindowRun run(10, 7);
    eng::Engine& engine = run.engine;
    eng::AppOptions& options = run.options;
    options.frames = 2;
    options.width = 1280;
    options.height = 720;
    options.beforeFrame = [&](std::uint64_t framesSoFar) {
      if (framesSoFar != 0) return;
      test_support::SilenceWaves(engine);
      engine.RunFor(2.2f);
      test_support::PlaceEnemy(engine, game::enemy_tables::BossId(boss), engine.FindWithTag("Player")->transform().position() + eng::Vec2{3.5f, 0.5f});
      engine.RunFor(0.3f);
    };
    test_support::RunToScreenshot(engine, options, kDir, "boss_entrance_" + std::to_string(boss));
  }
}

}  // namespace
