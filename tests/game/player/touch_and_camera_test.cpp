// The attack button's touch input and the battle camera.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "game/player/btn_attack_controller.h"
#include "game/player/camera_follow.h"
#include "game/player/player_controller.h"

namespace {

using eng::Vec2;

// Counts the taps that arrive, then lets the real fighter handle them, so a test can check both
// the call and the attack flag it sets.
class CountingPlayer : public game::PlayerController {
 public:
  int taps = 0;
  void OnclickAttack() override {
    ++taps;
    PlayerController::OnclickAttack();
  }
};

struct CameraCase {
  float playerX;
  float offsetX;
  float cameraX;
};

TEST(CameraFollowTest, FollowsTheFighterWithinTheLimits) {
  // The camera goes to the player's x minus the offset minus 2, held between 0 and 14: {9, 3}
  // gives 4, {7, -1} gives 6, and {18.5, 0} would give 16.5 but stops at 14.
  const CameraCase cases[] = {
      {1, 0, 0}, {10, 0, 8}, {18.5f, 0, 14}, {-5, 0, 0}, {9, 3, 4}, {7, -1, 6},
  };
  for (const CameraCase& c : cases) {
    eng::Engine engine;
    eng::GameObject& player = engine.CreateObject("Player");
    player.transform().setPosition({c.playerX, -1.5f});
    eng::GameObject& cam = engine.CreateObject("Main Camera");
    // Away from both expected values, so a camera that did not move would fail the checks; y has
    // to go to 0.
    cam.transform().setPosition({3, 2});
    auto& follow = cam.AddComponent<game::CameraFollow>();
    follow.Player = player;
    follow.offset = {c.offsetX, 7};  // only x counts
    engine.Step(1 / 60.0f);
    EXPECT_FLOAT_EQ(cam.transform().position().x, c.cameraX) << "player x " << c.playerX;
    EXPECT_FLOAT_EQ(cam.transform().position().y, 0);
  }
}

TEST(CameraFollowTest, StaysWhereItWasOnceThePlayerIsGone) {
  eng::Engine engine;
  eng::GameObject& player = engine.CreateObject("Player");
  player.transform().setPosition({10, 0});
  eng::GameObject& cam = engine.CreateObject("Main Camera");
  cam.AddComponent<game::CameraFollow>().Player = player;
  engine.Step(1 / 60.0f);
  // The camera still holds its handle to the player. The steps below must leave it at 10 - 2 = 8,
  // not send it back to the lower limit.
  engine.Destroy(player);
  engine.Step(1 / 60.0f);
  engine.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(cam.transform().position().x, 8);
}

class BtnAttackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fighter with no scene wired to it. The tests step no frame while it exists, except the one
    // that removes it.
    player = &engine.CreateObject("Player").AddComponent<CountingPlayer>();
    button = &engine.CreateObject("Attack");
    button->transform().setPosition({6, -3});
    button->AddComponent<eng::Clickable>().SetCircle(0.8f);
    button->AddComponent<game::BtnAttackController>().Player = player->gameObject();
    eng::GameObject& other = engine.CreateObject("Skill1");
    other.transform().setPosition({4, -3});
    other.AddComponent<eng::Clickable>().SetCircle(0.6f);
  }
  void Tap(Vec2 units) {
    // Turns world units into screen pixels: 72 to a unit, the origin at (640, 360) and y pointing
    // down, so {6, -3} lands on (1072, 576).
    input.Press(1, {640 + units.x * 72, 360 - units.y * 72});
    input.Release(1);
  }

  eng::Engine engine;
  // Needs engine declared above it, since members are initialised in that order.
  eng::PointerInput& input = eng::PointerInput::Get(engine);
  CountingPlayer* player = nullptr;
  eng::GameObject* button = nullptr;
};

TEST_F(BtnAttackTest, TouchOnTheButtonAttacks) {
  Tap({6, -3});
  // Off the centre by 0.5 and 0.4, a distance of 0.64, which is still within the radius of 0.8.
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
  engine.Destroy(player->gameObject());  // the fighter gone: a tap does nothing
  engine.Step(1 / 60.0f);
  Tap({6, -3});
  // Exactly one listener: switching off and on again added no second one, which would count each
  // tap twice, and the player's end did not remove it.
  EXPECT_EQ(input.touchDown().subscriberCount(), 1u);
}

}  // namespace
