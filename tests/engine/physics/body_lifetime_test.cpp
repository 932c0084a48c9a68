// Body lifetimes: destruction, deactivation, components removed on their own, and bodies and
// joints made from code.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::Vec2;

// Follows physics bodies from creation to removal and checks that the world keeps none it should
// have dropped. Each test uses the fixture's engine and world: it builds objects or raw bodies,
// lets them settle, then destroys, hides or changes them and compares body, pair and joint counts,
// ids and ray hits. Destroy takes full effect when a frame ends, so most tests step the engine
// before counting, while some look earlier on purpose. Ids outlive their bodies and are tested
// with IsValid.
class SelfDestruct : public eng::Component {
 public:
  bool armed = false;
  // Destruction is asked for in the middle of a frame, so the body has to be gone when that same
  // Step returns.
  void Update() override {
    if (armed) engine().Destroy(gameObject());
  }
};

TEST_F(PhysicsTest, ADestroyedObjectsBodyIsGoneTheSameFrame) {
  MakeGround();
  auto& fighter = MakeFighter({0, 0});
  auto& bomb = fighter.AddComponent<SelfDestruct>();
  Run(1.0f);
  ASSERT_EQ(world.bodyCount(), 2u);
  ASSERT_EQ(world.touchingPairCount(), 1u);
  // Copied while the component still exists, to test the id once its body is gone.
  const eng::BodyId body = fighter.GetComponent<eng::Rigidbody2D>()->body();

  bomb.armed = true;
  engine.Step(kFrame);
  EXPECT_EQ(world.bodyCount(), 1u);
  EXPECT_FALSE(world.IsValid(body));
  EXPECT_EQ(world.touchingPairCount(), 0u);
  // Cast down through the place where the fighter stood; reaching the platform shows that no shape
  // was left behind.
  auto hit = world.Raycast({0, 2}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->tag(), "Platform");
}

TEST_F(PhysicsTest, AnObjectMarkedForDestructionStopsTouchingAtOnce) {
  MakeGround();
  auto& fighter = MakeFighter({0, -1.45f});
  Run(0.2f);
  engine.Destroy(fighter);
  // Still there until the end of the frame, but no longer in the way of rays or steps.
  auto hit = world.Raycast({0, 2}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->tag(), "Platform");
  // Steps the world alone, so the object is still only marked and has not yet been removed by the
  // end of a frame.
  world.FixedStep(0.02f);
  EXPECT_EQ(world.touchingPairCount(), 0u);
  engine.Step(kFrame);
  EXPECT_EQ(world.bodyCount(), 1u);
}

TEST_F(PhysicsTest, AHiddenObjectsBodyTouchesNothingAndComesBackAtRest) {
  MakeGround();
  auto& fighter = MakeFighter({0, 3});
  auto& rb = *fighter.GetComponent<eng::Rigidbody2D>();
  // Lets the fighter pick up falling speed, so that the zero velocity after it is shown again
  // means something.
  Run(0.3f);
  fighter.SetActive(false);
  // The id still refers to the same body: hiding switches it off and does not destroy it.
  EXPECT_FALSE(world.IsBodyEnabled(rb.body()));
  // A level ray at the fighter's own height, which would hit it if its shape still counted.
  EXPECT_FALSE(world.Raycast({-2, fighter.transform().position().y}, {1, 0}, 10));
  const Vec2 hiddenAt = fighter.transform().position();
  Run(0.5f);
  EXPECT_EQ(fighter.transform().position(), hiddenAt);

  // Shown again somewhere else, as a pooled copy is: it starts there, still.
  fighter.transform().setPosition({6, 0});
  fighter.SetActive(true);
  EXPECT_TRUE(world.IsBodyEnabled(rb.body()));
  EXPECT_EQ(rb.velocity(), Vec2{});
  EXPECT_NEAR(world.BodyPosition(rb.body()).x, 6, 1e-5f);
  Run(1.5f);
  // At rest the centre is 0.85 above the ground, so the body fell and collided normally after its
  // return.
  EXPECT_NEAR(fighter.transform().position().y, kGroundTop + 0.85f, 0.03f);
  EXPECT_EQ(world.bodyCount(), 2u);
}

TEST_F(PhysicsTest, RemovingOnlyTheRigidbodyLeavesAStaticCollider) {
  MakeGround();
  auto& enemy = MakeFighter({0, 0}, "Enemy");
  Run(1.0f);
  // Destroys the component alone; the object and its capsule stay.
  engine.Destroy(*enemy.GetComponent<eng::Rigidbody2D>());
  engine.Step(kFrame);
  EXPECT_EQ(enemy.GetComponent<eng::Rigidbody2D>(), nullptr);
  auto* capsule = enemy.GetComponent<eng::CapsuleCollider2D>();
  EXPECT_TRUE(capsule->isAttached());
  EXPECT_EQ(capsule->attachedRigidbody(), nullptr);
  // Still two: the collider keeps a body in the world, now a static one without a Rigidbody2D.
  EXPECT_EQ(world.bodyCount(), 2u);
  const Vec2 at = enemy.transform().position();
  Run(0.5f);
  // Compared exactly, as a static body must not move at all, not even by a little settling.
  EXPECT_EQ(enemy.transform().position(), at);
  EXPECT_TRUE(world.Raycast({-2, at.y}, {1, 0}, 10));
}

TEST_F(PhysicsTest, ARigidbodyAddedLaterTakesOverTheObjectsColliders) {
  MakeGround();
  auto& crate = engine.CreateObject("crate");
  crate.transform().setPosition({0, 1});
  auto& box = crate.AddComponent<eng::BoxCollider2D>(Vec2{1, 1});
  Run(0.2f);
  EXPECT_EQ(crate.transform().position().y, 1.0f);  // static so far
  auto& rb = crate.AddComponent<eng::Rigidbody2D>();
  // True as soon as the component is added, with no step in between.
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  // The dynamic body takes the place of the static one, so the crate still counts once beside the
  // ground.
  EXPECT_EQ(world.bodyCount(), 2u);
  Run(1.0f);
  // The box is 1 high, so its centre comes to rest half a unit above the ground.
  EXPECT_NEAR(crate.transform().position().y, kGroundTop + 0.5f, 0.03f);
}

TEST_F(PhysicsTest, CodeBodiesAndLimitedHingesForRagdolls) {
  // A shoulder fixed in place and an arm hanging from it, limited to 30 degrees either way.
  eng::BodyDef shoulderDef;
  shoulderDef.type = eng::BodyType::Static;
  const eng::BodyId shoulder = world.CreateBody(shoulderDef);
  eng::BodyDef armDef;
  armDef.position = {0.5f, 0};
  const eng::BodyId arm = world.CreateBody(armDef);
  eng::ShapeDef bone;
  bone.kind = eng::ShapeKind::Capsule;
  bone.size = {1, 0.1f};
  bone.density = 2;
  world.AddShape(arm, bone);
  // A capsule 1 long and 0.1 thick is a 0.9 by 0.1 box plus two half circles of radius 0.05: 0.09
  // + 0.00785 = 0.09785, which at density 2 gives a mass of about 0.196.
  EXPECT_NEAR(world.BodyMass(arm), 2 * (0.9f * 0.1f + 3.14159f * 0.05f * 0.05f), 0.01f);

  eng::JointDef hinge;
  hinge.a = shoulder;
  hinge.b = arm;
  hinge.anchor = {0, 0};
  hinge.enableLimit = true;
  // Limits are in degrees. The arm reaches out to the right, so sinking under gravity turns it
  // towards the negative one.
  hinge.lowerAngle = -30;
  hinge.upperAngle = 30;
  const eng::JointId joint = world.CreateRevoluteJoint(hinge);
  ASSERT_TRUE(world.IsValid(joint));
  // 100 steps of 0.02 s give the arm two seconds to swing down and settle.
  for (int i = 0; i < 100; ++i) world.FixedStep(0.02f);
  // Gravity swings the arm down onto its lower limit, and the hinge holds it at the shoulder.
  EXPECT_NEAR(world.JointAngle(joint), -30, 1.5f);
  EXPECT_NEAR(world.BodyAngle(arm), -30, 1.5f);
  const Vec2 elbow = world.BodyPosition(arm);
  // This is the arm's centre, which began 0.5 from the hinge at the origin; the same distance now
  // shows that the joint has not let it drift.
  EXPECT_NEAR(elbow.Length(), 0.5f, 0.01f);

  world.DestroyBody(arm);
  EXPECT_FALSE(world.IsValid(arm));
  EXPECT_FALSE(world.IsValid(joint));  // went with its body
  EXPECT_EQ(world.jointCount(), 0u);
  world.DestroyBody(arm);  // stale: ignored
  const eng::BodyId reused = world.CreateBody(armDef);
  // The slot is used again, yet the old id stays invalid, so an id must be told apart by more than
  // its index.
  EXPECT_EQ(reused.index, arm.index);
  EXPECT_FALSE(world.IsValid(arm));
  EXPECT_TRUE(world.IsValid(reused));
}

TEST_F(PhysicsTest, CodeBodiesGoWithTheirOwner) {
  auto& enemy = engine.CreateObject("enemy");
  eng::BodyDef piece;
  // The owner is the only link between these bodies and the object, as no component holds them.
  piece.owner = &enemy;
  std::vector<eng::BodyId> pieces;
  for (int i = 0; i < 5; ++i) pieces.push_back(world.CreateBody(piece));
  // Made without an owner, so it must survive when the enemy goes.
  const eng::BodyId loose = world.CreateBody({});
  world.AddShape(pieces[0], {});
  // Joins two owned bodies, with limits of -10 to 10 degrees; the joint has to go with them.
  ASSERT_TRUE(world.CreateRevoluteJoint({pieces[0], pieces[1], {}, true, -10, 10}));
  engine.Destroy(enemy);
  engine.Step(kFrame);
  for (eng::BodyId b : pieces) EXPECT_FALSE(world.IsValid(b));
  EXPECT_TRUE(world.IsValid(loose));
  EXPECT_EQ(world.bodyCount(), 1u);
  EXPECT_EQ(world.jointCount(), 0u);
}

TEST_F(PhysicsTest, BodiesAreCountedUnderTheObjectsTheyBelongTo) {
  auto& ground = MakeGround();
  auto& fighter = MakeFighter({0, 0});
  auto& enemy = engine.CreateObject("enemy");
  // A child of the enemy, which has no body of its own, so all that is counted under the enemy
  // comes from here.
  auto& bone = engine.CreateObject("bone", &enemy);
  eng::BodyDef piece;
  piece.owner = &bone;
  for (int i = 0; i < 3; ++i) world.CreateBody(piece);
  world.CreateBody({});  // nobody's
  engine.Step(kFrame);
  EXPECT_EQ(world.BodyCountUnder(enemy), 3u);  // through its child
  EXPECT_EQ(world.BodyCountUnder(bone), 3u);
  EXPECT_EQ(world.BodyCountUnder(fighter), 1u);
  EXPECT_EQ(world.BodyCountUnder(ground), 1u);
  // Three pieces, the ground, the fighter and the body that nobody owns.
  EXPECT_EQ(world.bodyCount(), 6u);
}

}  // namespace
}  // namespace physics_test
