// The attack button turns a touch-down on itself into the fighter's attack tap.
#include "game/player/btn_attack_controller.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

namespace {

using eng::Vec2;

// Counts the taps that reach the fighter and still runs the real handler, so a test can check both
// the count and the `attack` flag it sets.
class CountingPlayer : public game::PlayerController {
 public:
  int taps = 0;
  void OnclickAttack() override {
    ++taps;
    PlayerController::OnclickAttack();
  }
};

class BtnAttackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Past the battle tutorial, which would lock the attack button after the first tap.
    game::GameManager::ResetToInitialValues();
    game::GameManager::Tutorial = 1;
    player = &engine.CreateObject("Player").AddComponent<CountingPlayer>();
    button = &engine.CreateObject("Attack");
    button->transform().setPosition({6, -3});
    button->AddComponent<eng::Clickable>().SetCircle(0.8f);
    button->AddComponent<game::BtnAttackController>().Player = player->gameObject();
    eng::GameObject& other = engine.CreateObject("Skill1");
    other.transform().setPosition({4, -3});
    other.AddComponent<eng::Clickable>().SetCircle(0.6f);
  }
  // Converts world units to screen pixels, 72 per unit from the centre (640, 360), with y flipped
  // because pixels grow downward: (6, -3) becomes (1072, 576). The release ends the touch, so the
  // next press counts as a new one.
  void Tap(Vec2 units) {
    input.Press(1, {640 + units.x * 72, 360 - units.y * 72});
    input.Release(1);
  }

  eng::Engine engine;
  // Must stay below `engine`, since members are initialised in declaration order and this one
  // needs a built engine.
  eng::PointerInput& input = eng::PointerInput::Get(engine);
  CountingPlayer* player = nullptr;
  eng::GameObject* button = nullptr;
};

TEST_F(BtnAttackTest, TouchOnTheButtonAttacks) {
  Tap({6, -3});
  // Off centre by about 0.64 units, still inside the 0.8 radius.
  Tap({6.5f, -2.6f});
  EXPECT_EQ(player->taps, 2);
  EXPECT_TRUE(player->attack);
}

TEST_F(BtnAttackTest, TouchOnNothingOrAnotherObjectDoesNot) {
  Tap({0, 0});   // nothing there
  Tap({4, -3});  // the skill button
  EXPECT_EQ(player->taps, 0);
  EXPECT_FALSE(player->attack);
}

TEST_F(BtnAttackTest, ADisabledButtonControllerStopsListening) {
  button->GetComponent<game::BtnAttackController>()->setEnabled(false);
  Tap({6, -3});
  EXPECT_EQ(player->taps, 0);
  button->GetComponent<game::BtnAttackController>()->setEnabled(true);
  Tap({6, -3});
  EXPECT_EQ(player->taps, 1);
  // From here `player` points at a destroyed object, so the last check reads the subscriber count
  // instead of `taps`. A count of 1 also shows that switching the controller off and on left no
  // second subscription.
  engine.Destroy(player->gameObject());  // the fighter gone: a tap does nothing
  engine.Step(1 / 60.0f);
  Tap({6, -3});
  EXPECT_EQ(input.touchDown().subscriberCount(), 1u);
}

}  // namespace
