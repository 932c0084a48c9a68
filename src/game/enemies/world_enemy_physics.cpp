/*
 * Carries out the enemies' physics requests on the engine's own bodies, colliders, ragdolls and
 * raycasts. Each call looks up the component it needs on the object passed in and does nothing
 * when there is none, so callers need not check first. The class adds no state of its own here,
 * and one shared instance serves every caller through EnemyPhysics::Current unless another is
 * installed.
 */
#include "game/enemies/world_enemy_physics.h"

#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/explosion_ragdoll.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigidbody_2d.h"

namespace game {

WorldEnemyPhysics& WorldEnemyPhysics::Instance() {
  // Built on first use, so it does not depend on the order in which other statics are initialised.
  static WorldEnemyPhysics instance;
  return instance;
}

EnemyPhysics* EnemyPhysics::Current() { return current_ ? current_ : &WorldEnemyPhysics::Instance(); }

void WorldEnemyPhysics::AddForce(eng::GameObject& object, eng::Vec2 force) {
  if (auto* body = object.GetComponent<eng::Rigidbody2D>()) body->AddForce(force);
}

void WorldEnemyPhysics::SetVelocity(eng::GameObject& object, eng::Vec2 velocity) {
  if (auto* body = object.GetComponent<eng::Rigidbody2D>()) body->setVelocity(velocity);
}

void WorldEnemyPhysics::SetKinematic(eng::GameObject& object, bool kinematic) {
  if (auto* body = object.GetComponent<eng::Rigidbody2D>()) body->setKinematic(kinematic);
}

void WorldEnemyPhysics::SetGravityScale(eng::GameObject& object, float scale) {
  if (auto* body = object.GetComponent<eng::Rigidbody2D>()) body->setGravityScale(scale);
}

void WorldEnemyPhysics::SetCollidersEnabled(eng::GameObject& object, bool enabled) {
  // Covers every collider on this object, whatever its shape class, but not those on its children.
  for (const auto& c : object.components())
    if (auto* collider = dynamic_cast<eng::Collider2D*>(c.get())) collider->setEnabled(enabled);
}

void WorldEnemyPhysics::RemoveBody(eng::GameObject& object) {
  // Only the body component is destroyed; the object and its other components stay.
  if (auto* body = object.GetComponent<eng::Rigidbody2D>()) object.engine().Destroy(*body);
}

void WorldEnemyPhysics::Ragdoll(eng::GameObject& object, float gravityScale, eng::Vec2 rootForce) {
  auto* ragdoll = object.GetComponentInChildren<eng::Ragdoll>();
  if (!ragdoll) return;
  ragdoll->Apply(gravityScale);
  // The push follows Apply, and a zero force skips it altogether.
  if (rootForce.x != 0 || rootForce.y != 0) ragdoll->PushRoot(rootForce);
}

void WorldEnemyPhysics::Explode(eng::GameObject& object, bool leftOfFighter) {
  auto* pieces = object.GetComponentInChildren<eng::ExplosionRagdoll>();
  if (!pieces) return;
  // Set before Apply, so that it runs with the side given in this call and not an earlier one.
  pieces->isLeft = leftOfFighter;
  pieces->Apply();
}

std::optional<EnemyRayHit> WorldEnemyPhysics::Raycast(eng::Vec2 origin, eng::Vec2 direction, float length,
                                                      bool ignoreEnemyLayer) {
  eng::PhysicsWorld* world = eng::PhysicsWorld::Find(eng::Engine::Current());
  // With no physics world the answer is the same as for a ray that hits nothing.
  if (!world) return std::nullopt;
  std::uint32_t mask = eng::kAllLayers;
  // Clears just the enemy layer's bit, so the ray passes through enemies and still meets all other
  // layers.
  if (ignoreEnemyLayer) mask &= ~eng::PhysicsLayers::Bit(eng::PhysicsLayers::kEnemy);
  const auto hit = world->Raycast(origin, direction, length, mask);
  if (!hit) return std::nullopt;
  return EnemyRayHit{hit->point, hit->gameObject.get()};
}

}  // namespace game
