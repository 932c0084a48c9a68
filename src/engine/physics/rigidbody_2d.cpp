/*
 * Keeps the settings and velocities of one physics body and passes them to the world that
 * simulates it. Until OnEnable or EnsureBody first makes the body, velocity changes collect in the
 * pending fields; from then on they go to the world. Setting changes are stored first and then
 * handed over by Reapply, which does nothing without a body.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"

namespace eng {

Rigidbody2D::~Rigidbody2D() {
  // Normally gone in OnDestroy; this covers a component that is dropped without one.
  if (body_)
    if (PhysicsWorld* w = world()) w->DestroyRigidbodyBody(*this);
}

PhysicsWorld* Rigidbody2D::world() const { return PhysicsWorld::Find(engine()); }

BodyId Rigidbody2D::EnsureBody() {
  if (!body_ && !retired_) PhysicsWorld::Get(engine()).CreateRigidbodyBody(*this);
  return body_;
}

void Rigidbody2D::OnEnable() {
  EnsureBody();
  if (PhysicsWorld* w = world()) w->ActivateRigidbodyBody(*this, true);
}

void Rigidbody2D::OnDisable() {
  if (!body_) return;
  if (PhysicsWorld* w = world()) w->ActivateRigidbodyBody(*this, false);
}

void Rigidbody2D::OnDestroy() {
  // Set before the early return, so a component that never had a body also refuses to make one
  // later.
  retired_ = true;
  if (!body_) return;
  if (PhysicsWorld* w = world()) w->DestroyRigidbodyBody(*this);
}

Vec2 Rigidbody2D::velocity() const {
  if (body_)
    if (PhysicsWorld* w = world()) return w->BodyVelocity(body_);
  return pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
  if (body_) {
    if (PhysicsWorld* w = world()) w->SetBodyVelocity(body_, velocity);
  } else {
    pendingVelocity_ = velocity;
  }
}

float Rigidbody2D::angularVelocity() const {
  if (body_)
    if (PhysicsWorld* w = world()) return w->BodyAngularVelocity(body_);
  return pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (body_) {
    if (PhysicsWorld* w = world()) w->SetBodyAngularVelocity(body_, degreesPerSecond);
  } else {
    pendingAngularVelocity_ = degreesPerSecond;
  }
}

// With the fixed step of 0.02 s, a force of 100 on a mass of 2 becomes an impulse of 2 and changes
// the velocity by 1.
void Rigidbody2D::AddForce(Vec2 force) { AddImpulse(force * Time::kFixedDeltaTime); }

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (body_) {
    if (PhysicsWorld* w = world()) w->ApplyImpulse(body_, impulse);
  } else if (!kinematic_ && mass_ > 0) {
    // There is no body to push yet, so the velocity change the impulse would cause is added to the
    // stored velocity.
    pendingVelocity_ += impulse / mass_;
  }
}

void Rigidbody2D::setKinematic(bool kinematic) {
  // Repeating the current value leaves early, so setting kinematic twice does not wipe a velocity
  // stored in between.
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (kinematic && !body_) {
    pendingVelocity_ = {};
    pendingAngularVelocity_ = 0;
  }
  Reapply();
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  Reapply();
}

void Rigidbody2D::setMass(float kilograms) {
  // The floor also catches zero, negative and NaN values, and keeps the divisor in AddImpulse away
  // from zero.
  mass_ = kilograms > 1e-4f ? kilograms : 1e-4f;
  Reapply();
}

void Rigidbody2D::setLinearDrag(float perSecond) {
  linearDrag_ = perSecond > 0 ? perSecond : 0;
  Reapply();
}

void Rigidbody2D::setAngularDrag(float perSecond) {
  angularDrag_ = perSecond > 0 ? perSecond : 0;
  Reapply();
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  Reapply();
}

void Rigidbody2D::setSleepingAllowed(bool allowed) {
  sleepingAllowed_ = allowed;
  Reapply();
}

void Rigidbody2D::setBullet(bool bullet) {
  bullet_ = bullet;
  Reapply();
}

void Rigidbody2D::Reapply() {
  if (body_)
    if (PhysicsWorld* w = world()) w->ApplyRigidbodySettings(*this);
}

Vec2 Rigidbody2D::position() const {
  if (body_)
    if (PhysicsWorld* w = world()) return w->BodyPosition(body_);
  return transform().position();
}

}  // namespace eng
