#pragma once
// EnemyPhysics: what enemies, shots and bombs ask of the physics world, by object. The game uses
// WorldEnemyPhysics (the engine's Box2D world); tests install a recording double.

#include <cstdint>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

struct EnemyRayHit {
  eng::Vec2 point{};
  eng::GameObject* object = nullptr;  // the object of the collider hit
};

class EnemyPhysics {
 public:
  virtual ~EnemyPhysics() = default;

  /// One-time force on the object's rigid body: velocity changes by force x 0.02 / mass.
  virtual void AddForce(eng::GameObject& object, eng::Vec2 force) = 0;
  /// Sets the body's velocity, world units per second.
  virtual void SetVelocity(eng::GameObject& object, eng::Vec2 velocity) = 0;
  virtual void SetKinematic(eng::GameObject& object, bool kinematic) = 0;
  virtual void SetGravityScale(eng::GameObject& object, float scale) = 0;
  /// Enables or disables every collider on the object (not its children).
  virtual void SetCollidersEnabled(eng::GameObject& object, bool enabled) = 0;
  /// Removes the object's own rigid body at the end of the frame.
  virtual void RemoveBody(eng::GameObject& object) = 0;
  /// Turns the object's skeleton into a hinged ragdoll with `gravityScale` and pushes its root
  /// once with `rootForce`.
  virtual void Ragdoll(eng::GameObject& object, float gravityScale, eng::Vec2 rootForce) = 0;
  /// Breaks the object's skeleton into loose pieces pushed away from the fighter: horizontal
  /// 1..150 (towards -x when `leftOfFighter`), upward 200..399, rotation frozen.
  virtual void Explode(eng::GameObject& object, bool leftOfFighter) = 0;
  /// First collider along the ray (world units), ignoring the "Enemy" layer when asked.
  virtual std::optional<EnemyRayHit> Raycast(eng::Vec2 origin, eng::Vec2 direction, float length,
                                             bool ignoreEnemyLayer) = 0;

  /// The installed physics, else the engine's world (WorldEnemyPhysics).
  static EnemyPhysics* Current();
  /// Installs `physics` (null: back to the engine's world). The caller keeps ownership.
  static void SetCurrent(EnemyPhysics* physics) { current_ = physics; }

 private:
  static inline EnemyPhysics* current_ = nullptr;
};

}  // namespace game
