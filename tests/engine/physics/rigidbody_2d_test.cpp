// Rigidbody2D: one-time forces, kinematic bodies, settings, and how bodies follow transforms.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::Vec2;

TEST_F(PhysicsTest, AOneTimeForceChangesVelocityByForceTimesOneStepOverMass) {
  struct Case {
    Vec2 force;
    float mass;
    Vec2 change;
  };
  const Case cases[] = {
      {{400, 0}, 1, {8, 0}},  // the archers' arrows and the axe lunge
      {{-400, 0}, 2, {-4, 0}},
      {{-0.6f * 120, 1.2f * 120}, 1.5f, {-0.96f, 1.92f}},  // a knock-down bounce
      {{0, 0}, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mass);
    // Once with the body made, once before it exists (a template's builder pushing its copy).
    auto& made = MakeFighter({0, 0});
    auto& rb = *made.GetComponent<eng::Rigidbody2D>();
    rb.setMass(c.mass);
    rb.setVelocity({1, 1});
    rb.AddForce(c.force);
    EXPECT_NEAR(rb.velocity().x, 1 + c.change.x, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, 1 + c.change.y, 1e-4f);

    eng::Engine::BuildScope scope(engine);
    auto& early = engine.CreateObject("early");
    auto& erb = early.AddComponent<eng::Rigidbody2D>();
    early.AddComponent<eng::CircleCollider2D>(3.0f);  // big: the mass still is the one set
    erb.setMass(c.mass);
    erb.AddForce(c.force);
    EXPECT_FALSE(erb.body());
    EXPECT_NEAR(erb.velocity().x, c.change.x, 1e-4f);
    EXPECT_NEAR(erb.velocity().y, c.change.y, 1e-4f);
  }
  for (eng::GameObject* o : engine.objects())
    if (auto* rb = o->GetComponent<eng::Rigidbody2D>()) {
      EXPECT_TRUE(rb->body());
    }
}

TEST_F(PhysicsTest, TheMassIsTheOneSetWhateverTheColliderSize) {
  auto& o = MakeFighter({0, 0});
  auto& rb = *o.GetComponent<eng::Rigidbody2D>();
  EXPECT_FLOAT_EQ(world.BodyMass(rb.body()), 1.0f);
  o.GetComponent<eng::CapsuleCollider2D>()->setSize({2, 4});
  rb.setMass(3);
  o.AddComponent<eng::BoxCollider2D>(Vec2{1, 1});
  EXPECT_FLOAT_EQ(world.BodyMass(rb.body()), 3.0f);
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreGravityAndForcesButFollowVelocity) {
  auto& o = MakeFighter({0, 0});
  auto& rb = *o.GetComponent<eng::Rigidbody2D>();
  rb.setKinematic(true);
  Run(1.0f);
  EXPECT_FLOAT_EQ(o.transform().position().y, 0.0f);
  rb.AddForce({400, 400});
  EXPECT_EQ(rb.velocity(), Vec2{});
  rb.setVelocity({2, 0});
  Run(1.0f);
  EXPECT_NEAR(o.transform().position().x, 2.0f, 0.05f);
  EXPECT_FLOAT_EQ(o.transform().position().y, 0.0f);

  // Back to dynamic: it falls, keeps its mass, and turning kinematic again stops it dead.
  rb.setKinematic(false);
  Run(0.5f);
  EXPECT_LT(o.transform().position().y, -0.5f);
  EXPECT_FLOAT_EQ(world.BodyMass(rb.body()), 1.0f);
  rb.setKinematic(true);
  EXPECT_EQ(rb.velocity(), Vec2{});
  const Vec2 stopped = o.transform().position();
  Run(0.5f);
  EXPECT_EQ(o.transform().position(), stopped);
}

TEST_F(PhysicsTest, GravityScaleAndDragShapeTheFall) {
  struct Case {
    float gravityScale;
    float drag;
    float expectedY;  // after 1 s from rest (semi-implicit Euler on 0.02 s steps)
  };
  const Case cases[] = {{1, 0, -4.9050f - 0.0981f}, {0, 0, 0}, {2, 0, -2 * (4.9050f + 0.0981f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gravityScale);
    auto& o = MakeFighter({0, 0});
    o.GetComponent<eng::Rigidbody2D>()->setGravityScale(c.gravityScale);
    for (int i = 0; i < 50; ++i) world.FixedStep(0.02f);
    EXPECT_NEAR(o.transform().position().y, c.expectedY, 0.01f);
    engine.Destroy(o);
    engine.Step(0);
  }
  auto& free = MakeFighter({0, 0});
  auto& dragged = MakeFighter({3, 0});
  dragged.GetComponent<eng::Rigidbody2D>()->setLinearDrag(5);
  Run(1.0f);
  EXPECT_GT(dragged.transform().position().y, free.transform().position().y + 2);
}

TEST_F(PhysicsTest, FrozenRotationKeepsAStickFigureUpright) {
  MakeGround();
  struct Case {
    bool freeze;
    bool expectUpright;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.freeze);
    // A box landing with most of itself past the end of a ledge.
    auto& ledge = engine.CreateObject("ledge");
    ledge.transform().setPosition({-10, 0});
    ledge.AddComponent<eng::BoxCollider2D>(Vec2{2, 1});
    auto& box = engine.CreateObject("box");
    box.transform().setPosition({-8.8f, 1.2f});
    auto& rb = box.AddComponent<eng::Rigidbody2D>();
    EXPECT_TRUE(rb.freezeRotation());
    rb.setFreezeRotation(c.freeze);
    box.AddComponent<eng::BoxCollider2D>(Vec2{1, 1});
    Run(0.6f);
    EXPECT_EQ(std::fabs(box.transform().rotation()) < 1.0f, c.expectUpright);
    engine.Destroy(ledge);
    engine.Destroy(box);
    engine.Step(0);
  }
}

TEST_F(PhysicsTest, BodiesFollowTransformsMovedByCode) {
  MakeGround();
  // A kinematic platform moved by its transform every frame (as a tween would) carries contacts
  // and ray hits with it.
  auto& lift = engine.CreateObject("lift");
  lift.transform().setPosition({0, 0});
  lift.AddComponent<eng::Rigidbody2D>().setKinematic(true);
  lift.AddComponent<eng::BoxCollider2D>(Vec2{2, 0.2f});
  for (int i = 0; i < 30; ++i) {
    lift.transform().Translate({0.05f, 0});
    engine.Step(kFrame);
  }
  auto hit = world.Raycast({1.5f, 3}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject.get(), &lift);
  EXPECT_NEAR(lift.transform().position().x, 1.5f, 1e-4f);

  // A dynamic body teleported by its transform keeps flying with its velocity.
  auto& ball = engine.CreateObject("ball");
  ball.transform().setPosition({10, 0});
  auto& rb = ball.AddComponent<eng::Rigidbody2D>();
  rb.setGravityScale(0);
  ball.AddComponent<eng::CircleCollider2D>(0.2f);
  rb.setVelocity({3, 0});
  Run(0.2f);
  ball.transform().setPosition({-4, 2});
  world.FixedStep(0.02f);
  EXPECT_NEAR(ball.transform().position().x, -4 + 3 * 0.02f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, 2, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 3, 1e-4f);
}

TEST_F(PhysicsTest, CollidersScaleWithTheirObject) {
  auto& block = engine.CreateObject("block");
  block.transform().setLocalScale({2, 3});
  block.AddComponent<eng::BoxCollider2D>(Vec2{1, 1}, Vec2{0.5f, 0});
  // Scaled box 2 x 3 centred at x = 1.
  auto hit = world.Raycast({-5, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, 0, 0.02f);
  EXPECT_FALSE(world.Raycast({-5, 1.6f}, {1, 0}, 10));
  // A flip mirrors the offset; the change is picked up at the next step.
  block.transform().setLocalScale({-2, 3});
  world.FixedStep(0.02f);
  hit = world.Raycast({-5, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, -2, 0.02f);
}

}  // namespace
}  // namespace physics_test
