// The pickup, companion and ornament templates: tags and parts, rig sizes and clips, the coin's
// hop onto the ground, and the dog template collecting a coin template in a small battle ground.
#include "content/pickups/register_pickups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/backgrounds/register_backgrounds.h"
#include "content/game_content.h"
#include "content/pickups/sorting_layer_names.h"
#include "content/scenes/gameplay_scene.h"
#include "content/sorting_layers.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/painter.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/recording_canvas.h"
#include "game/pickups/destroy_item_controller.h"
#include "game/pickups/dog_get_coin_controller.h"
#include "game/pickups/frog_controller.h"
#include "game/pickups/rotate.h"
#include "game/pickups/gold_controller.h"
#include "game/pickups/tinker_controller.h"
#include "game/state/game_manager.h"

namespace {

using eng::PhysicsLayers;
using eng::Vec2;
using game::GameManager;

// Builds pickup, companion and ornament templates in an engine without a window and steps it at a
// fixed rate, checking tags, drawn sizes, motion and the coins credited. The fixture resets the
// static game state and seeds the random stream before registering the templates, and tests
// needing physics add the ground before spawning. Rig sizes come from vertices recorded by a
// canvas, not from declared dimensions. The last two tests register content in engines of their
// own and look at the pickups inside backgrounds and the battle scene.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGroundTop = -2.3f;

class PickupTemplatesTest : public ::testing::Test {
 protected:
  eng::Engine engine;

  void SetUp() override {
    GameManager::ResetToInitialValues();
    // A fixed seed repeats the same random draws on each run, which keeps the position ranges
    // checked below stable.
    eng::Random::Seed(11);
    content::RegisterPickups(engine);
  }
  void TearDown() override { GameManager::ResetToInitialValues(); }

  // The path must already be registered: gtest's fatal ASSERT needs a void function, so a failed
  // load is reported here but does not stop the call.
  eng::GameObject& Spawn(std::string_view path, Vec2 at = {}) {
    const eng::Template* t = engine.resources().Load(path);
    EXPECT_NE(t, nullptr) << path;
    return engine.Instantiate(*t, at);
  }

  /// The battle ground: a platform whose top is at -2.3, and "Effect" touching only the ground.
  void MakeGround() {
    // Collision rules are set before any coin exists, so a coin is under them from its first step.
    content::SetPickupCollisions(engine);
    auto& g = engine.CreateObject("Ground");
    g.setTag("Platform");
    g.setLayer(PhysicsLayers::kGround);
    // The box is 1 unit high and placed by its centre, so the centre sits half a unit below the
    // surface: -2.3 - 0.5 = -2.8. With a width of 40 it spans x from -15 to 25.
    g.transform().setPosition({5, kGroundTop - 0.5f});
    g.AddComponent<eng::BoxCollider2D>(Vec2{40, 1});
  }

  /// Height and width of what the rig paints with some opacity (the soft glow left out), units.
  static Vec2 DrawnSize(eng::SkeletonAnimation& rig) {
    eng::RecordingCanvas canvas({1000, 1000});
    {
      // One unit becomes 100 pixels and y is flipped, because canvas y grows downwards. The loop
      // below undoes both with -y / 100.
      eng::Painter painter(canvas, eng::Affine::Scaling({100, -100}));
      rig.Draw(painter);
      painter.Flush();
    }
    // The bounds start inside out, so the first accepted vertex sets them. If no vertex is opaque
    // enough, the size comes out hugely negative and the size checks fail.
    float lo = 1e9f, hi = -1e9f, left = 1e9f, right = -1e9f;
    for (const eng::Vertex& v : canvas.vertices()) {
      if (v.color.a < 0.5f) continue;
      lo = std::min(lo, -v.position.y / 100);
      hi = std::max(hi, -v.position.y / 100);
      left = std::min(left, v.position.x / 100);
      right = std::max(right, v.position.x / 100);
    }
    return {right - left, hi - lo};
  }
};

TEST_F(PickupTemplatesTest, TheDropsCarryTheirTagsTriggersAndBehaviour) {
  auto& coin = Spawn(content::kCoinPath);
  EXPECT_EQ(coin.tag(), "Coin");
  EXPECT_EQ(coin.layer(), PhysicsLayers::kItem);
  ASSERT_NE(coin.GetComponent<eng::Collider2D>(), nullptr);
  EXPECT_TRUE(coin.GetComponent<eng::Collider2D>()->isTrigger());
  auto* gold = coin.GetComponent<game::GoldController>();
  ASSERT_NE(gold, nullptr);
  EXPECT_TRUE(gold->sprite);
  EXPECT_TRUE(gold->body);

  for (auto [path, tag] : {std::pair{content::kAttackItemPath, "Attack"}, std::pair{content::kDefenseItemPath, "Defense"}}) {
    auto& item = Spawn(path);
    EXPECT_EQ(item.tag(), tag);
    EXPECT_TRUE(item.GetComponent<eng::Collider2D>()->isTrigger());
    EXPECT_NE(item.GetComponent<game::DestroyItemController>(), nullptr);
  }
}

TEST_F(PickupTemplatesTest, ACoinHopsOutOfTheEnemyAndComesToRestOnTheGround) {
  MakeGround();
  auto& coin = Spawn(content::kCoinPath, {3, -1.3f});  // an enemy's position + (0, 0.5)
  // Starts at the spawn height, so a coin that only falls gives a hop of 0 and fails the lower
  // bound.
  float top = coin.transform().position().y;
  // 150 frames at 1/60 s are 2.5 s, the time allowed for the hop, the fall and coming to rest.
  for (int i = 0; i < 150; ++i) {
    engine.Step(kFrame);
    top = std::max(top, coin.transform().position().y);
  }
  EXPECT_GT(top - -1.3f, 0.3f);  // a visible hop
  EXPECT_LT(top - -1.3f, 1.5f);
  // The coin's position is above its lowest point, so resting on a ground at -2.3 puts it near
  // -2.17.
  EXPECT_NEAR(coin.transform().position().y, kGroundTop + 0.13f, 0.05f);  // lying on its feet
  EXPECT_NEAR(coin.transform().position().x, 3, 2.0f);
}

TEST_F(PickupTemplatesTest, TheDogIsAboutSixTenthsOfAUnitWithItsThreeGaits) {
  auto& dog = Spawn(content::kDogPath);
  EXPECT_EQ(dog.name(), "DOG");
  auto* rig = dog.GetComponent<eng::SkeletonAnimation>();
  ASSERT_NE(rig, nullptr);
  ASSERT_TRUE(rig->hasSkeleton());
  // SetAnimation reports whether the clip was accepted. The loop leaves "run" playing, which is
  // why "walk" is set again before the size is measured.
  for (const char* clip : {"walk", "walk2", "run"}) EXPECT_TRUE(rig->SetAnimation(0, clip, true)) << clip;
  rig->SetAnimation(0, "walk", true);
  // One step poses the skeleton on the walk clip; DrawnSize measures whatever pose the rig is in.
  engine.Step(kFrame);
  const Vec2 size = DrawnSize(*rig);
  EXPECT_NEAR(size.y, 0.6f, 0.08f);
  EXPECT_GT(size.x, size.y);  // a dog is longer than tall
  EXPECT_EQ(rig->sortingLayer, content::sorting::kCompanions);
}

TEST_F(PickupTemplatesTest, TheFairyIsAboutAThirdOfAUnitGlowsAndBobs) {
  auto& fairy = Spawn(content::kTinkerPath, {0, 0});
  ASSERT_NE(fairy.GetComponent<game::TinkerController>(), nullptr);
  auto* rig = fairy.GetComponentInChildren<eng::SkeletonAnimation>();
  ASSERT_NE(rig, nullptr);
  ASSERT_TRUE(rig->hasSkeleton());
  engine.Step(kFrame);
  EXPECT_EQ(rig->animationName(), "fly");
  EXPECT_NEAR(DrawnSize(*rig).y, 0.35f, 0.06f);

  // The lowest and highest points over 120 frames, 2 s, give the full travel of the bob. The 0.12
  // below is therefore from bottom to top, not the swing to either side of the middle.
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 120; ++i) {
    engine.Step(kFrame);
    const float y = rig->transform().position().y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  EXPECT_NEAR(hi - lo, 0.12f, 0.01f);  // the bob
  EXPECT_NEAR(fairy.transform().position().y, 0, 1e-6f);  // the root stays for the controller
}

TEST_F(PickupTemplatesTest, TheOrnamentsLoadAndTheCairnBurstScattersThenGoes) {
  auto& frog = Spawn(content::kFrogPath, {-6, kGroundTop});
  ASSERT_TRUE(frog.GetComponent<eng::SkeletonAnimation>()->hasSkeleton());
  Spawn(content::kCrystalPath, {4, -1});
  // Held by handle because the burst destroys itself during the test; the handle then reads as
  // false, where a reference would dangle.
  eng::Handle<eng::GameObject> cairn = Spawn(content::kCairnBurstPath, {2, kGroundTop});
  auto* rig = cairn->GetComponent<eng::SkeletonAnimation>();
  ASSERT_TRUE(rig->hasSkeleton());
  // Copied before time runs, as the start height the falling piece is compared with.
  const Vec2 before = rig->skeleton().boneLocalPosition(1);
  engine.RunFor(0.5f);
  EXPECT_EQ(rig->sortingLayer, content::sorting::kEffects);  // SortLayerInGame by name
  EXPECT_LT(rig->skeleton().boneLocalPosition(1).y, before.y - 0.5f);  // falling apart
  EXPECT_GT(frog.transform().position().x, -6);
  // Together with the half second above this makes 1.5 s, by which the burst must have removed
  // itself.
  engine.RunFor(1.0f);
  EXPECT_FALSE(cairn);
}

TEST_F(PickupTemplatesTest, EveryLayerNameOfTheBattleIsKnownBySortLayerInGame) {
  // LayerByName returns whether the name is known and writes the number through this argument.
  int layer = 0;
  ASSERT_TRUE(content::sorting::LayerByName("Pickups", layer));
  EXPECT_EQ(layer, content::sorting::kPickups);
  ASSERT_TRUE(content::sorting::LayerByName("DamageNumbers", layer));
  EXPECT_EQ(layer, content::sorting::kDamageNumbers);
  // The lookup is case sensitive, so a lower-case spelling is an unknown name.
  EXPECT_FALSE(content::sorting::LayerByName("pickups", layer));
}

TEST_F(PickupTemplatesTest, TheDogTemplateFetchesACoinTemplateAndItIsCreditedWithTheStagesValue) {
  MakeGround();
  // The stage is set before the dog and coin are spawned. At stage 45 one coin adds 50, while the
  // battle test at the end runs stage 25 and expects 25.
  GameManager::stage = 45;
  auto& counter = engine.CreateObject("TotalGold");
  // The collected coin needs a counter to go to, and there is no HUD here, so a bare object
  // carries the tag.
  counter.setTag("TotalGold");
  counter.transform().setPosition({10, 4});
  auto& fighter = engine.CreateObject("Player");
  fighter.transform().setPosition({0, kGroundTop});
  auto& dog = Spawn(content::kDogPath, {0.5f, kGroundTop + 0.05f});
  auto* controller = dog.GetComponent<game::DogGetCoinController>();
  // There is no scene here to wire the dog, so its fighter is assigned by hand before the first
  // step.
  controller->Player = fighter;
  auto* rig = dog.GetComponent<eng::SkeletonAnimation>();

  engine.RunFor(0.5f);
  EXPECT_EQ(rig->animationName(), "walk");  // pacing near the fighter
  eng::Handle<eng::GameObject> coin = Spawn(content::kCoinPath, {6, -1.3f});
  // Read while the coin is still uncollected, so the later difference is this coin's value alone.
  const int coins = GameManager::TotalCoin;
  engine.RunFor(0.3f);
  EXPECT_EQ(rig->animationName(), "run");
  // Covers the dog's run from near x = 0 to the coin near x = 6, and the time until the coin is
  // credited and destroyed.
  engine.RunFor(4);
  EXPECT_FALSE(coin);
  EXPECT_EQ(GameManager::TotalCoin, coins + 50);
  EXPECT_EQ(GameManager::TotalgoldStage, 50);

  engine.RunFor(5);  // back with the fighter, on the ground
  EXPECT_LE(std::fabs(dog.transform().position().x), 1.05f);
  EXPECT_NEAR(dog.transform().position().y, kGroundTop, 0.05f);
  EXPECT_EQ(rig->animationName(), "walk");
}

TEST(PickupsInTheBattle, TheForestHasItsFrogAndTheTempleItsTurningCrystal) {
  eng::Engine engine;
  content::RegisterBackgrounds(engine);
  // Both registrations concern the same "BG/" templates, and the pickups come after the
  // backgrounds. The checks on BG/0 want the frog and the background's own "Far" child together.
  content::RegisterPickups(engine);
  auto& forest = engine.Instantiate(*engine.resources().Load("BG/0"));
  auto* frog = forest.GetComponentInChildren<game::FrogController>();
  ASSERT_NE(frog, nullptr);
  EXPECT_NEAR(frog->transform().position().y, kGroundTop, 1e-4f);
  EXPECT_NE(forest.FindChild("Far"), nullptr);  // the background's own layers are still there
  auto& temple = engine.Instantiate(*engine.resources().Load("BG/4"));
  EXPECT_NE(temple.GetComponentInChildren<game::Rotate>(), nullptr);
  // The desert is the counterexample: a frog added to all backgrounds alike would be caught here.
  auto& desert = engine.Instantiate(*engine.resources().Load("BG/1"));
  EXPECT_EQ(desert.GetComponentInChildren<game::FrogController>(), nullptr);
}

TEST(PickupsInTheBattle, TheGamePlaySceneCarriesTheDogAndTheFairyAndAnEnemysCoinIsCollected) {
  GameManager::ResetToInitialValues();
  // The state is set before the scene loads, since the scene shows the dog according to ownership
  // and its controller takes a coin value from the stage.
  GameManager::Dog = 1;
  GameManager::Tutorial = 5;
  GameManager::stage = 25;
  // The enemy kinds may not all be registered in this build; their misses are not this test's.
  eng::log::Capture quiet([](eng::log::Level, std::string_view) {});
  // Declared after the log capture, so it is destroyed first and its teardown messages are still
  // swallowed.
  eng::Engine engine;
  content::RegisterContent(engine);
  ASSERT_TRUE(engine.LoadSceneNow(content::kGamePlaySceneName));
  engine.RunFor(0.5f);

  eng::GameObject* dog = engine.Find("DOG");
  ASSERT_NE(dog, nullptr);  // shown: the dog is owned
  auto* controller = dog->GetComponent<game::DogGetCoinController>();
  ASSERT_NE(controller, nullptr);
  eng::GameObject* player = engine.FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(controller->Player == player);
  EXPECT_EQ(controller->increaseCoin, 25);
  eng::GameObject* fairy = engine.Find("Tinker");
  ASSERT_NE(fairy, nullptr);
  EXPECT_TRUE(fairy->GetComponent<game::TinkerController>()->Player == player);

  // A coin as an enemy drops it, a little way off: the dog fetches it to the HUD's counter.
  const int coins = GameManager::TotalCoin;
  const int stageCoins = GameManager::TotalgoldStage;
  // Dropped 4 units to the fighter's right at the height the coin test uses for an enemy's drop,
  // and held by handle so its removal can be seen.
  eng::Handle<eng::GameObject> coin =
      engine.Instantiate(*engine.resources().Load(content::kCoinPath), {player->transform().position().x + 4, -1.3f});
  engine.RunFor(5);
  EXPECT_FALSE(coin);
  // Both totals are compared exactly, so any other coin credited in these 5 s would fail the test.
  EXPECT_EQ(GameManager::TotalCoin, coins + 25);
  EXPECT_EQ(GameManager::TotalgoldStage, stageCoins + 25);
  // A plain TEST has no TearDown, so the static game state is put back by hand for the tests that
  // follow.
  GameManager::ResetToInitialValues();
}

}  // namespace
