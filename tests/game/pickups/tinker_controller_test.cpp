// The fairy: flies after the fighter at 1.5 units per second, then paces across it, 3 s per leg,
// never farther than 1.5 units while the fighter stands still.
#include "game/pickups/tinker_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pickup_fixture.h"

namespace pickups_test {
namespace {

TEST_F(PickupTest, TheFairyStaysWithinOneAndAHalfUnitsOfTheFighterPacingThreeSecondsPerLeg) {
  auto& fighter = engine.CreateObject("Player");
  fighter.transform().setPosition({5, -1.5f});
  auto& fairy = engine.CreateObject("Tinker");
  fairy.transform().setPosition({0.5f, -0.8f});
  auto& tinker = fairy.AddComponent<game::TinkerController>();
  tinker.Player = fighter;
  std::vector<eng::Vec2> path;
  fairy.AddComponent<PositionLog>(path);

  RunUntil(2);  // 4.5 units away, 1.5 per second: 3 units in 2 s
  EXPECT_NEAR(fairy.transform().position().x, 3.5f, 0.05f);
  RunUntil(3.05);
  EXPECT_TRUE(tinker.isMove);

  path.clear();
  RunUntil(3.05 + 12);
  int crossings = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    EXPECT_LE(std::fabs(path[i].x - 5), 1.5f + 1e-3f) << "frame " << i;
    EXPECT_FLOAT_EQ(path[i].y, -0.8f);
    if (i > 0 && (path[i - 1].x < 5) != (path[i].x < 5)) ++crossings;
  }
  EXPECT_EQ(crossings, 4);  // 12 s: four legs of 3 s

  // The fighter walks off: the fairy kills its leg and follows.
  fighter.transform().setPosition({12, -1.5f});
  engine.Step(kFrame);
  EXPECT_FALSE(tinker.isMove);
  RunUntil(engine.time().time() + 6);
  EXPECT_LE(std::fabs(fairy.transform().position().x - 12), 1.5f + 1e-3f);
}

}  // namespace
}  // namespace pickups_test
