// The coin: blinks from 5 s, gone at 8 s untouched; touched, it flies to the counter and credits
// once, with the last picker's value, even when the touch came just before its eighth second.
#include "game/pickups/gold_controller.h"

#include <gtest/gtest.h>

#include "engine/core/draw.h"
#include "pickup_fixture.h"

namespace pickups_test {
namespace {

using game::GameManager;

TEST_F(PickupTest, AnUntouchedCoinBlinksFromFiveSecondsAndIsGoneAtEightWithNothingCredited) {
  MakeCounter();
  eng::Handle<eng::GameObject> coin = MakeCoin();
  const int coins = GameManager::TotalCoin;

  RunUntil(4.95);
  EXPECT_FLOAT_EQ(Alpha(*coin), 1);
  RunUntil(5.1);  // first blink: dimmed for 0.2 s
  EXPECT_FLOAT_EQ(Alpha(*coin), 0.6f);
  RunUntil(5.3);
  EXPECT_FLOAT_EQ(Alpha(*coin), 1);
  RunUntil(5.6);  // the next one 0.5 s later
  EXPECT_FLOAT_EQ(Alpha(*coin), 0.6f);
  RunUntil(7.95);
  ASSERT_TRUE(coin);

  RunUntil(8.05);
  EXPECT_FALSE(coin);
  EXPECT_EQ(GameManager::TotalCoin, coins);
  EXPECT_EQ(GameManager::TotalgoldStage, 0);
}

TEST_F(PickupTest, TouchedByTheFighterThenTheDogItIsCreditedOnceWithTheDogsValue) {
  MakeCounter();
  eng::Handle<eng::GameObject> coin = MakeCoin();
  GameManager::TotalgoldStage = 100;
  const int coins = GameManager::TotalCoin;

  RunUntil(1);
  Touch(*coin, 10);  // the fighter
  engine.Step(kFrame);
  Touch(*coin, 50);  // the dog, while it flies
  engine.Step(kFrame);
  Touch(*coin, 50);  // touched again: still one flight, one credit
  RunUntil(1 + game::GoldController::kFlightMaxSeconds + 0.1);

  EXPECT_FALSE(coin);
  EXPECT_EQ(GameManager::TotalCoin, coins + 50);
  EXPECT_EQ(GameManager::TotalgoldStage, 150);  // rises with TotalCoin
  RunUntil(3);
  EXPECT_EQ(GameManager::TotalCoin, coins + 50);
}

TEST_F(PickupTest, EveryCreditedCoinRaisesTheBattleTotalAsMuchAsThePlayersCoins) {
  MakeCounter();
  const int values[] = {15, 25, 30, 50, 80};
  std::vector<eng::Handle<eng::GameObject>> coins;
  for (int i = 0; i < 5; ++i) coins.emplace_back(MakeCoin({static_cast<float>(i), -2}));
  const int start = GameManager::TotalCoin;
  RunUntil(0.5);
  for (int i = 0; i < 5; ++i) Touch(*coins[static_cast<std::size_t>(i)], values[i]);
  RunUntil(1.5);
  for (const auto& c : coins) EXPECT_FALSE(c);
  EXPECT_EQ(GameManager::TotalCoin - start, 200);
  EXPECT_EQ(GameManager::TotalgoldStage, 200);
}

TEST_F(PickupTest, ACoinTouchedAtSevenPointNineSecondsStillArrivesAndCounts) {
  MakeCounter({6, 4});
  eng::Handle<eng::GameObject> coin = MakeCoin();
  std::vector<eng::Vec2> path;
  coin->AddComponent<PositionLog>(path);
  const int coins = GameManager::TotalCoin;

  RunUntil(7.9);
  Touch(*coin, 15);
  RunUntil(8.1);  // past the 8-second end, in flight
  ASSERT_TRUE(coin);
  EXPECT_TRUE(coin->GetComponent<game::GoldController>()->isFlying());
  RunUntil(7.9 + game::GoldController::kFlightMaxSeconds + 0.1);
  EXPECT_FALSE(coin);
  EXPECT_EQ(GameManager::TotalCoin, coins + 15);
  EXPECT_EQ(GameManager::TotalgoldStage, 15);
  ASSERT_FALSE(path.empty());
  EXPECT_NEAR(path.back().x, 6, 1e-3);  // it ended on the counter
  EXPECT_NEAR(path.back().y, 4, 1e-3);
}

/// Touches the coin in the frame its eighth second ends, after the coin's own Update has run.
class LateToucher : public eng::Component {
 public:
  explicit LateToucher(eng::GameObject& coin) : coin_(coin) {}
  bool touched = false;

 protected:
  void Start() override { start_ = engine().time().time(); }
  void Update() override {
    if (touched || !coin_ || engine().time().time() + 1e-4 < start_ + game::GoldController::kLifeSeconds) return;
    auto* gold = coin_->GetComponent<game::GoldController>();
    gold->_value = 30;
    gold->isMagnet = true;
    touched = true;
  }

 private:
  eng::Handle<eng::GameObject> coin_;
  double start_ = 0;
};

TEST_F(PickupTest, ATouchInTheVeryFrameOfTheEighthSecondStillCounts) {
  MakeCounter();
  eng::Handle<eng::GameObject> coin = MakeCoin();
  auto& toucher = engine.CreateObject("Dog").AddComponent<LateToucher>(*coin);
  const int coins = GameManager::TotalCoin;
  RunUntil(8.2);
  ASSERT_TRUE(toucher.touched);
  RunUntil(9);
  EXPECT_FALSE(coin);
  EXPECT_EQ(GameManager::TotalCoin, coins + 30);
}

TEST_F(PickupTest, ACounterOnTheHudIsReachedWhereItShowsOverTheBattleGround) {
  // World camera at x 7 (10 units tall); HUD camera at the origin, 20 units tall: a counter at
  // HUD (8, 4) shows at world (7 + 4, 2).
  auto& worldCam = engine.CreateObject("Main Camera");
  worldCam.AddComponent<eng::Camera>();
  worldCam.transform().setPosition({7, 0});
  auto& hudCam = engine.CreateObject("HUD Camera");
  auto& hud = hudCam.AddComponent<eng::Camera>();
  hud.space = eng::DrawSpace::Hud;
  hud.viewHeight = 20;
  auto& counter = MakeCounter({8, 4});
  counter.AddComponent<eng::SpriteRenderer>("hud_coin").space = eng::DrawSpace::Hud;

  eng::Handle<eng::GameObject> coin = MakeCoin({2, -2});
  std::vector<eng::Vec2> path;
  coin->AddComponent<PositionLog>(path);
  RunUntil(0.2);
  Touch(*coin, 15);
  RunUntil(1.2);
  EXPECT_FALSE(coin);
  ASSERT_FALSE(path.empty());
  EXPECT_NEAR(path.back().x, 11, 1e-3);
  EXPECT_NEAR(path.back().y, 2, 1e-3);
}

TEST_F(PickupTest, WithoutACounterInTheSceneATouchedCoinCountsAtOnce) {
  eng::Handle<eng::GameObject> coin = MakeCoin();
  const int coins = GameManager::TotalCoin;
  RunUntil(0.5);
  Touch(*coin, 25);
  engine.Step(kFrame);
  EXPECT_FALSE(coin);
  EXPECT_EQ(GameManager::TotalCoin, coins + 25);
}

}  // namespace
}  // namespace pickups_test
