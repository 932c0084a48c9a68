#pragma once
// Plain value types of the physics facility: ids, definitions of bodies, shapes and joints, and
// ray-cast results. Box2D stays inside the .cpp files; nothing here includes it.

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Collider2D;
class GameObject;

/// Every layer bit set: a mask that skips nothing.
constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr int kLayerCount = 32;

/// A generation-checked reference to a body of the physics world; zero is null. A destroyed
/// body's id never resolves again.
struct BodyId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr explicit operator bool() const { return generation != 0; }
  constexpr bool operator==(const BodyId&) const = default;
};

/// A generation-checked reference to a joint; it dies with either of its bodies.
struct JointId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr explicit operator bool() const { return generation != 0; }
  constexpr bool operator==(const JointId&) const = default;
};

enum class BodyType : std::uint8_t { Static, Kinematic, Dynamic };

/// A body made from code (ragdoll bones, debris, benchmarks). Bodies of Rigidbody2D and of
/// static colliders are made by those components.
struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vec2 position{};            // world units
  float angle = 0;            // degrees, counter-clockwise
  Vec2 velocity{};            // world units per second
  float angularVelocity = 0;  // degrees per second
  float gravityScale = 1;
  float linearDamping = 0;  // per second; 0 keeps velocity
  float angularDamping = 0.05f;
  float mass = 0;  // kilograms; 0 takes the mass from the shapes' density
  bool fixedRotation = false;
  bool allowSleep = true;
  bool bullet = false;  // continuous collision against dynamic bodies too
  int layer = 0;        // physics layer of its shapes, 0..31
  /// The body is destroyed with this object (it does not move the object's transform).
  Handle<GameObject> owner;
};

enum class ShapeKind : std::uint8_t { Box, Circle, Capsule };

/// One shape added to a body made from code, in the body's frame.
struct ShapeDef {
  ShapeKind kind = ShapeKind::Box;
  Vec2 size{1, 1};      // box and capsule: full width and height, world units
  float radius = 0.5f;  // circle radius, world units
  Vec2 offset{};        // centre in the body's frame
  float angle = 0;      // degrees, boxes and capsules
  float density = 1;    // kilograms per square unit
  float friction = 0.4f;
  float restitution = 0;
  bool isTrigger = false;
  /// Shapes sharing a negative group never touch each other (the pieces of one ragdoll).
  std::int16_t group = 0;
};

/// A hinge between two bodies. Angles are those of body b relative to body a, measured from
/// their relative angle when the joint is made.
struct JointDef {
  BodyId a;
  BodyId b;
  Vec2 anchor{};  // world point, usually where the bones meet
  bool enableLimit = false;
  float lowerAngle = 0;  // degrees
  float upperAngle = 0;  // degrees
  bool enableMotor = false;
  float motorSpeed = 0;      // degrees per second
  float maxMotorTorque = 0;  // newton metres; a small value gives joint friction
  bool collideConnected = false;
};

/// The nearest thing a ray met.
struct RaycastHit {
  Vec2 point{};
  Vec2 normal{};
  float distance = 0;           // world units from the origin
  float fraction = 0;           // of the cast distance
  Handle<Collider2D> collider;  // null for shapes made from code
  Handle<GameObject> gameObject;
  BodyId body;
};

}  // namespace eng
