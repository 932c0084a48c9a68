#pragma once
// Rigidbody2D: puts its object under physics. Colliders on the object and on its children (down to
// the next Rigidbody2D) become shapes of its body; its transform follows the body after each step.
//
// - Settings may be made before the body exists (a template's builder) or at any time after.
// - The body exists from the first time the component is enabled on an active object until it is
//   destroyed; while the component or its object is inactive the body touches nothing, and when
//   it is enabled again it starts at rest from its transform.
// - Moving the transform from code teleports the body and keeps its velocity.
// - Kinematic bodies ignore gravity and forces; velocity still moves them.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace eng {

class PhysicsWorld;

class Rigidbody2D final : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  /// Linear velocity, world units per second.
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  /// Angular velocity, degrees per second (counter-clockwise).
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  /// One-time force: the impulse force x 0.02 s (one fixed step), so the velocity changes at once
  /// by force x 0.02 / mass. Kinematic bodies ignore it.
  void AddForce(Vec2 force);
  /// Adds an impulse (kg units/s) at the centre of mass: velocity changes by impulse / mass.
  void AddImpulse(Vec2 impulse);

  /// Kinematic bodies move only by velocity and transform. Turning kinematic stops the body.
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  /// Mass in kilograms, whatever the size of the colliders (default 1).
  float mass() const { return mass_; }
  void setMass(float kilograms);
  /// Linear damping per second (0 keeps velocity).
  float linearDrag() const { return linearDrag_; }
  void setLinearDrag(float perSecond);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float perSecond);
  /// On by default: stick figures stay upright when pushed and when landing.
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);
  /// Off by default: a resting fighter, coin or enemy keeps reporting trigger contacts, and
  /// static or kinematic things moved onto it still touch it.
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void setSleepingAllowed(bool allowed);
  /// Continuous collision against moving bodies too, for fast shots.
  bool isBullet() const { return bullet_; }
  void setBullet(bool bullet);

  /// World position of the body (the transform's after each step), world units.
  Vec2 position() const;
  /// The body, once made (null before the component was first enabled).
  BodyId body() const { return body_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;

  /// Makes the body now if it has none (a collider attaching before this component's OnEnable).
  BodyId EnsureBody();
  /// Hands changed settings to the body, if it exists.
  void Reapply();
  PhysicsWorld* world() const;

  BodyId body_;
  Vec2 pendingVelocity_{};
  float pendingAngularVelocity_ = 0;
  bool kinematic_ = false;
  bool freezeRotation_ = true;
  bool sleepingAllowed_ = false;
  bool bullet_ = false;
  bool retired_ = false;  // OnDestroy ran: colliders look past it and no body is made again
  float gravityScale_ = 1;
  float mass_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
};

}  // namespace eng
