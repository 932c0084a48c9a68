// RagdollRig: bones become hinged bodies with limits, or loose pieces; both go with their owner.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/physics/ragdoll_rig.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::Vec2;

// A stick figure standing on the ground: hip (root), torso up, head, and a leg hanging down.
std::array<eng::RagdollBone, 4> Figure(Vec2 feet) {
  const Vec2 hip = feet + Vec2{0, 0.8f};
  return {{
      {-1, hip, 90, {0, 0}, {0.6f, 0}, 0.06f},                      // 0 torso, up from the hip
      {0, hip + Vec2{0, 0.6f}, 90, {0.15f, 0}, {0.15f, 0}, 0.15f},  // 1 head, a ball on the torso's tip
      {0, hip, -90, {0, 0}, {0.8f, 0}, 0.05f},                      // 2 leg, down from the hip
      {0, hip + Vec2{0, 0.5f}, -45, {0, 0}, {0.5f, 0}, 0.045f},     // 3 arm
  }};
}

float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }

TEST_F(PhysicsTest, AHingedRagdollFlungByItsRootKeepsItsJointsAndLandsInOnePiece) {
  MakeGround();
  auto& enemy = engine.CreateObject("enemy");
  const auto bones = Figure({0, kGroundTop});
  eng::RagdollRig rig;
  eng::RagdollDef def;
  def.owner = &enemy;
  def.jointLimit = 40;
  rig.BuildHinged(world, bones, def);
  ASSERT_EQ(rig.boneCount(), 4);
  EXPECT_EQ(world.jointCount(), 3u);
  EXPECT_FLOAT_EQ(world.BodyMass(rig.root()), 20.0f);
  EXPECT_FLOAT_EQ(world.BodyMass(rig.body(1)), 8.0f);

  // The fling of a killing blow: (0.7, 1.5) x 10000, a one-time force on the root.
  rig.PushRoot(Vec2{0.7f, 1.5f} * 10000);
  EXPECT_NEAR(world.BodyVelocity(rig.root()).x, 7, 0.01f);
  // Worst joint angle and worst hinge gap over the bones.
  auto measure = [&](float& limit, float& gap) {
    limit = gap = 0;
    for (int b = 1; b < rig.boneCount(); ++b) {
      limit = std::max(limit, std::fabs(world.JointAngle(rig.joint(b))));
      // Where the child's start should sit on its parent (every parent here is the torso).
      const eng::RagdollBone& bone = bones[static_cast<std::size_t>(b)];
      const Vec2 restOffset = eng::Rotate(bone.start - bones[0].start, -bones[0].angle);
      const Vec2 hinge = rig.BoneStart(0) + eng::Rotate(restOffset, rig.BoneAngle(0));
      gap = std::max(gap, eng::Distance(hinge, rig.BoneStart(b)));
    }
  };
  float flightLimit = 0, worstGap = 0, limit = 0, gap = 0;
  for (int step = 0; step < 200; ++step) {
    world.FixedStep(0.02f);
    measure(limit, gap);
    if (step < 60) flightLimit = std::max(flightLimit, limit);  // it lands at about step 70
    worstGap = std::max(worstGap, gap);
  }
  // Box2D's limits hold within its slop in the air and at rest; the hard landing bends the head
  // past its limit for a few steps, but no hinge lets go.
  EXPECT_LE(flightLimit, 40 + 2.5f);
  EXPECT_LT(worstGap, 0.2f);
  EXPECT_LE(limit, 40 + 2.5f);
  EXPECT_LT(gap, 0.02f);
  EXPECT_GT(rig.BoneStart(0).x, 2.0f);  // flung to the right
  for (int b = 0; b < rig.boneCount(); ++b) EXPECT_GT(rig.BoneStart(b).y, kGroundTop - 0.05f);

  engine.Destroy(enemy);
  engine.Step(kFrame);
  EXPECT_EQ(world.bodyCount(), 1u);  // only the ground
  EXPECT_EQ(world.jointCount(), 0u);
  EXPECT_FALSE(world.IsValid(rig.root()));
  EXPECT_NEAR(rig.BoneStart(0).y, bones[0].start.y, 1e-5f);  // the rest pose once gone
  rig.Destroy();                                             // harmless after the owner took the bodies
}

TEST_F(PhysicsTest, LoosePiecesFlyApartWithoutTurningAndNeverTouchEachOther) {
  world.setGravity({0, 0});
  const auto bones = Figure({0, 0});
  eng::RagdollRig rig;
  eng::RagdollDef def;
  def.fixedRotation = true;
  rig.BuildLoose(world, bones, def);
  EXPECT_EQ(world.jointCount(), 0u);
  // All pieces overlap at the hip; of one rig, they do not push each other apart.
  for (int i = 0; i < 25; ++i) world.FixedStep(0.02f);
  for (int b = 0; b < rig.boneCount(); ++b)
    EXPECT_LT(eng::Distance(rig.BoneStart(b), bones[static_cast<std::size_t>(b)].start), 1e-4f);

  // The explosion: each piece pushed away from the fighter on the left and upwards.
  for (int b = 0; b < rig.boneCount(); ++b) rig.Push(b, {100.0f + 10.0f * static_cast<float>(b), 300});
  for (int i = 0; i < 25; ++i) world.FixedStep(0.02f);
  for (int b = 0; b < rig.boneCount(); ++b) {
    SCOPED_TRACE(b);
    const Vec2 moved = rig.BoneStart(b) - bones[static_cast<std::size_t>(b)].start;
    EXPECT_GT(moved.x, 0.0f);
    EXPECT_GT(moved.y, 0.0f);
    EXPECT_NEAR(Wrap(rig.BoneAngle(b) - bones[static_cast<std::size_t>(b)].angle), 0.0f, 1e-3f);
  }
  rig.Destroy();
  EXPECT_EQ(world.bodyCount(), 0u);
}

}  // namespace
}  // namespace physics_test
