#pragma once
// Shared set-up of the pickup tests: an engine, a fresh game state, coins and a coin counter.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/ui/sprite_renderer.h"
#include "game/pickups/gold_controller.h"
#include "game/state/game_manager.h"

namespace pickups_test {

constexpr float kFrame = 1.0f / 60.0f;

/// Writes down where its object stood after every frame's tweens.
class PositionLog : public eng::Component {
 public:
  explicit PositionLog(std::vector<eng::Vec2>& out) : out_(out) {}
  void LateUpdate() override { out_.push_back(transform().position()); }

 private:
  std::vector<eng::Vec2>& out_;
};

class PickupTest : public ::testing::Test {
 protected:
  eng::Engine engine;

  void SetUp() override {
    game::GameManager::ResetToInitialValues();
    eng::Random::Seed(7);
  }
  void TearDown() override { game::GameManager::ResetToInitialValues(); }

  /// A coin lying at `at` with a drawn face and no body (the hop needs physics; these tests time
  /// its life).
  eng::GameObject& MakeCoin(eng::Vec2 at = {0, -2}) {
    eng::Engine::BuildScope scope(engine);
    auto& coin = engine.CreateObject("Coin");
    coin.setTag("Coin");
    coin.transform().setPosition(at);
    coin.AddComponent<eng::SpriteRenderer>("coin");
    coin.AddComponent<game::GoldController>();
    return coin;
  }

  /// The coin counter, drawn by the world camera at `at`.
  eng::GameObject& MakeCounter(eng::Vec2 at = {6, 4}) {
    auto& counter = engine.CreateObject("TotalGold");
    counter.setTag("TotalGold");
    counter.transform().setPosition(at);
    return counter;
  }

  /// Runs whole frames until `seconds` of game time have passed since the engine started.
  void RunUntil(double seconds) {
    while (engine.time().time() + 1e-6 < seconds) engine.Step(kFrame);
  }

  static float Alpha(const eng::GameObject& coin) { return coin.GetComponent<eng::SpriteRenderer>()->tint.a; }
  static void Touch(eng::GameObject& coin, int value) {
    auto* gold = coin.GetComponent<game::GoldController>();
    gold->_value = value;
    gold->isMagnet = true;
  }
};

}  // namespace pickups_test
