// The show-only world: pieces of the dead fall and rest on copies of the ground, but never touch,
// block or reorder anything of the battle; unsimulated they keep their ids and pose; an emptied
// world is made anew and its copies follow the ground they copy.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/ragdoll_rig.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::PhysicsLayers;
using eng::Vec2;

// Five loose pieces in a row at `height`, over x = -0.4 .. 0.4.
std::array<eng::RagdollBone, 5> Pieces(float height) {
  std::array<eng::RagdollBone, 5> bones{};
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const float x = -0.4f + 0.2f * static_cast<float>(i);
    bones[i] = {-1, {x, height}, 0, {0, 0}, {0.3f, 0}, 0.08f};
  }
  return bones;
}

float LowestPiece(const eng::PhysicsWorld& world, const eng::RagdollRig& rig) {
  float y = 1e9f;
  for (int b = 0; b < rig.boneCount(); ++b) y = std::min(y, world.BodyPosition(rig.body(b)).y);
  return y;
}

float HighestPiece(const eng::PhysicsWorld& world, const eng::RagdollRig& rig) {
  float y = -1e9f;
  for (int b = 0; b < rig.boneCount(); ++b) y = std::max(y, world.BodyPosition(rig.body(b)).y);
  return y;
}

// A fighter walking right over the ground, on the default layer, which pieces would touch if
// they shared its world; with or without pieces dropped onto it.
struct Battle {
  eng::Engine engine;
  eng::PhysicsWorld& world = eng::PhysicsWorld::Get(engine);
  eng::GameObject* fighter = nullptr;
  ContactLog* log = nullptr;
  eng::RagdollRig rig;

  explicit Battle(bool pieces) {
    auto& g = engine.CreateObject("Ground");
    g.setTag("Platform");
    g.setLayer(PhysicsLayers::kGround);
    g.transform().setPosition({5, kGroundTop - 0.5f});
    g.AddComponent<eng::BoxCollider2D>(Vec2{40, 1});
    {
      eng::Engine::BuildScope scope(engine);
      fighter = &engine.CreateObject("Fighter");
      fighter->setTag("Player");
      fighter->transform().setPosition({-1, kGroundTop + 0.85f});
      fighter->AddComponent<eng::Rigidbody2D>().setFreezeRotation(true);
      fighter->AddComponent<eng::CapsuleCollider2D>(Vec2{0.5f, 1.7f});
      log = &fighter->AddComponent<ContactLog>();
    }
    engine.RunFor(0.5f, kFrame);  // settles on the ground
    if (pieces) {
      const auto bones = Pieces(kGroundTop + 3);
      eng::RagdollDef def;
      rig.BuildLoose(world, bones, def);
    }
  }
  void Walk(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      fighter->GetComponent<eng::Rigidbody2D>()->setVelocity({1.0f, 0});
      engine.Step(kFrame);
    }
  }
};

TEST(ShowOnlyWorld, PiecesFallThroughTheFighterOntoTheGroundAndTheBattleRunsAsWithout) {
  // One engine at a time: the plain battle's course is written down, then the one with pieces
  // must follow it.
  struct Moment {
    float x, y;
    std::size_t contacts;
  };
  std::vector<Moment> course;
  decltype(ContactLog::collisions) plainCollisions;
  {
    Battle plain(false);
    for (int i = 0; i < 4; ++i) {
      plain.Walk(0.5f);
      const Vec2 at = plain.fighter->transform().position();
      course.push_back({at.x, at.y, plain.world.gameplayContactCount()});
    }
    plainCollisions = plain.log->collisions;
  }
  Battle pieces(true);
  ASSERT_EQ(pieces.world.showOnlyBodyCount(), 5u);
  ASSERT_EQ(PhysicsLayers::kDefault, pieces.fighter->layer());
  ASSERT_TRUE(pieces.world.GetLayerCollision(PhysicsLayers::kRagdoll, PhysicsLayers::kDefault));
  std::size_t mostShowContacts = 0;
  for (const Moment& m : course) {
    pieces.Walk(0.5f);
    mostShowContacts = std::max(mostShowContacts, pieces.world.showOnlyContactCount());
    // Bit for bit: the pieces change nothing in the gameplay world, not even contact order.
    EXPECT_EQ(pieces.fighter->transform().position().x, m.x);
    EXPECT_EQ(pieces.fighter->transform().position().y, m.y);
    EXPECT_EQ(pieces.world.gameplayContactCount(), m.contacts);
  }
  EXPECT_GT(mostShowContacts, 0u);
  EXPECT_EQ(pieces.log->collisions, plainCollisions);
  EXPECT_TRUE(pieces.log->triggers.empty());
  // They came down through the fighter's capsule and rest on the ground's top.
  EXPECT_GT(LowestPiece(pieces.world, pieces.rig), kGroundTop + 0.05f);
  EXPECT_LT(HighestPiece(pieces.world, pieces.rig), kGroundTop + 0.12f);

  // Rays of the battle pass the pieces whatever the mask; the show-only ray finds them.
  const Vec2 above{0, kGroundTop + 2};
  auto hit = pieces.world.Raycast(above, {0, -1}, 5);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->tag(), "Platform");
  EXPECT_NEAR(hit->point.y, kGroundTop, 1e-3f);
  EXPECT_FALSE(pieces.world.Raycast(above, {0, -1}, 5, PhysicsLayers::Bit(PhysicsLayers::kRagdoll)));
  auto piece = pieces.world.RaycastShowOnly(above, {0, -1}, 5);
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->collider.get(), nullptr);
  EXPECT_NEAR(piece->point.y, kGroundTop + 0.16f, 0.02f);
}

TEST_F(PhysicsTest, UnsimulatedPiecesKeepTheirIdsAndPoseUntilSwitchedOn) {
  world.setSimulateShowOnly(false);
  MakeGround();
  const auto bones = Pieces(kGroundTop + 2);
  eng::RagdollRig rig;
  eng::RagdollDef def;
  def.rootMass = 1;  // a push of (50, 300) throws each piece at (1, 6) units per second
  rig.BuildLoose(world, bones, def);
  for (int b = 0; b < rig.boneCount(); ++b) rig.Push(b, {50, 300});
  world.SetBodyEnabled(rig.body(4), false);
  Run(1);
  EXPECT_EQ(world.bodyCount(), 6u);
  EXPECT_EQ(world.showOnlyBodyCount(), 5u);
  EXPECT_EQ(world.showOnlyContactCount(), 0u);
  EXPECT_EQ(world.awakeBodyCount(), 0u);
  for (int b = 0; b < rig.boneCount(); ++b) {
    SCOPED_TRACE(b);
    EXPECT_TRUE(world.IsValid(rig.body(b)));
    EXPECT_EQ(world.IsBodyEnabled(rig.body(b)), b != 4);
    EXPECT_EQ(rig.BoneStart(b).y, bones[static_cast<std::size_t>(b)].start.y);
  }

  world.setSimulateShowOnly(true);
  Run(3);
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(b);
    EXPECT_NEAR(rig.BoneStart(b).y, kGroundTop + 0.08f, 0.03f);  // thrown up, landed
    EXPECT_GT(rig.BoneStart(b).x, bones[static_cast<std::size_t>(b)].start.x + 0.5f);
  }
  EXPECT_FALSE(world.IsBodyEnabled(rig.body(4)));  // asked off while unsimulated: stays off
  EXPECT_EQ(rig.BoneStart(4).y, bones[4].start.y);
}

TEST_F(PhysicsTest, AnEmptiedShowOnlyWorldIsMadeAnewAndItsGroundFollowsTheRealOne) {
  auto& ground = MakeGround();
  eng::RagdollRig rig;
  rig.BuildLoose(world, Pieces(kGroundTop + 1), eng::RagdollDef{});
  Run(1.5f);
  EXPECT_NEAR(LowestPiece(world, rig), kGroundTop + 0.08f, 0.02f);
  const std::uint64_t builds = world.showOnlyWorldBuilds();
  world.FixedStep(0.02f);
  EXPECT_EQ(world.showOnlyWorldBuilds(), builds);  // not while it holds pieces
  rig.Destroy();
  EXPECT_EQ(world.showOnlyBodyCount(), 0u);
  world.FixedStep(0.02f);
  EXPECT_EQ(world.showOnlyWorldBuilds(), builds + 1);
  world.FixedStep(0.02f);
  EXPECT_EQ(world.showOnlyWorldBuilds(), builds + 1);  // once, not on every empty step
  EXPECT_EQ(world.showOnlyContactCount(), 0u);

  // The new world has the ground again, where the ground is now.
  ground.transform().setPosition(ground.transform().position() + Vec2{0, -1});
  rig.BuildLoose(world, Pieces(kGroundTop + 1), eng::RagdollDef{});
  Run(1.5f);
  EXPECT_NEAR(LowestPiece(world, rig), kGroundTop - 1 + 0.08f, 0.02f);
  // A ground made wider is copied again.
  ground.GetComponent<eng::BoxCollider2D>()->setSize({80, 1});
  for (int b = 0; b < rig.boneCount(); ++b) {
    world.SetBodyTransform(rig.body(b), {-30, kGroundTop}, 0);
    world.SetBodyVelocity(rig.body(b), {0, -0.1f});  // wakes it
  }
  Run(1);
  EXPECT_NEAR(LowestPiece(world, rig), kGroundTop - 1 + 0.08f, 0.02f);
  // And one the pieces no longer touch lets them through.
  world.SetLayerCollision(PhysicsLayers::kRagdoll, PhysicsLayers::kGround, false);
  Run(1);
  EXPECT_LT(HighestPiece(world, rig), kGroundTop - 3);
  rig.Destroy();
}

TEST_F(PhysicsTest, AShowOnlyBodyCannotBeHingedToAGameplayOne) {
  eng::BodyDef piece;
  piece.layer = PhysicsLayers::kRagdoll;
  const eng::BodyId a = world.CreateBody(piece);
  const eng::BodyId b = world.CreateBody(eng::BodyDef{});
  const eng::BodyId c = world.CreateBody(piece);
  EXPECT_FALSE(world.CreateRevoluteJoint({a, b}));
  const eng::JointId j = world.CreateRevoluteJoint({a, c});
  EXPECT_TRUE(world.IsValid(j));
  world.DestroyBody(c);  // takes the hinge with it
  EXPECT_FALSE(world.IsValid(j));
  EXPECT_EQ(world.jointCount(), 0u);
  EXPECT_EQ(world.showOnlyBodyCount(), 1u);
}

}  // namespace
}  // namespace physics_test
