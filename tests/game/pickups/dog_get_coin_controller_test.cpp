// The dog: coin value by stage, the 10-unit chase range, its pacing across a still fighter, and a
// coin it reaches flying to the counter.
#include "game/pickups/dog_get_coin_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "pickup_fixture.h"

namespace pickups_test {
namespace {

using game::DogGetCoinController;
using game::GameManager;

class DogTest : public PickupTest {
 protected:
  eng::GameObject* fighter = nullptr;

  DogGetCoinController& MakeDog(float dogX, float fighterX) {
    fighter = &engine.CreateObject("Player");
    fighter->setTag("Player");
    fighter->transform().setPosition({fighterX, -2.3f});
    auto& dog = engine.CreateObject("DOG");
    dog.transform().setPosition({dogX, -2.3f});
    auto& c = dog.AddComponent<DogGetCoinController>();
    c.Player = *fighter;
    return c;
  }
};

TEST_F(DogTest, EachCoinTheDogCollectsIsWorthMoreOnLaterStages) {
  struct Case {
    int stage;
    int coin;
  };
  const Case cases[] = {{1, 15}, {20, 15}, {21, 25}, {30, 25}, {31, 30}, {40, 30},
                        {41, 50}, {45, 50}, {50, 50}, {51, 80}, {60, 80}, {61, 80}};
  for (const Case& c : cases) {
    GameManager::stage = c.stage;
    auto& dog = engine.CreateObject("DOG").AddComponent<DogGetCoinController>();
    engine.Step(kFrame);
    EXPECT_EQ(dog.increaseCoin, c.coin) << "stage " << c.stage;
    engine.Destroy(dog.gameObject());
    engine.Step(kFrame);
  }
}

TEST_F(DogTest, ACoinNineUnitsAwayIsChasedAndOneElevenAwayIsIgnored) {
  auto& dog = MakeDog(0, 0);
  MakeCoin({-11, -2.2f});
  RunUntil(0.3);
  EXPECT_FALSE(dog._target);
  EXPECT_FALSE(dog.isGetCoin);

  eng::Handle<eng::GameObject> near = MakeCoin({9, -2.2f});
  RunUntil(0.6);
  EXPECT_TRUE(dog._target == near.get());
  EXPECT_TRUE(dog.isGetCoin);
  EXPECT_FALSE(dog.isMove);  // pacing stops while it chases
  EXPECT_GT(dog.transform().position().x, 0.3f);  // running right at 2 units per second
  EXPECT_LT(dog.transform().position().x, 0.7f);
}

TEST_F(DogTest, WithTheFighterStandingStillTheDogWalksUpThenPacesAcrossItOneAndAHalfSecondsPerLeg) {
  auto& dog = MakeDog(-4, 0);
  std::vector<eng::Vec2> path;
  dog.gameObject().AddComponent<PositionLog>(path);

  // Following at 2 units per second: within 1 unit after 1.5 s.
  RunUntil(1.0);
  EXPECT_NEAR(dog.transform().position().x, -2, 0.05f);
  EXPECT_FALSE(dog.isMove);
  RunUntil(1.6);
  EXPECT_TRUE(dog.isMove);

  // Find where the first leg starts (the frame the dog came within 1 unit), then check the legs.
  path.clear();
  const double legStart = engine.time().time();
  RunUntil(legStart + 9);
  const auto [lo, hi] = std::minmax_element(path.begin(), path.end(),
                                            [](eng::Vec2 a, eng::Vec2 b) { return a.x < b.x; });
  EXPECT_NEAR(lo->x, -1, 0.05f);
  EXPECT_NEAR(hi->x, 1, 0.05f);
  // 9 s of pacing is six legs: the dog crosses x 0 once per leg, every 1.5 s.
  int crossings = 0;
  for (std::size_t i = 1; i < path.size(); ++i)
    if ((path[i - 1].x < 0) != (path[i].x < 0)) ++crossings;
  EXPECT_EQ(crossings, 6);
  EXPECT_TRUE(dog.isMove);
}

TEST_F(DogTest, ACoinTheDogReachesFliesToTheCounterWithTheDogsValueAndTheDogLooksAgain) {
  eng::PhysicsWorld::Get(engine).setGravity({0, 0});
  GameManager::stage = 45;
  MakeCounter({6, 4});
  auto& dog = MakeDog(0, 0);
  {
    // The dog touches coins with a trigger on a kinematic body; the coin is a dynamic body.
    dog.gameObject().AddComponent<eng::Rigidbody2D>().setKinematic(true);
    dog.gameObject().AddComponent<eng::CircleCollider2D>(0.3f).setTrigger(true);
  }
  eng::Handle<eng::GameObject> coin = MakeCoin({3, -2.3f});
  coin->AddComponent<eng::Rigidbody2D>();
  coin->AddComponent<eng::CircleCollider2D>(0.15f).setTrigger(true);
  const int coins = GameManager::TotalCoin;

  RunUntil(3);  // 3 units at 2 per second, then at most 0.7 s of flight
  EXPECT_FALSE(coin);
  EXPECT_EQ(GameManager::TotalCoin, coins + 50);
  EXPECT_EQ(GameManager::TotalgoldStage, 50);
  EXPECT_FALSE(dog._target);
  EXPECT_FALSE(dog.isGetCoin);

  eng::Handle<eng::GameObject> next = MakeCoin({-5, -2.3f});
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_TRUE(dog._target == next.get());
}

}  // namespace
}  // namespace pickups_test
