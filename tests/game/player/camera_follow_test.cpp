// The battle camera follows the fighter horizontally, within 0..14.
#include "game/player/camera_follow.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

struct CameraCase {
  float playerX;
  float offsetX;
  float cameraX;
};

TEST(CameraFollowTest, FollowsTheFighterWithinTheLimits) {
  // Each expected x is the player's x minus 2 minus the offset, held within 0..14: 9 - 2 - 3 = 4,
  // 7 - 2 + 1 = 6, while 18.5 gives 16.5 and stops at 14.
  const CameraCase cases[] = {
      {1, 0, 0}, {10, 0, 8}, {18.5f, 0, 14}, {-5, 0, 0}, {9, 3, 4}, {7, -1, 6},
  };
  for (const CameraCase& c : cases) {
    eng::Engine engine;
    eng::GameObject& player = engine.CreateObject("Player");
    player.transform().setPosition({c.playerX, -1.5f});
    eng::GameObject& cam = engine.CreateObject("Main Camera");
    // Neither value is an expected result, so a camera that never moved would fail on both axes.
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
  // This frame brings the camera to 8 before the player goes. Had it then followed a position of
  // 0, it would have dropped to the lower limit, 0, instead of staying at 8.
  engine.Step(1 / 60.0f);
  engine.Destroy(player);
  engine.Step(1 / 60.0f);
  engine.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(cam.transform().position().x, 8);
}

}  // namespace
