// Ray casts: nearest hit, layer masks, triggers.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::PhysicsLayers;
using eng::Vec2;

TEST_F(PhysicsTest, ARaySkipsMaskedLayersAndTriggersAndHitsWhatIsBehind) {
  auto& enemy = MakeWall(2, PhysicsLayers::kEnemy, "Enemy");
  auto& sensor = MakeWall(3.5f, PhysicsLayers::kDefault, "Zone", true);
  auto& player = MakeWall(5, PhysicsLayers::kPlayer, "Player");
  struct Case {
    std::uint32_t mask;
    bool triggers;
    eng::GameObject* expected;
    float distance;
  };
  const std::uint32_t notEnemy = eng::kAllLayers & ~PhysicsLayers::GetMask({"Enemy"});
  const Case cases[] = {
      {eng::kAllLayers, false, &enemy, 1.5f},
      {notEnemy, false, &player, 4.5f},  // the boss laser: every layer but "Enemy"
      {notEnemy, true, &sensor, 3.0f},
      {PhysicsLayers::GetMask({"Ground"}), true, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    auto hit = world.Raycast({0, 0}, {2, 0}, 100, c.mask, c.triggers);
    ASSERT_EQ(hit.has_value(), c.expected != nullptr);
    if (!hit) continue;
    EXPECT_EQ(hit->gameObject.get(), c.expected);
    EXPECT_EQ(&hit->collider->gameObject(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 0.02f);
    EXPECT_NEAR(hit->point.x, c.distance, 0.02f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    EXPECT_TRUE(world.IsValid(hit->body));
  }
  // Too short, no direction, or pointing away: nothing.
  EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 1.4f));
  EXPECT_FALSE(world.Raycast({0, 0}, {0, 0}, 100));
  EXPECT_FALSE(world.Raycast({0, 0}, {-1, 0}, 100));
}

TEST_F(PhysicsTest, ARaySeesALayerChangeAtOnce) {
  auto& wall = MakeWall(2, PhysicsLayers::kDefault);
  const std::uint32_t notEnemy = ~PhysicsLayers::Bit(PhysicsLayers::kEnemy);
  EXPECT_TRUE(world.Raycast({0, 0}, {1, 0}, 10, notEnemy));
  wall.setLayer(PhysicsLayers::kEnemy);
  EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 10, notEnemy));
}

TEST(PhysicsLayersTest, NamesAndMasks) {
  static_assert(PhysicsLayers::NameToLayer("Enemy") == PhysicsLayers::kEnemy);
  EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), 0);
  EXPECT_EQ(PhysicsLayers::NameToLayer("Player"), PhysicsLayers::kPlayer);
  EXPECT_EQ(PhysicsLayers::NameToLayer("Ground"), PhysicsLayers::kGround);
  EXPECT_EQ(PhysicsLayers::NameToLayer("enemy"), -1);
  EXPECT_EQ(PhysicsLayers::NameToLayer(""), -1);
  EXPECT_EQ(PhysicsLayers::LayerToName(PhysicsLayers::kItem), "Item");
  EXPECT_EQ(PhysicsLayers::LayerToName(40), "");
  EXPECT_EQ(PhysicsLayers::GetMask({"Player", "Enemy", "nope"}), 0b110u);
}

// Capsules are one polygon each: it must still reach as far as the round capsule at its tips and
// flat sides, whichever way it lies, as a collider and as a shape made from code.
TEST_F(PhysicsTest, ACapsuleReachesItsRoundOutlineAtTipsAndSides) {
  auto& upright = engine.CreateObject("Upright");
  upright.AddComponent<eng::CapsuleCollider2D>(Vec2{0.5f, 1.7f});
  auto& lying = engine.CreateObject("Lying");
  lying.transform().setPosition({10, 0});
  lying.AddComponent<eng::CapsuleCollider2D>(Vec2{1.7f, 0.5f}, Vec2{}, eng::CapsuleCollider2D::Direction::Horizontal);
  eng::BodyDef bd;
  bd.type = eng::BodyType::Static;
  bd.position = {20, 0};
  const eng::BodyId coded = world.CreateBody(bd);
  eng::ShapeDef shape;
  shape.kind = eng::ShapeKind::Capsule;
  shape.size = {1.7f, 0.5f};
  shape.angle = 90;  // turned upright, like the collider
  world.AddShape(coded, shape);

  struct Case {
    Vec2 center;
    Vec2 halfReach;  // half the outline's width and height
  };
  const Case cases[] = {{{0, 0}, {0.25f, 0.85f}}, {{10, 0}, {0.85f, 0.25f}}, {{20, 0}, {0.25f, 0.85f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.center.x);
    for (Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
      const Vec2 from = c.center - dir * 3;
      auto hit = world.Raycast(from, dir, 6);
      ASSERT_TRUE(hit.has_value());
      const float expected = 3 - (dir.x != 0 ? c.halfReach.x : c.halfReach.y);
      EXPECT_NEAR(hit->distance, expected, 0.02f);
    }
  }
}

// Capsule shapes are kept by their sizes: more sizes than are kept, each met twice, and a capsule
// resized, all still reach their own outlines.
TEST_F(PhysicsTest, EveryCapsuleSizeReachesItsOwnOutline) {
  constexpr int kSizes = 80;
  std::vector<eng::CapsuleCollider2D*> capsules;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < kSizes; ++i) {
      auto& o = engine.CreateObject("Capsule");
      o.transform().setPosition({static_cast<float>(i) * 3, static_cast<float>(round) * 10});
      capsules.push_back(&o.AddComponent<eng::CapsuleCollider2D>(Vec2{0.5f, 1.0f + 0.01f * static_cast<float>(i)}));
    }
  capsules.back()->setSize({0.5f, 2.5f});
  Run(0.02f);
  for (std::size_t k = 0; k < capsules.size(); ++k) {
    const int i = static_cast<int>(k) % kSizes;
    const Vec2 center = capsules[k]->transform().position();
    const float half = k + 1 == capsules.size() ? 1.25f : 0.5f + 0.005f * static_cast<float>(i);
    auto hit = world.Raycast(center + Vec2{0, 3}, {0, -1}, 6);
    ASSERT_TRUE(hit.has_value()) << k;
    EXPECT_NEAR(hit->distance, 3 - half, 0.002f) << k;
  }
}

}  // namespace
}  // namespace physics_test
