/*
 * Ties a collider to the physics world: enabling attaches it, disabling or destroying detaches it,
 * and setters ask for a refresh while it is attached. World lookups outside OnEnable go through
 * Find and are checked for null, so these calls do nothing when no world is found.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng {

Collider2D::~Collider2D() {
  // Normally detached in OnDisable; this covers a component that is dropped without one.
  if (isAttached())
    if (PhysicsWorld* w = world()) w->DetachCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return rigidbody_.get(); }

PhysicsWorld* Collider2D::world() const { return PhysicsWorld::Find(engine()); }

void Collider2D::OnEnable() { PhysicsWorld::Get(engine()).AttachCollider(*this); }

void Collider2D::OnDisable() {
  if (isAttached())
    if (PhysicsWorld* w = world()) w->DetachCollider(*this);
}

void Collider2D::OnDestroy() { OnDisable(); }

// While detached, as when a subclass constructor calls setOffset, this does nothing and the
// setter's value is just stored.
void Collider2D::ShapeChanged() {
  if (isAttached())
    if (PhysicsWorld* w = world()) w->RefreshCollider(*this);
}

void Collider2D::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  ShapeChanged();
}

void Collider2D::setOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::setFriction(float friction) {
  // Negative values become 0; there is no upper limit.
  friction_ = friction < 0 ? 0 : friction;
  ShapeChanged();
}

void Collider2D::setBounciness(float bounciness) {
  bounciness_ = bounciness < 0 ? 0 : bounciness;
  ShapeChanged();
}

}  // namespace eng
