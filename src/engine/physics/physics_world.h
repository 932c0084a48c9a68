#pragma once
// PhysicsWorld: the Box2D world of one engine, stepped on the fixed 0.02 s tick.
//
// [SECTION] index
//   Access        Get (installs on first use), Find
//   Settings      gravity (0, -9.81), 8 velocity / 3 position iterations
//   Layers        SetLayerCollision: the 32 x 32 collision matrix of the named layers
//   Show-only     the second world of bodies nothing in the game reads (the pieces of the dead)
//   Queries       Raycast, RaycastShowOnly
//   Code bodies   CreateBody, AddShape, CreateRevoluteJoint and friends (ragdolls, debris)
//   Step          FixedStep: follow transforms, step, write transforms back, deliver contacts
//
// Contract of one fixed step:
// - Before the step, static and kinematic bodies take the pose of their transforms, and so does a
//   dynamic body whose transform game code moved since the last step (a teleport that keeps its
//   velocity). Colliders pick up changes of scale, offset, child placement and layer.
// - After the step, dynamic and kinematic bodies of Rigidbody2D write their pose back to their
//   transforms; then contact enters are delivered (OnTriggerEnter2D / OnCollisionEnter2D on
//   every component of both objects), never from inside Box2D.
// - Bodies and fixtures change only outside the step; callbacks may create, change and destroy
//   anything. An object marked for destruction stops touching things at the next step and its
//   bodies are gone by the end of the frame.
// - Enters are reported once per overlap start of two objects, one for trigger contacts and one
//   for solid ones, whatever number of colliders (and Box2D fixtures) make up
//   each side. Colliders count for the object of the Rigidbody2D they belong to; a collider on a
//   child also tells its own object, and `other` is the object of the other side's collider.
// - Box2D makes no contact between two bodies that are both static or kinematic.
//
// Show-only bodies: a body made from code on a show-only layer (by default "Ragdoll") lives in a
// Box2D world of its own, with the same gravity and settings, stepped on the same tick after the
// gameplay world. The static gameplay bodies with solid shapes on layers the show-only layers touch
// (the ground, the end walls) are copied into it before each of its steps; nothing else of the
// gameplay world is there. So the pieces rest on the ground but never push, trip, block a ray of or
// reorder the contacts of anything the battle is made of: the battle comes out the same whether
// they are simulated or not. With simulation off (headless runs) their bodies, shapes and joints
// are still made and destroyed, with the same ids, but kept disabled and never stepped. Components
// (Rigidbody2D, colliders) always live in the gameplay world, whatever their layer.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/physics/physics_types.h"

namespace eng {

class Collider2D;
class Painter;
class Rigidbody2D;

class PhysicsWorld final : public EngineService, public EngineSystem {
 public:
  static constexpr Vec2 kDefaultGravity{0, -9.81f};
  static constexpr int kDefaultVelocityIterations = 8;
  static constexpr int kDefaultPositionIterations = 3;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Access ------------------------------------------------------------------------------
  /// The world of `engine`, made and registered as a service and a system on first use.
  static PhysicsWorld& Get(Engine& engine);
  /// The world of `engine` if one was made, else null (teardown paths must not make one).
  static PhysicsWorld* Find(const Engine& engine);

  // --- Settings ----------------------------------------------------------------------------
  /// Gravity in world units per second squared.
  Vec2 gravity() const;
  void setGravity(Vec2 gravity);
  /// Solver iterations per step (usually 8 and 3).
  void setIterations(int velocityIterations, int positionIterations);

  // --- Layers ------------------------------------------------------------------------------
  /// Whether shapes of layers `a` and `b` (0..31) touch; every pair does by default.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  /// The layers that `layer` touches, as bits.
  std::uint32_t LayerCollisionMask(int layer) const;

  // --- Show-only -------------------------------------------------------------------------
  /// Layers (bits) whose bodies made from code go to the show-only world; the default is
  /// "Ragdoll". Bodies made before a change stay where they are.
  void setShowOnlyLayers(std::uint32_t layers);
  std::uint32_t showOnlyLayers() const;
  /// Whether the show-only world is stepped (on by default; headless runs turn it off).
  void setSimulateShowOnly(bool simulate);
  bool simulatesShowOnly() const;

  // --- Queries -----------------------------------------------------------------------------
  /// The nearest collider along the ray from `origin` (world units) in `direction` (any length)
  /// within `distance` world units, skipping layers outside `layerMask`, objects marked for
  /// destruction and, unless `includeTriggers`, triggers. A shape that contains the origin is not
  /// hit from inside. Gameplay bodies only: a show-only piece never stops a ray, whatever the mask.
  std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask = kAllLayers,
                                    bool includeTriggers = false) const;
  /// The same through the show-only bodies alone (tools and tests: where the pieces are).
  std::optional<RaycastHit> RaycastShowOnly(Vec2 origin, Vec2 direction, float distance,
                                            std::uint32_t layerMask = kAllLayers) const;

  // --- Bodies made from code ---------------------------------------------------------------
  /// A new body; it lives until DestroyBody or, with `def.owner`, until that object is destroyed.
  BodyId CreateBody(const BodyDef& def);
  /// Destroys the body with its shapes and joints. Null and stale ids are ignored.
  void DestroyBody(BodyId body);
  bool IsValid(BodyId body) const;
  /// Adds a shape to a body made from code.
  void AddShape(BodyId body, const ShapeDef& shape);

  /// World position of the body's origin, world units.
  Vec2 BodyPosition(BodyId body) const;
  /// Angle in degrees, counter-clockwise.
  float BodyAngle(BodyId body) const;
  /// Moves the body at once (world units, degrees); velocity is kept.
  void SetBodyTransform(BodyId body, Vec2 position, float angle);
  /// Linear velocity, world units per second.
  Vec2 BodyVelocity(BodyId body) const;
  void SetBodyVelocity(BodyId body, Vec2 velocity);
  /// Angular velocity, degrees per second.
  float BodyAngularVelocity(BodyId body) const;
  void SetBodyAngularVelocity(BodyId body, float degreesPerSecond);
  /// Adds `impulse` (kg units/s) at the centre of mass; only dynamic bodies respond.
  void ApplyImpulse(BodyId body, Vec2 impulse);
  /// One-time force: the impulse force x 0.02 s (one fixed step), so velocity changes by
  /// force x 0.02 / mass. Only dynamic bodies respond.
  void AddForce(BodyId body, Vec2 force);
  /// Mass in kilograms (0 for static and kinematic bodies).
  float BodyMass(BodyId body) const;
  void SetBodyType(BodyId body, BodyType type);
  BodyType GetBodyType(BodyId body) const;
  void SetBodyGravityScale(BodyId body, float scale);
  void SetBodyFixedRotation(BodyId body, bool fixed);
  /// A disabled body keeps its state and shapes but touches nothing.
  void SetBodyEnabled(BodyId body, bool enabled);
  bool IsBodyEnabled(BodyId body) const;
  bool IsBodyAwake(BodyId body) const;

  /// A hinge between two bodies with optional limits and motor; null when one is show-only and
  /// the other is not.
  JointId CreateRevoluteJoint(const JointDef& def);
  void DestroyJoint(JointId joint);
  bool IsValid(JointId joint) const;
  /// Angle of body b relative to body a since the joint was made, degrees.
  float JointAngle(JointId joint) const;

  /// Makes ahead the shapes that attaching the colliders of `object` and of the objects under
  /// it would make, as they are placed now: a hidden spare's, so that showing it computes no
  /// polygon. Nothing else changes (a shape made ahead is exactly the one made at attaching).
  void PrepareShapes(const GameObject& object);

  // --- Tools -----------------------------------------------------------------------------
  /// Outlines every enabled shape in world units (static grey, kinematic blue, dynamic green,
  /// triggers yellow, joints as dots). `painter` must map world units, with no object transform.
  void DebugDraw(Painter& painter, float lineWidth = 0.03f) const;

  // --- Counts (tests, benchmarks, tools) ---------------------------------------------------
  std::size_t bodyCount() const;
  /// Live bodies that belong to `object` or to any object under it: its Rigidbody2D's, those of
  /// its static colliders and the ones made from code that it owns (ragdoll bones).
  std::size_t BodyCountUnder(const GameObject& object) const;
  std::size_t jointCount() const;
  /// Pairs of objects touching now, trigger and solid contacts counted apart.
  std::size_t touchingPairCount() const;
  /// Box2D's contacts: pairs whose boxes overlap and may touch, touching or not, in both worlds.
  std::size_t contactCount() const;
  std::size_t gameplayContactCount() const;
  std::size_t showOnlyContactCount() const;
  /// Live bodies in the show-only world (simulated or not), copies of statics not counted.
  std::size_t showOnlyBodyCount() const;
  /// Times the show-only world was made: at start and each time it was left empty after use.
  std::uint64_t showOnlyWorldBuilds() const;
  /// Changes whenever a show-only body may have moved (a simulated step, a teleport): while it
  /// stays put, so do they.
  std::uint64_t showOnlyMoves() const;
  /// Dynamic bodies Box2D is still simulating (not asleep).
  std::size_t awakeBodyCount() const;
  /// Fixed steps run so far.
  std::uint64_t stepCount() const;

  // --- Step --------------------------------------------------------------------------------
  /// One step of `dt` seconds (the engine passes 0.02 s of scaled time).
  void FixedStep(float dt) override;
  void BeforeDestroy(GameObject& object) override;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  struct Impl;

  // Used by the components.
  BodyId CreateRigidbodyBody(Rigidbody2D& rb);
  void DestroyRigidbodyBody(Rigidbody2D& rb);
  void ApplyRigidbodySettings(Rigidbody2D& rb);
  void ActivateRigidbodyBody(Rigidbody2D& rb, bool enabled);
  void AttachCollider(Collider2D& collider);
  void DetachCollider(Collider2D& collider);
  void RefreshCollider(Collider2D& collider);

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
