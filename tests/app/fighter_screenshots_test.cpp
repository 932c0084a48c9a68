// Each weapon body in the middle of each skill, on the forest background, drawn by the real SDL
// renderer (dummy video driver) into build/test-output/fighter/ to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "content/player/fighter_templates.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/sdl_app.h"
#include "game/player/player_controller.h"
#include "game/player/scene_ports.h"
#include "game/state/game_manager.h"

namespace {

const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "fighter";

/// Weapon `weapon` at upgrade `level`, `seconds` into skill `skill` (1 or 2; 0: a combo step).
void Shoot(int weapon, int skill, float seconds, int level, float viewHeight, const std::string& name) {
  game::GameManager::ResetToInitialValues();
  game::GameManager::Tutorial = 1;
  game::GameManager::indexVukhi = weapon;
  game::GameManager::levelUpgrade[static_cast<std::size_t>(weapon)] = level;
  eng::Engine engine;
  content::RegisterContent(engine);
  game::PlayerController* player = nullptr;
  engine.scenes().Register("FighterShot", [&](eng::Engine& e) {
    auto& camera = e.CreateObject("Main Camera");
    camera.AddComponent<eng::Camera>().viewHeight = viewHeight;
    camera.transform().setPosition({6, viewHeight < 10 ? -0.6f : 0});
    auto& pointBg = e.CreateObject("pointBg");
    e.Instantiate(*e.resources().Load("BG/0"), {}, 0, &pointBg);
    auto& fighter = e.CreateObject("Player");
    fighter.setTag("Player");
    fighter.transform().setPosition({5, -2.3f});
    fighter.AddComponent<eng::Rigidbody2D>().setGravityScale(0);
    player = &fighter.AddComponent<game::PlayerController>();
    auto& r = e.resources();
    auto load = [&r](const char* n) { return r.Load(std::string("Fighter/") + n); };
    player->Effskill2Cloud = load("Effskill2Cloud");
    player->Effskill1Cloud = load("Effskill1Cloud");
    player->Bullet1Cross = load("Bullet1Cross");
    player->Bullet2Cross = load("Bullet2Cross");
    player->Effskill22Cross = load("Effskill22Cross");
    player->Effskill1Cross = load("Effskill1Cross");
    player->Effskill2Cross = load("Effskill2Cross");
    player->Effskill2Katana = load("Effskill2Katana");
    player->Effskill2Claw = load("Effskill2Claw");
    player->Effskill2Pike = load("Effskill2Pike");
    player->Effatk5Zed = load("Effatk5Zed");
    player->Effskill1Zed = load("Effskill1Zed");
    eng::GameObject& clone = content::BuildShadowClone(e);
    player->PlayerPhanThan = clone;
  });
  eng::AppOptions options;
  options.scene = "FighterShot";
  options.frames = 2;
  options.beforeFrame = [&](std::uint64_t framesSoFar) {
    if (framesSoFar != 0) return;
    engine.RunFor(0.3f);
    if (skill == 1) player->OnclickSkill1();
    if (skill == 2) player->OnclickSkill2();
    if (skill == 0) player->OnclickAttack();
    engine.RunFor(seconds);
  };
  options.screenshotPath = (kDir / (name + ".png")).string();
  options.configPath = (kDir / "no-config").string();
  options.width = 960;
  options.height = 540;
  std::filesystem::remove(options.screenshotPath);
  ASSERT_EQ(eng::SdlApp(engine, options).Run(), 0) << name;
  EXPECT_GT(std::filesystem::file_size(options.screenshotPath), 10000u) << name;
}

// Seconds into each weapon's skills where its effect shows best (after the first blow).
constexpr float kSkill1At[10] = {0.45f, 0.5f, 0.5f, 0.6f, 0.5f, 0.6f, 0.6f, 0.55f, 0.6f, 0.55f};
constexpr float kSkill2At[10] = {0.55f, 0.58f, 0.6f, 0.75f, 1.0f, 1.3f, 0.75f, 0.8f, 0.75f, 0.9f};

TEST(FighterScreenshots, EveryWeaponMidSkill) {
  std::filesystem::create_directories(kDir);
  for (int w = 0; w < 10; ++w) {
    const std::string base = "weapon" + std::to_string(w);
    Shoot(w, 1, kSkill1At[w], 0, 6, base + "_skill1");
    Shoot(w, 2, kSkill2At[w], 5, 6, base + "_skill2");
  }
  Shoot(4, 0, 0.2f, 3, 10, "weapon4_attack_battle_view");
}

}  // namespace
