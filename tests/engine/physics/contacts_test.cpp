// Contacts: landing on the ground, trigger enters, layers, and callbacks that tear things down.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::Vec2;

TEST_F(PhysicsTest, ABodyLandsOnThePlatformAndBothSidesLearnTheOthersTag) {
  auto& ground = MakeGround();
  auto& groundLog = ground.AddComponent<ContactLog>();
  auto& fighter = MakeFighter({0, 0});
  auto& fighterLog = fighter.AddComponent<ContactLog>();

  Run(2.0f);

  // Resting with its capsule bottom on the ground top (Box2D keeps a skin of about a centimetre).
  EXPECT_NEAR(fighter.transform().position().y, kGroundTop + 0.85f, 0.03f);
  EXPECT_NEAR(fighter.GetComponent<eng::Rigidbody2D>()->velocity().y, 0.0f, 0.05f);
  EXPECT_EQ(fighterLog.collisions, std::vector<std::string>{"Platform"});
  EXPECT_EQ(groundLog.collisions, std::vector<std::string>{"Player"});
  EXPECT_TRUE(fighterLog.triggers.empty());
  EXPECT_EQ(world.touchingPairCount(), 1u);
}

TEST_F(PhysicsTest, ATriggerReportsEnterOncePerOverlapStart) {
  MakeGround();
  auto& zone = engine.CreateObject("Zone");
  zone.setTag("Zone");
  zone.transform().setPosition({0, kGroundTop + 1});
  auto& zoneLog = zone.AddComponent<ContactLog>();
  zone.AddComponent<eng::BoxCollider2D>(Vec2{2, 2}).setTrigger(true);

  // An off-centre capsule: three fixtures, all inside the zone, and a flip moves them.
  auto& fighter = MakeFighter({0, 0});
  fighter.GetComponent<eng::CapsuleCollider2D>()->setOffset({0.2f, 0});
  auto& log = fighter.AddComponent<ContactLog>();

  Run(1.5f);
  EXPECT_EQ(log.triggers, std::vector<std::string>{"Zone"});
  EXPECT_EQ(zoneLog.triggers, std::vector<std::string>{"Player"});
  EXPECT_EQ(log.collisions, std::vector<std::string>{"Platform"});  // the trigger does not hold it up

  // Turning round reshapes the collider in place: still the same overlap.
  fighter.transform().setLocalScale({-1, 1});
  Run(0.5f);
  fighter.transform().setLocalScale({1, 1});
  Run(0.5f);
  EXPECT_EQ(log.triggers.size(), 1u);
  EXPECT_EQ(log.collisions.size(), 1u);

  // Leaving and coming back is a new overlap.
  fighter.transform().setPosition({8, fighter.transform().position().y});
  Run(0.2f);
  fighter.transform().setPosition({0, fighter.transform().position().y});
  Run(0.2f);
  EXPECT_EQ(log.triggers.size(), 2u);
  EXPECT_EQ(zoneLog.triggers.size(), 2u);

  // A disabled collider leaves every contact; enabled again, the overlap begins again.
  auto* capsule = fighter.GetComponent<eng::CapsuleCollider2D>();
  capsule->setEnabled(false);
  EXPECT_EQ(world.touchingPairCount(), 0u);
  Run(0.1f);
  capsule->setEnabled(true);
  fighter.transform().setPosition({0, kGroundTop + 0.9f});
  Run(0.1f);
  EXPECT_EQ(log.triggers.size(), 3u);
}

TEST_F(PhysicsTest, ManyShapesOnEachSideMakeOneEnterPerKind) {
  MakeGround();
  auto& coin = engine.CreateObject("Coin");
  coin.setTag("Coin");
  coin.transform().setPosition({0, kGroundTop + 0.4f});
  auto& coinLog = coin.AddComponent<ContactLog>();
  auto& left = coin.AddComponent<eng::CircleCollider2D>(0.4f, Vec2{-0.2f, 0});
  auto& right = coin.AddComponent<eng::CircleCollider2D>(0.4f, Vec2{0.2f, 0});
  left.setTrigger(true);
  right.setTrigger(true);

  auto& fighter = MakeFighter({0, 0});
  auto& pickup = fighter.AddComponent<eng::BoxCollider2D>(Vec2{0.8f, 1.0f});
  pickup.setTrigger(true);
  auto& log = fighter.AddComponent<ContactLog>();

  Run(1.0f);  // capsule and pickup box against both circles: four Box2D contacts, one enter
  EXPECT_EQ(log.triggers, std::vector<std::string>{"Coin"});
  EXPECT_EQ(coinLog.triggers, std::vector<std::string>{"Player"});
  EXPECT_EQ(log.collisions, std::vector<std::string>{"Platform"});
  EXPECT_EQ(world.touchingPairCount(), 2u);  // fighter-coin (trigger), fighter-ground (solid)

  left.setEnabled(false);  // the other circle still overlaps: no new start
  pickup.setTrigger(false);
  Run(0.2f);
  EXPECT_EQ(log.triggers.size(), 1u);
  right.setEnabled(false);
  Run(0.2f);
  right.setEnabled(true);
  Run(0.2f);
  EXPECT_EQ(log.triggers.size(), 2u);
  EXPECT_EQ(coinLog.triggers.size(), 2u);
}

TEST_F(PhysicsTest, DisablingTheGroundColliderDropsWhatStandsOnIt) {
  auto& ground = MakeGround();
  auto& fighter = MakeFighter({0, 0});
  Run(1.0f);
  const float standing = fighter.transform().position().y;
  ground.GetComponent<eng::BoxCollider2D>()->setEnabled(false);
  Run(0.5f);
  EXPECT_LT(fighter.transform().position().y, standing - 0.5f);
}

TEST(PhysicsLayerTest, TheLayerMatrixDecidesWhatABodyStandsOn) {
  struct Case {
    bool playerTouchesEnemy;
    float expectedTop;
  };
  const Case cases[] = {{true, 0.5f}, {false, kGroundTop}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerTouchesEnemy);
    eng::Engine e;
    auto& w = eng::PhysicsWorld::Get(e);
    w.SetLayerCollision(eng::PhysicsLayers::kPlayer, eng::PhysicsLayers::kEnemy, c.playerTouchesEnemy);
    EXPECT_EQ(w.GetLayerCollision(eng::PhysicsLayers::kEnemy, eng::PhysicsLayers::kPlayer), c.playerTouchesEnemy);
    auto& ground = e.CreateObject("ground");
    ground.transform().setPosition({0, kGroundTop - 0.5f});
    ground.AddComponent<eng::BoxCollider2D>(Vec2{20, 1});
    auto& shelf = e.CreateObject("shelf");
    shelf.setLayer(eng::PhysicsLayers::kEnemy);
    shelf.transform().setPosition({0, 0});
    shelf.AddComponent<eng::BoxCollider2D>(Vec2{4, 1});
    auto& body = e.CreateObject("body");
    body.setLayer(eng::PhysicsLayers::kPlayer);
    body.transform().setPosition({0, 3});
    body.AddComponent<eng::Rigidbody2D>();
    body.AddComponent<eng::BoxCollider2D>(Vec2{0.5f, 0.5f});
    e.RunFor(2.0f, kFrame);
    EXPECT_NEAR(body.transform().position().y, c.expectedTop + 0.25f, 0.03f);
  }
}

TEST_F(PhysicsTest, ChangingTheMatrixAtRunTimeAffectsContactsInProgress) {
  auto& ground = MakeGround();
  auto& fighter = MakeFighter({0, 0});
  fighter.setLayer(eng::PhysicsLayers::kPlayer);
  Run(1.0f);
  ASSERT_EQ(world.touchingPairCount(), 1u);
  world.SetLayerCollision(eng::PhysicsLayers::kPlayer, ground.layer(), false);
  Run(0.5f);
  EXPECT_EQ(world.touchingPairCount(), 0u);
  EXPECT_LT(fighter.transform().position().y, kGroundTop);
}

TEST_F(PhysicsTest, AColliderOnAChildBelongsToTheParentsBodyAndTellsBothObjects) {
  MakeGround();
  eng::GameObject* parent = nullptr;
  eng::GameObject* child = nullptr;
  {
    eng::Engine::BuildScope scope(engine);
    parent = &engine.CreateObject("fighter");
    parent->setTag("Player");
    parent->transform().setPosition({0, 0});
    parent->AddComponent<eng::Rigidbody2D>();
    child = &engine.CreateObject("feet", parent);
    child->setTag("Player");
    child->transform().setLocalPosition({0, -0.5f});
    child->AddComponent<eng::BoxCollider2D>(Vec2{0.5f, 0.5f});
  }
  auto& parentLog = parent->AddComponent<ContactLog>();
  auto& childLog = child->AddComponent<ContactLog>();
  EXPECT_EQ(world.bodyCount(), 2u);  // the ground's and the fighter's: the feet have none of their own

  Run(1.5f);
  // The feet (0.25 below the child's origin, which is 0.5 below the parent's) rest on the ground.
  EXPECT_NEAR(parent->transform().position().y, kGroundTop + 0.75f, 0.03f);
  EXPECT_EQ(childLog.collisions, std::vector<std::string>{"Platform"});
  EXPECT_EQ(parentLog.collisions, std::vector<std::string>{"Platform"});
  EXPECT_EQ(child->GetComponent<eng::BoxCollider2D>()->attachedRigidbody(), parent->GetComponent<eng::Rigidbody2D>());
}

int g_demolitions = 0;
int g_landings = 0;

// Destroys both sides of every contact it hears of.
class Demolisher : public eng::Component {
 public:
  void OnCollisionEnter2D(eng::GameObject& other) override {
    ++g_demolitions;
    engine().Destroy(other);
    engine().Destroy(gameObject());
  }
};

class LandingCounter : public eng::Component {
 public:
  void OnCollisionEnter2D(eng::GameObject&) override { ++g_landings; }
};

TEST_F(PhysicsTest, ObjectsDestroyedDuringContactCallbacksDoNotCrashTheRest) {
  g_demolitions = g_landings = 0;
  MakeGround().AddComponent<Demolisher>();
  for (int i = 0; i < 4; ++i) MakeFighter({static_cast<float>(i), 0}).AddComponent<LandingCounter>();

  Run(1.5f);
  // All four land in the same step. The first contact is delivered to both sides; the ground is
  // then marked for destruction, so the other three never hear of it and fall on.
  EXPECT_EQ(g_demolitions, 1);
  EXPECT_EQ(g_landings, 1);
  EXPECT_EQ(engine.objectCount(), 3u);
  EXPECT_EQ(world.bodyCount(), 3u);
  for (eng::GameObject* o : engine.objects()) EXPECT_LT(o->transform().position().y, kGroundTop);
}

TEST_F(PhysicsTest, ASceneLoadedFromAContactCallbackEndsTheDeliveryCleanly) {
  engine.scenes().Register("Empty", [](eng::Engine&) {});
  struct Loader : eng::Component {
    void OnCollisionEnter2D(eng::GameObject&) override { engine().LoadSceneNow("Empty"); }
  };
  MakeGround().AddComponent<Loader>();
  for (int i = 0; i < 4; ++i) MakeFighter({static_cast<float>(i), 0}).AddComponent<ContactLog>();
  Run(1.5f);
  EXPECT_EQ(engine.objectCount(), 0u);
  EXPECT_EQ(world.bodyCount(), 0u);
  EXPECT_EQ(world.touchingPairCount(), 0u);
}

}  // namespace
}  // namespace physics_test
