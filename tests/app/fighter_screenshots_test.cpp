// Each weapon body in the middle of each skill, in the battle scene, drawn by the real SDL
// renderer (dummy video driver) into build/test-output/fighter/ to be looked at.
#include <gtest/gtest.h>

#include "support/screenshot_run.h"

#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/sdl_app.h"
#include "engine/store/key_value_store.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;
const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "fighter";

/// Weapon `weapon` at upgrade `level` in the battle scene, `seconds` into skill `skill` (1 or 2;
/// 0: the first combo step; -1: both buffs picked up).
void Shoot(int weapon, int skill, float seconds, int level, const std::string& name) {
  GM::ResetToInitialValues();
  GM::Tutorial = 5;
  GM::stage = 12;
  GM::indexVukhi = weapon;
  GM::levelUpgrade[static_cast<std::size_t>(weapon)] = level;
  eng::MemoryStore store;
  eng::KeyValueStore::SetDefault(&store);
  eng::Random::Seed(5);
  eng::Engine engine;
  content::RegisterContent(engine);
  eng::AppOptions options;
  options.scene = std::string(content::kGamePlaySceneName);
  options.frames = 3;
  options.beforeFrame = [&](std::uint64_t framesSoFar) {
    if (framesSoFar != 1) return;
    eng::GameObject* fighter = engine.FindWithTag("Player");
    auto* player = fighter ? fighter->GetComponent<game::PlayerController>() : nullptr;
    ASSERT_NE(player, nullptr);
    engine.RunFor(2.2f);  // the appearance effect has gone
    if (skill == 1) player->OnclickSkill1();
    if (skill == 2) player->OnclickSkill2();
    if (skill == 0) player->OnclickAttack();
    if (skill < 0) {  // both buffs picked up: the aura and the status icons
      for (const char* tag : {"Attack", "Defense"}) {
        eng::GameObject& pickup = engine.CreateObject(tag);
        pickup.setTag(tag);
        player->OnTriggerEnter2D(pickup);
      }
    }
    engine.RunFor(seconds - 2 / 60.0f);
  };
  test_support::RunToScreenshot(engine, options, kDir, name);
  eng::KeyValueStore::SetDefault(nullptr);
  GM::ResetToInitialValues();
}

// Seconds into each weapon's skills where its effect shows best (after the first blow).
constexpr float kSkill1At[10] = {0.45f, 0.5f, 0.5f, 0.6f, 0.5f, 0.6f, 0.6f, 0.55f, 0.6f, 0.55f};
constexpr float kSkill2At[10] = {0.55f, 0.58f, 0.6f, 0.75f, 1.0f, 1.3f, 0.75f, 0.8f, 0.75f, 0.9f};

TEST(FighterScreenshots, EveryWeaponMidSkill) {
  std::filesystem::create_directories(kDir);
  for (int w = 0; w < 10; ++w) {
    const std::string base = "weapon" + std::to_string(w);
    Shoot(w, 1, kSkill1At[w], 0, base + "_skill1");
    Shoot(w, 2, kSkill2At[w], 5, base + "_skill2");
  }
  Shoot(4, 0, 0.2f, 3, "weapon4_attack1");
  Shoot(1, -1, 0.6f, 2, "weapon1_buffs");
}

}  // namespace
