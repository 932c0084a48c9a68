// Each ordinary group (plain, blue and orange where it has them) and each boss in the battle scene,
// drawn by the real SDL renderer under the dummy video driver into build/test-output/enemies/.
// The fighter stands still in front of them, so they walk up, face it and attack.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/reference_image.h"

#include "content/enemies/register_enemies.h"
#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/sdl_app.h"
#include "engine/store/key_value_store.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "game/enemies/enemy_tables.h"
#include "game/player/camera_follow.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;

std::string OutputPath(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "enemies";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

constexpr float kFollow = -100;  // the camera follows the fighter

struct Shot {
  std::string name;
  std::vector<int> ids;
  float targetX;        // the stand-in fighter
  std::uint64_t frame;  // frame written
  int map;
  float gap = 2.2f;  // from the stand-in to the first enemy
  float cameraX = kFollow;  // where the battle camera is held, or kFollow
};

void Shoot(const Shot& shot) {
  GM::ResetToInitialValues();
  GM::Tutorial = 5;
  GM::stage = 12;
  GM::map = shot.map;
  eng::MemoryStore store;
  eng::KeyValueStore::SetDefault(&store);
  eng::Random::Seed(5);
  eng::Engine engine;
  content::RegisterContent(engine);
  eng::AppOptions options;
  options.scene = std::string(content::kGamePlaySceneName);
  const std::string path = OutputPath(shot.name + ".png");
  options.screenshotPath = path;
  options.frames = shot.frame;
  options.configPath = OutputPath("no-such-config");
  options.beforeFrame = [&](std::uint64_t frames) {
    if (eng::GameObject* cam = engine.Find("Main Camera"); cam && shot.cameraX != kFollow) {
      if (auto* follow = cam->GetComponent<game::CameraFollow>()) follow->setEnabled(false);
      cam->transform().setPosition({shot.cameraX, 0});
    }
    if (frames != 1) return;
    if (eng::GameObject* o = engine.Find("GamePlayController"))
      if (auto* c = o->GetComponent<game::GamePlayController>(); c && c->_spawn) {
        c->_spawn->CancelInvoke();  // only the enemies placed here
      }
    eng::GameObject* fighter = engine.FindWithTag("Player");
    ASSERT_NE(fighter, nullptr);
    fighter->transform().setPosition({shot.targetX, content::kGroundTop});
    if (auto* player = fighter->GetComponent<game::PlayerController>()) {
      player->HealthMaxPlayer = 1e9f;  // standing for the picture, whatever hits it
      player->hesotangthu = 0;
    }
    float x = shot.targetX + shot.gap;
    for (int id : shot.ids) {
      eng::GameObject& e = engine.Instantiate(*engine.resources().Load(content::EnemyPath(id)), {x, -1.8f});
      GM::AllEnemy.emplace_back(e);
      x += game::enemy_tables::Kind(id).isBoss() ? 3.5f : 2.1f;
    }
  };
  std::filesystem::remove(path);
  EXPECT_EQ(eng::SdlApp(engine, options).Run(), 0);
  test_support::ExpectMatchesReference(path, "enemies", shot.name);
  eng::KeyValueStore::SetDefault(nullptr);
  GM::ResetToInitialValues();
}

/// The kinds of group `group`, by id.
std::vector<int> KindsOf(char group) {
  std::vector<int> ids;
  for (int id = 0; id < game::enemy_tables::kKinds; ++id)
    if (game::enemy_tables::Kind(id).group == group) ids.push_back(id);
  return ids;
}

TEST(EnemyScreenshots, EveryGroup) {
  struct GroupShot {
    char group;
    float targetX;
    std::uint64_t frame;
    int map;
  };
  constexpr GroupShot kShots[] = {{'A', -2, 80, 1}, {'B', -2, 80, 2}, {'C', -2, 80, 3},  {'D', -2, 80, 4}, {'E', -2, 90, 5},
                                  {'F', -6, 120, 1}, {'G', -2, 80, 2}, {'H', -2, 80, 3}, {'I', -2, 90, 4}};
  for (const GroupShot& g : kShots) {
    const Shot s{std::string("group_") + g.group, KindsOf(g.group), g.targetX, g.frame, g.map};
    SCOPED_TRACE(s.name);
    ASSERT_FALSE(s.ids.empty());
    Shoot(s);
  }
}

TEST(EnemyScreenshots, EveryBoss) {
  for (int boss = 1; game::enemy_tables::BossId(boss) >= 0; ++boss) {
    SCOPED_TRACE(boss);
    // Boss 3 stands still: the fighter 8 units off, in its bomb band; the others walk up and strike.
    Shoot({"boss_" + std::to_string(boss), {game::enemy_tables::BossId(boss)}, boss == 3 ? -6.0f : -3.0f,
           boss == 3 ? 100u : boss == 4 ? 200u : 110u, 1, boss == 3 ? 8.0f : 2.2f});
  }
  // Boss 3's laser: 14 units off, fired at 0.9 s of its "attack" clip.
  Shoot({"boss_3_laser", {game::enemy_tables::BossId(3)}, -1, 62, 1, 14, 6});
}

}  // namespace
