#pragma once
// WorldEnemyPhysics: the EnemyPhysics of the game, on the engine's Box2D world: the object's
// Rigidbody2D, its colliders, its Ragdoll and ExplosionRagdoll components, and ray casts.

#include "game/enemies/enemy_physics.h"

namespace game {

class WorldEnemyPhysics final : public EnemyPhysics {
 public:
  void AddForce(eng::GameObject& object, eng::Vec2 force) override;
  void SetVelocity(eng::GameObject& object, eng::Vec2 velocity) override;
  void SetKinematic(eng::GameObject& object, bool kinematic) override;
  void SetGravityScale(eng::GameObject& object, float scale) override;
  void SetCollidersEnabled(eng::GameObject& object, bool enabled) override;
  void RemoveBody(eng::GameObject& object) override;
  void Ragdoll(eng::GameObject& object, float gravityScale, eng::Vec2 rootForce) override;
  void Explode(eng::GameObject& object, bool leftOfFighter) override;
  std::optional<EnemyRayHit> Raycast(eng::Vec2 origin, eng::Vec2 direction, float length,
                                     bool ignoreEnemyLayer) override;

  /// The one instance the game uses when no other is installed.
  static WorldEnemyPhysics& Instance();
};

}  // namespace game
