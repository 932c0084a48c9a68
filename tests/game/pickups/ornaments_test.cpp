// The battle ground's ornaments: the frog's endless crossing, the spin about the vertical axis,
// bones scattering along their parabolas, and drawables put into a named sorting layer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "game/pickups/frog_controller.h"
#include "game/pickups/random_bone_movement.h"
#include "game/pickups/rotate.h"
#include "game/pickups/sort_layer_in_game.h"
#include "pickup_fixture.h"

namespace pickups_test {
namespace {

// The frog moves at an even pace from wherever it was placed: half of 54 s gives -8 + 10 = 2, and
// a quarter gives -8 + 5 = -3. The second reading stops at 53.9 s because at 54 s the frog is back
// at its start.
TEST_F(PickupTest, TheFrogCrossesTwentyUnitsInFiftyFourSecondsAndStartsAgain) {
  auto& frog = engine.CreateObject("Frog");
  frog.transform().setPosition({-8, -2.2f});
  frog.AddComponent<game::FrogController>();
  RunUntil(27);
  EXPECT_NEAR(frog.transform().position().x, 2, 0.05f);
  RunUntil(53.9);
  EXPECT_NEAR(frog.transform().position().x, 12, 0.1f);
  RunUntil(54 + 13.5);  // a quarter into the second crossing, from the start again
  EXPECT_NEAR(frog.transform().position().x, -3, 0.1f);
  EXPECT_FLOAT_EQ(frog.transform().position().y, -2.2f);
}

// The turn shows as a change of width: x scale is the starting 2 times the cosine of the angle, so
// it runs 2, 0, -2 and back to 2, while height stays 1.5. The starting width has to be remembered,
// since it can't be recovered from a scale of 0. One frame is about 1.7 degrees, so a reading one
// frame off at 90 degrees would miss the tolerance.
TEST_F(PickupTest, RotateTurnsOneHundredDegreesPerSecondAboutTheVerticalAxis) {
  auto& wheel = engine.CreateObject("Spinner");
  wheel.transform().setLocalScale({2, 1.5f});
  auto& rotate = wheel.AddComponent<game::Rotate>();
  RunUntil(0.9);  // 90 degrees: edge-on
  EXPECT_NEAR(rotate.angle.y, 90, 0.5f);
  EXPECT_NEAR(wheel.transform().localScale().x, 0, 0.02f);
  RunUntil(1.8);  // 180: the back, mirrored
  EXPECT_NEAR(wheel.transform().localScale().x, -2, 0.02f);
  RunUntil(3.6);  // a full turn
  EXPECT_NEAR(wheel.transform().localScale().x, 2, 0.02f);
  EXPECT_FLOAT_EQ(wheel.transform().localScale().y, 1.5f);
}

TEST_F(PickupTest, ScatteredBonesFollowTheirParabolasFromWhereTheyStood) {
  auto& rig = engine.CreateObject("Bones");
  auto& anim = rig.AddComponent<eng::SkeletonAnimation>("skeletons/test_rig.json");
  ASSERT_TRUE(anim.hasSkeleton());
  auto& scatter = rig.AddComponent<game::RandomBoneMovement>();
  engine.Step(kFrame);
  // Without this check an empty list would let both loops below pass without testing anything.
  ASSERT_EQ(static_cast<int>(scatter.boneMovementData.size()), anim.boneCount());
  for (const auto& d : scatter.boneMovementData) {
    EXPECT_GE(d.angle, 0);
    EXPECT_LE(d.angle, 3.1416f);
    EXPECT_GE(d.velocity, 0.1f);
    EXPECT_LE(d.velocity, 0.2f);
    // The tolerance is relative because the cosine nears 0 for angles close to a right angle,
    // which makes motion_b huge.
    EXPECT_NEAR(d.motion_b, 7 / (-2 * d.velocity * d.velocity * std::cos(d.angle) * std::cos(d.angle)),
                std::fabs(d.motion_b) * 1e-4f);
  }

  RunUntil(1.5);
  const float t = scatter.t;
  EXPECT_NEAR(t, 1.5f, 1e-3f);
  for (const auto& d : scatter.boneMovementData) {
    // Rebuilds each bone's offset from its own record. The squared term always comes to -3.5 * t *
    // t, whatever the speed and angle: with velocity 0.1 and angle 0, motion_b is -350, x is 0.15
    // at 1.5 s and y is about -7.9. A positive x is subtracted from the start, so it moves the
    // bone left.
    const float x = d.velocity * t * d.angleCos;
    const float y = x * d.angleTan + d.motion_b * x * x;
    const eng::Vec2 at = anim.skeleton().boneLocalPosition(d.id);
    EXPECT_NEAR(at.x, d.startPointX - x, 1e-3f) << "bone " << d.id;
    EXPECT_NEAR(at.y, d.startPointY + y, 1e-3f * (1 + std::fabs(y))) << "bone " << d.id;
  }
}

// Stands in for the game's layer table; an unknown name returns false and leaves `layer`
// untouched.
bool TestLayers(std::string_view name, int& layer) {
  if (name == "Effects") layer = 20;
  else if (name == "Pickups") layer = -40;
  else return false;
  return true;
}

TEST_F(PickupTest, SortLayerInGamePutsItsObjectsDrawablesIntoTheNamedLayer) {
  game::SortLayerInGame::SetLayerNames(&TestLayers);
  auto& trail = engine.CreateObject("Trail");
  auto& a = trail.AddComponent<eng::SpriteRenderer>("coin");
  auto& b = trail.AddComponent<eng::SpriteRenderer>("coin");
  auto& sort = trail.AddComponent<game::SortLayerInGame>();
  sort._name = "Effects";
  sort.index = 3;

  auto& other = engine.CreateObject("Unknown");
  auto& c = other.AddComponent<eng::SpriteRenderer>("coin");
  c.sortingLayer = 5;
  other.AddComponent<game::SortLayerInGame>()._name = "Nowhere";
  std::vector<std::string> errors;
  // The callback writes into `errors`, so `errors` is declared first and outlives the capture.
  eng::log::Capture capture([&](eng::log::Level level, std::string_view line) {
    if (level == eng::log::Level::Error) errors.emplace_back(line);
  });

  engine.Step(kFrame);
  EXPECT_EQ(a.sortingLayer, 20);
  EXPECT_EQ(b.sortingLayer, 20);
  EXPECT_EQ(a.orderInLayer, 3);
  EXPECT_EQ(b.orderInLayer, 3);
  EXPECT_EQ(c.sortingLayer, 5);  // an unknown name changes nothing and says so
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Nowhere"), std::string::npos);
  // The lookup belongs to the class, not to one object, so it would otherwise carry over into
  // later tests.
  game::SortLayerInGame::SetLayerNames(nullptr);
}

}  // namespace
}  // namespace pickups_test
