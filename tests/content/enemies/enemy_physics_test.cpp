// The enemy resources on the real Box2D world: a launched enemy rises, bounces once on the ground
// and gets up; a wall pushes it back; a killed one flings or bursts and fades away; an arrow flies
// and strikes; a bomb thrown by boss 3 lands and blows up.
#include <gtest/gtest.h>

#include "content/enemies/register_enemies.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/explosion_ragdoll.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/ragdoll.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/fighter_link.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;
constexpr float kFrame = 1.0f / 60.0f;

// Takes the fighter's place as the receiver of blows. It only notes each blow's damage in order,
// so no health runs out and a test can read the exact numbers.
class Fighter final : public game::FighterLink {
 public:
  void Hit_Enemy(eng::GameObject&, int damage) override { hits.push_back(damage); }
  void SetBanra(eng::GameObject&, bool) override {}
  std::vector<int> hits;
};

class EnemyOnGround : public ::testing::Test {
 protected:
  // The order matters: the reset comes first so that map 3 survives it, and the seed makes random
  // choices repeat from run to run. The link points at a member of this fixture, so the destructor
  // has to withdraw it.
  EnemyOnGround() {
    GM::ResetToInitialValues();
    GM::map = 3;
    eng::Random::Seed(9);
    game::FighterLink::SetCurrent(&fighterLink);
    content::RegisterEnemies(engine);
    eng::GameObject& ground = engine.CreateObject("ground");
    ground.setTag("Platform");
    ground.setLayer(eng::PhysicsLayers::kGround);
    // The box is 1 unit tall and centred on its object, so its centre goes half a unit below the
    // surface, which puts the top at y = -2.3.
    ground.transform().setPosition({6, -2.3f - 0.5f});
    ground.AddComponent<eng::BoxCollider2D>(eng::Vec2{60, 1});
    wall = &engine.CreateObject("wall");
    wall->setTag("TheEnd");
    wall->setLayer(eng::PhysicsLayers::kGround);
    wall->transform().setPosition({18.8f, 0});
    wall->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.4f, 12});
    fighter = &engine.CreateObject("fighter");
    fighter->setTag("Player");
    fighter->setLayer(eng::PhysicsLayers::kPlayer);
    fighter->transform().setPosition({0, -2.3f});
    // The box is raised by half its height, so the object's position is at the feet and the body
    // spans y from -2.3 to -0.6. As a trigger it reports contact without blocking enemies or
    // arrows.
    fighter->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.5f, 1.7f}, eng::Vec2{0, 0.85f}).setTrigger(true);
  }
  ~EnemyOnGround() override {
    // Members are destroyed in reverse order, so fighterLink goes before the engine and its
    // enemies. Clearing the global pointer first keeps it from outliving its target.
    game::FighterLink::SetCurrent(nullptr);
    GM::ResetToInitialValues();
  }
  // Puts the enemy half a unit above the ground, so it still has to fall, and lists it in AllEnemy
  // by hand because no spawner runs here. The single frame lets it start before the test touches
  // it.
  game::EnemyController& Spawn(int id, float x) {
    eng::GameObject& o = engine.Instantiate(*engine.resources().Load(content::EnemyPath(id)), {x, -1.8f});
    GM::AllEnemy.emplace_back(o);
    engine.Step(kFrame);
    return *o.GetComponent<game::EnemyController>();
  }
  void Run(float seconds) { engine.RunFor(seconds, kFrame); }

  eng::Engine engine;
  Fighter fighterLink;
  eng::GameObject* fighter = nullptr;
  eng::GameObject* wall = nullptr;
};

TEST_F(EnemyOnGround, LaunchBounceAndGetUp) {
  auto& e = Spawn(0, 6);
  Run(0.5f);  // landed
  const float groundY = e.transform().position().y;
  EXPECT_NEAR(groundY, -2.3f, 0.05f);
  e.Hit_Player(1, true, 0);
  float top = groundY;
  bool gotUp = false;
  // Waits up to 4 seconds (240 frames) for isNga to clear, noting the highest point on the way.
  // The height check afterwards rules out an enemy that never left the ground.
  for (int i = 0; i < 60 * 4 && !gotUp; ++i) {
    engine.Step(kFrame);
    top = std::max(top, e.transform().position().y);
    gotUp = !e.isNga;
  }
  EXPECT_GT(top - groundY, 0.3f) << "the launch lifts it";
  ASSERT_TRUE(gotUp) << "bounced once, landed, got up";
  EXPECT_EQ(e.countNga, 1);
  EXPECT_EQ(e.skeletonAnimationHead->animationName(), "CR_dung len");
  Run(1);
  EXPECT_TRUE(e.isComplete);
  EXPECT_EQ(e.skeletonAnimationHead->animationName(), "Cr_Walk") << "free to walk again";
}

TEST_F(EnemyOnGround, EnemiesOfAWavePassThroughOneAnother) {
  fighter->transform().setPosition({-20, -2.3f});  // out of reach: they stand and wait
  auto& a = Spawn(0, 6);
  // Both start at the same x. Two solid bodies that overlap like this would be pushed apart by the
  // physics, so staying within 0.01 shows that they do not collide.
  auto& b = Spawn(9, 6);
  Run(1);
  EXPECT_NEAR(a.transform().position().x, b.transform().position().x, 0.01f);
}

TEST_F(EnemyOnGround, TheWallSendsItBack) {
  auto& e = Spawn(0, 18.2f);
  fighter->transform().setPosition({25, -2.3f});  // behind the wall: it walks into it
  e.speed = 3;
  float minX = 100;
  for (int i = 0; i < 120; ++i) {
    engine.Step(kFrame);
    minX = std::min(minX, e.transform().position().x);
  }
  // The wall is centred on 18.8 and 0.4 wide, so 18.6 is its near face.
  EXPECT_LT(e.transform().position().x, 18.8f - 0.2f) << "never through the wall";
}

TEST_F(EnemyOnGround, DeathFlingsOrBurstsThenFades) {
  auto& fling = Spawn(3, 4);
  auto& burst = Spawn(6, 8);
  Run(0.3f);
  // The enemies are destroyed before the test ends, after which the references above must not be
  // used. The handles turn false instead and can be checked at the end.
  eng::Handle<eng::GameObject> a(fling.gameObject()), b(burst.gameObject());
  // A fixed roll replaces the random one, so chance plays no part in the deaths.
  fling.dropRoll = burst.dropRoll = [] { return 99; };
  fling.Hit_Player(1000000, true, 0);
  burst.Hit_Player(1000000, true, 2);
  engine.Step(kFrame);
  EXPECT_TRUE(fling.gameObject().GetComponent<eng::Ragdoll>()->isActive());
  EXPECT_TRUE(burst.gameObject().GetComponent<eng::ExplosionRagdoll>()->isActive());
  // The movement is read from a bone because the ragdoll acts on the skeleton. The first reading
  // comes one frame after the blow, the second half a second later.
  const eng::Vec2 before = fling.skeletonAnimationHead->BoneWorld(1).position;
  Run(0.5f);
  const eng::Vec2 after = fling.skeletonAnimationHead->BoneWorld(1).position;
  EXPECT_GT(after.x - before.x, 0.3f) << "flung away from the fighter on its left";
  EXPECT_TRUE(GM::AllEnemy.empty());
  Run(3.5f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

TEST_F(EnemyOnGround, ArcherArrowFliesAndStrikes) {
  // Hard mode makes the arrow four times as strong: 1600 here against the 400 that the test below
  // sees on the same map. It is set before the archer exists, so it holds from its first frame.
  GM::isHard = true;
  auto& archer = Spawn(15, 4.5f);
  (void)archer;
  bool hit = false;
  for (int i = 0; i < 60 * 3 && !hit; ++i) {
    engine.Step(kFrame);
    hit = !fighterLink.hits.empty();
  }
  ASSERT_TRUE(hit) << "an arrow from 4.5 units reached the fighter";
  EXPECT_EQ(fighterLink.hits[0], 1600) << "map 3, hard";
}

// Hears the trigger enters of its object.
class Ears final : public eng::Component {
 public:
  void OnTriggerEnter2D(eng::GameObject& other) override { heard.push_back(other.name()); }
  std::vector<std::string> heard;
};

TEST_F(EnemyOnGround, AnArrowFliesThroughEnemiesUnheardToTheFighter) {
  auto& archer = Spawn(15, 4.5f);
  auto& between = Spawn(0, 2.5f);  // stands in the arrow's way
  // Keeps the enemy at x = 2.5, between the archer at 4.5 and the fighter at 0, until the arrow
  // has passed.
  between.speed = 0;
  auto& ears = between.gameObject().AddComponent<Ears>();
  auto& archerEars = archer.gameObject().AddComponent<Ears>();
  bool hit = false;
  for (int i = 0; i < 60 * 3 && !hit; ++i) {
    engine.Step(kFrame);
    hit = !fighterLink.hits.empty();
  }
  ASSERT_TRUE(hit) << "the arrow passed the enemy in its way";
  EXPECT_EQ(fighterLink.hits[0], 400) << "map 3: a whole arrow's damage";
  EXPECT_EQ(ears.heard.size(), 0u) << "the enemy in its way";
  EXPECT_EQ(archerEars.heard.size(), 0u) << "nor the archer it left";
}

TEST_F(EnemyOnGround, Boss3BombLandsAndBlowsUp) {
  fighter->transform().setPosition({2, -2.3f});
  auto& boss = Spawn(27, 10);
  bool thrown = false;
  for (int i = 0; i < 60 * 2 && !thrown; ++i) {
    engine.Step(kFrame);
    thrown = !GM::AllBoom.empty();
  }
  ASSERT_TRUE(thrown) << boss.skeletonAnimationHead->animationName() << " d=" << boss.distance;
  // A handle, since the bomb destroys itself during the test. It is taken only after the assertion
  // above has shown that the list is not empty.
  eng::Handle<eng::GameObject> bomb = GM::AllBoom.front();
  Run(0.1f);
  EXPECT_LT(bomb->transform().position().x, boss.transform().position().x) << "thrown to the left";
  float lowest = 100;
  // For these 90 frames (1.5 s) the bomb must still exist, so the handle is checked before each
  // use.
  for (int i = 0; i < 90; ++i) {
    engine.Step(kFrame);
    ASSERT_TRUE(bomb);
    lowest = std::min(lowest, bomb->transform().position().y);
  }
  // The bomb's centre comes to rest 0.22 above the surface, at about y = -2.08.
  EXPECT_NEAR(lowest, -2.3f + 0.22f, 0.05f) << "down on the ground";
  // With the 0.1 s and the 90 frames before it, this allows 5.6 s from the moment the bomb was
  // first seen.
  Run(4);
  EXPECT_FALSE(bomb) << "blew up within 5.1 s";
  EXPECT_FLOAT_EQ(boss.HealthMaxEnemy, boss.localHealthEnemy) << "its own bomb spared it";
}

}  // namespace
