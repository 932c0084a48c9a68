#pragma once
// Shared set-up of the physics tests: an engine with its world, a ground like the battle's and
// bodies dropped onto it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace physics_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGroundTop = -2.3f;

/// Writes down the tags of everything its object touches.
class ContactLog : public eng::Component {
 public:
  std::vector<std::string> triggers;
  std::vector<std::string> collisions;
  void OnTriggerEnter2D(eng::GameObject& other) override { triggers.push_back(other.tag()); }
  void OnCollisionEnter2D(eng::GameObject& other) override { collisions.push_back(other.tag()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::PhysicsWorld& world = eng::PhysicsWorld::Get(engine);

  /// A static ground 40 wide whose top is at y = -2.3, tagged "Platform".
  eng::GameObject& MakeGround(std::string tag = "Platform") {
    auto& g = engine.CreateObject("Ground");
    g.setTag(std::move(tag));
    g.setLayer(eng::PhysicsLayers::kGround);
    g.transform().setPosition({5, kGroundTop - 0.5f});
    g.AddComponent<eng::BoxCollider2D>(eng::Vec2{40, 1});
    return g;
  }

  /// A dynamic stick-figure body: a capsule 0.5 x 1.7 with its centre at `position`.
  eng::GameObject& MakeFighter(eng::Vec2 position, std::string tag = "Player") {
    eng::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject(tag);
    o.setTag(std::move(tag));
    o.transform().setPosition(position);
    o.AddComponent<eng::Rigidbody2D>();
    o.AddComponent<eng::CapsuleCollider2D>(eng::Vec2{0.5f, 1.7f});
    return o;
  }

  /// A static wall (box) at `x` on `layer`.
  eng::GameObject& MakeWall(float x, int layer, std::string tag = "TheEnd", bool trigger = false) {
    auto& w = engine.CreateObject("Wall");
    w.setTag(std::move(tag));
    w.setLayer(layer);
    w.transform().setPosition({x, 0});
    auto& box = w.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 10});
    box.setTrigger(trigger);
    return w;
  }

  void Run(float seconds) { engine.RunFor(seconds, kFrame); }
};

}  // namespace physics_test
