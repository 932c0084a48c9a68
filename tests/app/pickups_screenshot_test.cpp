// The coin, the buffs, the dog, the fairy and the ornaments on the forest background, drawn by
// the real SDL renderer (dummy video driver) and written to build/test-output/pickups/ to be
// looked at: the battle view, and a close view at four times the size.
#include <gtest/gtest.h>

#include "support/screenshot_run.h"

#include <filesystem>
#include <string>

#include "content/art/register_sprites.h"
#include "content/backgrounds/register_backgrounds.h"
#include "content/game_content.h"
#include "content/pickups/register_pickups.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/sdl_app.h"
#include "engine/ui/sprite_atlas.h"
#include "game/pickups/dog_get_coin_controller.h"
#include "game/pickups/gold_controller.h"
#include "game/pickups/tinker_controller.h"
#include "game/state/game_manager.h"

namespace {

const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "pickups";
constexpr float kGroundTop = -2.3f;

void Shoot(float viewHeight, eng::Vec2 cameraAt, double seconds, const std::string& name, bool lure = false) {
  game::GameManager::ResetToInitialValues();
  eng::Random::Seed(5);
  eng::Engine engine;
  content::RegisterSprites(eng::SpriteAtlas::Get(engine));
  content::RegisterBackgrounds(engine);
  content::RegisterPickups(engine);
  engine.scenes().Register("PickupShot", [=](eng::Engine& e) {
    // A coin lying within the dog's reach, to see it run.
    if (lure) e.Instantiate(*e.resources().Load(std::string(content::kCoinPath)), {11.5f, -1.6f});
    content::SetPickupCollisions(e);
    auto& camera = e.CreateObject("Main Camera");
    camera.AddComponent<eng::Camera>().viewHeight = viewHeight;
    camera.transform().setPosition(cameraAt);
    auto& pointBg = e.CreateObject("pointBg");
    e.Instantiate(*e.resources().Load("BG/0"), {}, 0, &pointBg);
    auto& ground = e.CreateObject("Ground");
    ground.setTag("Platform");
    ground.setLayer(eng::PhysicsLayers::kGround);
    ground.transform().setPosition({5, kGroundTop - 0.5f});
    ground.AddComponent<eng::BoxCollider2D>(eng::Vec2{40, 1});

    // The fighter's stand-in for scale, standing still so the companions pace round it.
    auto& fighter = e.CreateObject("Player");
    fighter.transform().setPosition({4, kGroundTop});
    auto& rig = fighter.AddComponent<eng::SkeletonAnimation>("skeletons/test_rig.json");
    rig.startingAnimation = "idle";

    auto& dog = e.Instantiate(*e.resources().Load(std::string(content::kDogPath)), {2.6f, kGroundTop + 0.02f});
    dog.GetComponent<game::DogGetCoinController>()->Player = fighter;
    auto& fairy = e.Instantiate(*e.resources().Load(std::string(content::kTinkerPath)), {5.5f, -0.9f});
    fairy.GetComponent<game::TinkerController>()->Player = fighter;

    // Coins just dropped by an enemy, out of the dog's reach so they lie still for the picture.
    for (int i = 0; i < 4; ++i)
      e.Instantiate(*e.resources().Load(std::string(content::kCoinPath)), {15.0f + 0.45f * i, -1.6f});
    e.Instantiate(*e.resources().Load(std::string(content::kAttackItemPath)), {6.6f, kGroundTop + 0.2f});
    e.Instantiate(*e.resources().Load(std::string(content::kDefenseItemPath)), {7.6f, kGroundTop + 0.2f});
    e.Instantiate(*e.resources().Load(std::string(content::kCrystalPath)), {9.5f, -1.4f});
  });
  eng::AppOptions options;
  options.scene = "PickupShot";
  options.frames = 2;
  options.beforeFrame = [&engine, seconds](std::uint64_t framesSoFar) {
    if (framesSoFar == 0) engine.RunFor(static_cast<float>(seconds));
  };
  options.width = 960;
  options.height = 540;
  test_support::RunToScreenshot(engine, options, kDir, name);
}

TEST(PickupScreenshots, CoinsBuffsDogFairyAndOrnamentsOnTheBattleGround) {
  std::filesystem::create_directories(kDir);
  Shoot(10, {7, 0}, 1.5, "battle_view");
  Shoot(2.5f, {5.3f, -1.5f}, 1.6, "companions_close");
  Shoot(2.5f, {9.0f, -1.6f}, 1.55, "drops_close");
  Shoot(1.2f, {5.45f, -0.9f}, 0.2, "fairy_close");
  Shoot(1.0f, {-7.5f, -2.0f}, 0.35, "frog_close");
  Shoot(2.0f, {5.2f, -1.7f}, 1.3, "dog_running", true);  // the forest's frog, mid-hop
  Shoot(2.5f, {15.7f, -1.7f}, 5.1, "coins_blinking");  // 5.1 s: the first blink dims them
  game::GameManager::ResetToInitialValues();
}

}  // namespace

namespace {

// The real battle scene with the dog owned: coins lying, one of them flying to the HUD counter.
TEST(PickupScreenshots, TheDogAndTheFairyInTheBattleWithACoinOnItsWayToTheCounter) {
  std::filesystem::create_directories(kDir);
  game::GameManager::ResetToInitialValues();
  game::GameManager::Tutorial = 5;
  game::GameManager::Dog = 1;
  game::GameManager::stage = 12;
  eng::log::Capture quiet([](eng::log::Level, std::string_view) {});  // enemy kinds this build may lack
  eng::Random::Seed(3);
  eng::Engine engine;
  content::RegisterContent(engine);
  eng::AppOptions options;
  options.scene = std::string(content::kGamePlaySceneName);
  options.frames = 3;
  options.beforeFrame = [&engine](std::uint64_t framesSoFar) {
    if (framesSoFar != 1) return;
    const eng::Template& coin = *engine.resources().Load(std::string(content::kCoinPath));
    for (float x : {13.0f, 13.4f, 14.1f}) engine.Instantiate(coin, {x, -1.6f});
    engine.Instantiate(*engine.resources().Load(std::string(content::kAttackItemPath)), {5, kGroundTop + 0.2f});
    engine.RunFor(2.0f);
    eng::GameObject& flying = engine.Instantiate(coin, {2.5f, -1.0f});
    engine.RunFor(0.1f);
    auto* gold = flying.GetComponent<game::GoldController>();
    gold->_value = 15;
    gold->isMagnet = true;
    engine.RunFor(0.15f);
  };
  options.width = 960;
  options.height = 540;
  test_support::RunToScreenshot(engine, options, kDir, "battle_scene");
  game::GameManager::ResetToInitialValues();
}

}  // namespace
