// Ragdoll and ExplosionRagdoll on a stick-figure skeleton: bodies from the pose shown (flipped
// and scaled too), the bones following the bodies, and the bodies' end.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/random.h"
#include "engine/physics/explosion_ragdoll.h"
#include "engine/physics/ragdoll.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::Vec2;

// Root at the feet; hips with no shape; torso, head ball, one arm with an "attack" point at its
// hand, two legs of two bones each.
const char* const kFigure = R"({
  "skeleton": {"name": "figure"},
  "bones": [
    {"name": "root"},
    {"name": "hips", "parent": "root", "y": 0.85},
    {"name": "torso", "parent": "hips", "rotation": 90, "length": 0.5},
    {"name": "head", "parent": "torso", "x": 0.5},
    {"name": "arm", "parent": "torso", "x": 0.45, "rotation": -150, "length": 0.35},
    {"name": "thigh_l", "parent": "hips", "rotation": -100, "length": 0.42},
    {"name": "shin_l", "parent": "thigh_l", "x": 0.42, "length": 0.43},
    {"name": "thigh_r", "parent": "hips", "rotation": -80, "length": 0.42},
    {"name": "shin_r", "parent": "thigh_r", "x": 0.42, "length": 0.43}
  ],
  "slots": [
    {"name": "torso", "bone": "torso", "attachment": "c", "attachments": {"c": {"type": "capsule", "radius": 0.06}}},
    {"name": "head", "bone": "head", "attachment": "c", "attachments": {"c": {"type": "circle", "x": 0.15, "radius": 0.15}}},
    {"name": "arm", "bone": "arm", "attachment": "c", "attachments": {"c": {"type": "capsule", "radius": 0.05}}},
    {"name": "hand", "bone": "arm", "attachment": "attack", "attachments": {"attack": {"type": "point", "x": 0.35}}},
    {"name": "thigh_l", "bone": "thigh_l", "attachment": "c", "attachments": {"c": {"type": "capsule", "radius": 0.05}}},
    {"name": "shin_l", "bone": "shin_l", "attachment": "c", "attachments": {"c": {"type": "capsule", "radius": 0.05}}},
    {"name": "thigh_r", "bone": "thigh_r", "attachment": "c", "attachments": {"c": {"type": "capsule", "radius": 0.05}}},
    {"name": "shin_r", "bone": "shin_r", "attachment": "c", "attachments": {"c": {"type": "capsule", "radius": 0.05}}}
  ],
  "clips": {"idle": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": -150}, {"time": 1, "angle": -100}]}}}}
})";

std::shared_ptr<const eng::SkeletonData> Figure() {
  static auto data = [] {
    auto r = eng::SkeletonLoader::Parse(kFigure, "figure.json");
    EXPECT_TRUE(r) << r.error;
    return r.data;
  }();
  return data;
}

float AngleGap(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

class RagdollTest : public PhysicsTest {
 protected:
  eng::GameObject& MakeEnemy(Vec2 feet, bool flip = false, float scale = 1) {
    auto& enemy = engine.CreateObject("enemy");
    enemy.setTag("Enemy");
    enemy.transform().setPosition(feet);
    enemy.transform().setLocalScale({scale, scale});
    auto& anim = enemy.AddComponent<eng::SkeletonAnimation>(Figure());
    anim.startingAnimation = "idle";
    anim.setFlipX(flip);
    enemy.AddComponent<eng::Ragdoll>();
    enemy.AddComponent<eng::ExplosionRagdoll>();
    engine.Step(kFrame);
    return enemy;
  }
  static eng::SkeletonAnimation& Anim(eng::GameObject& o) { return *o.GetComponent<eng::SkeletonAnimation>(); }

  // Every piece sits where its bone is drawn.
  static void ExpectBonesOnBodies(eng::GameObject& o, const eng::RagdollBase& r, float tolerance) {
    for (int p = 0; p < r.pieceCount(); ++p) {
      SCOPED_TRACE(p);
      const eng::BonePose bone = Anim(o).BoneWorld(r.boneOfPiece(p));
      EXPECT_LT(eng::Distance(bone.position, r.rig().BoneStart(p)), tolerance);
      EXPECT_LT(AngleGap(bone.rotation, r.rig().BoneAngle(p)), 0.1f);
    }
  }
};

TEST_F(RagdollTest, AFlungRagdollFliesAsOneBodyAndTheBonesFollowIt) {
  MakeGround();
  auto& enemy = MakeEnemy({0, kGroundTop});
  auto& ragdoll = *enemy.GetComponent<eng::Ragdoll>();
  ragdoll.Apply(1);
  ASSERT_TRUE(ragdoll.isActive());
  // Hips (linking the torso and legs) up to the shins; the feet root and the hand point follow.
  EXPECT_EQ(ragdoll.pieceCount(), 8);
  EXPECT_EQ(world.jointCount(), 7u);
  EXPECT_EQ(ragdoll.boneOfPiece(0), Figure()->FindBone("hips"));
  EXPECT_FLOAT_EQ(world.BodyMass(ragdoll.rootBody()), 20.0f);
  ExpectBonesOnBodies(enemy, ragdoll, 1e-4f);

  // A hard fling of a killing blow from the left.
  ragdoll.PushRoot(Vec2{0.7f, 1.5f} * 12000);
  float highest = kGroundTop;
  for (int i = 0; i < 150; ++i) {
    engine.Step(kFrame);
    highest = std::max(highest, Anim(enemy).BoneWorld(ragdoll.boneOfPiece(0)).position.y);
  }
  ExpectBonesOnBodies(enemy, ragdoll, 1e-3f);
  const Vec2 hips = Anim(enemy).BoneWorld(ragdoll.boneOfPiece(0)).position;
  EXPECT_GT(hips.x, 1.0f);
  EXPECT_GT(highest, kGroundTop + 2.0f);
  for (int p = 0; p < ragdoll.pieceCount(); ++p) EXPECT_GT(ragdoll.rig().BoneStart(p).y, kGroundTop - 0.05f);
  // The shins still hang from the thighs, and the hand point rides on the arm.
  const eng::BonePose thigh = Anim(enemy).BoneWorld(Figure()->FindBone("thigh_l"));
  const eng::BonePose shin = Anim(enemy).BoneWorld(Figure()->FindBone("shin_l"));
  EXPECT_NEAR(eng::Distance(thigh.position, shin.position), 0.42f, 0.03f);
  const eng::BonePose arm = Anim(enemy).BoneWorld(Figure()->FindBone("arm"));
  EXPECT_NEAR(eng::Distance(*Anim(enemy).WorldPoint("attack"), arm.position), 0.35f, 1e-3f);

  engine.Destroy(enemy);
  engine.Step(kFrame);
  EXPECT_EQ(world.bodyCount(), 1u);
  EXPECT_EQ(world.jointCount(), 0u);
}

TEST_F(RagdollTest, BodiesTakeTheFlippedAndScaledPoseShown) {
  for (const bool flip : {false, true}) {
    SCOPED_TRACE(flip);
    auto& enemy = MakeEnemy({3, 0}, flip, 1.5f);
    auto& ragdoll = *enemy.GetComponent<eng::Ragdoll>();
    const eng::BonePose headBone = Anim(enemy).BoneWorld(Figure()->FindBone("head"));
    const Vec2 headCentre = Anim(enemy).ObjectToWorld().Apply(
        Anim(enemy).skeleton().boneWorld(Figure()->FindBone("head")).Apply({0.15f, 0}));
    ragdoll.Apply(0);  // weightless: nothing should move
    ExpectBonesOnBodies(enemy, ragdoll, 1e-4f);
    engine.RunFor(0.2f, kFrame);
    ExpectBonesOnBodies(enemy, ragdoll, 1e-3f);
    EXPECT_LT(eng::Distance(Anim(enemy).BoneWorld(Figure()->FindBone("head")).position, headBone.position), 1e-3f);
    // The head's ball is where the head is drawn, at its drawn size.
    auto hit = world.RaycastShowOnly(headCentre + Vec2{0, 5}, {0, -1}, 10,
                                     eng::PhysicsLayers::Bit(eng::PhysicsLayers::kRagdoll));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, headCentre.x, 1e-3f);
    EXPECT_NEAR(hit->point.y, headCentre.y + 0.15f * 1.5f, 0.01f);
    EXPECT_EQ(hit->gameObject.get(), &enemy);
    engine.Destroy(enemy);
    engine.Step(kFrame);
  }
}

TEST_F(RagdollTest, AnExplosionSendsFreePiecesAwayFromTheStrikerWithoutTurning) {
  eng::Random::Seed(7);
  MakeGround();
  auto& enemy = MakeEnemy({0, kGroundTop});
  auto& boom = *enemy.GetComponent<eng::ExplosionRagdoll>();
  boom.isLeft = true;  // the fighter is on the right
  boom.Apply();
  ASSERT_EQ(boom.pieceCount(), 8);
  EXPECT_EQ(world.jointCount(), 0u);
  std::vector<eng::BonePose> before;
  for (int p = 0; p < boom.pieceCount(); ++p) before.push_back(Anim(enemy).BoneWorld(boom.boneOfPiece(p)));
  engine.RunFor(0.3f, kFrame);
  for (int p = 0; p < boom.pieceCount(); ++p) {
    SCOPED_TRACE(p);
    const eng::BonePose now = Anim(enemy).BoneWorld(boom.boneOfPiece(p));
    const Vec2 moved = now.position - before[static_cast<std::size_t>(p)].position;
    EXPECT_LT(moved.x, 0.0f);
    EXPECT_GT(moved.y, 0.3f);  // 200..399 up on a 1 kg piece: 4..8 units per second at first
    EXPECT_LT(AngleGap(now.rotation, before[static_cast<std::size_t>(p)].rotation), 0.01f);
  }
  // The pieces are drawn by the skeleton, so fading its alpha fades them; they go with the enemy.
  engine.Destroy(enemy, 1.0f);
  engine.RunFor(1.1f, kFrame);
  EXPECT_EQ(world.bodyCount(), 1u);
}

TEST_F(RagdollTest, HidingTheObjectEndsTheRagdollAndGivesTheBonesBack) {
  auto& enemy = MakeEnemy({0, 0});
  auto& ragdoll = *enemy.GetComponent<eng::Ragdoll>();
  ragdoll.Apply(1);
  engine.RunFor(0.3f, kFrame);
  ASSERT_GT(world.bodyCount(), 0u);
  enemy.SetActive(false);  // a pooled enemy despawned
  EXPECT_FALSE(ragdoll.isActive());
  EXPECT_EQ(world.bodyCount(), 0u);
  for (int b = 0; b < Anim(enemy).boneCount(); ++b) EXPECT_FALSE(Anim(enemy).skeleton().hasBoneOverride(b));
  enemy.SetActive(true);
  engine.Step(kFrame);
  EXPECT_NEAR(Anim(enemy).BoneWorld(Figure()->FindBone("hips")).position.y, 0.85f, 1e-4f);  // standing again
}

}  // namespace
}  // namespace physics_test
