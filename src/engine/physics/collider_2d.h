#pragma once
// Collider2D: the base of the shapes that touch things. A collider becomes part of the body of the
// nearest Rigidbody2D on its object or an ancestor; without one it gets a static body of its own
// that follows its transform (the ground "Platform", the end walls "TheEnd").
//
// - Size and offset are in the object's local units and scale with it (a flip by scale x = -1
//   mirrors the offset); changes are picked up without breaking the contacts in progress.
// - Disabling the component (or hiding its object) takes its shapes out of every contact; enabling
//   it puts them back, and overlaps then begin again.
// - A trigger reports OnTriggerEnter2D and is not pushed; a solid collider reports
//   OnCollisionEnter2D. Either way both objects hear of it, once per contact start (see
//   PhysicsWorld for how several colliders on one object count).

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

/// One convex piece of a collider, in its object's frame with the object's scale applied.
struct ColliderPiece {
  enum class Kind : std::uint8_t { Circle, Box, Capsule };
  Kind kind = Kind::Box;
  Vec2 center{};
  Vec2 halfExtents{};  // box; capsule: x is half the flat part's length
  float radius = 0;    // circle, capsule
  float angle = 0;     // box, capsule (its axis), degrees
  float density = 1;   // relative
};

class Collider2D : public Component {
 public:
  static constexpr int kMaxPieces = 3;

  ~Collider2D() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  /// Centre of the shape in the object's local units.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  /// Coulomb friction, usually 0..1 (default 0.4).
  float friction() const { return friction_; }
  void setFriction(float friction);
  /// Restitution 0..1 (default 0: no bounce).
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);

  /// The Rigidbody2D whose body carries this collider, or null when it has a static body.
  Rigidbody2D* attachedRigidbody() const;
  /// Whether its shapes are in the world now (enabled on an active object).
  bool isAttached() const { return generation_ != 0; }

  /// The pieces of the shape for an object of lossy `scale`; returns how many (1..kMaxPieces).
  virtual int BuildPieces(Vec2 scale, ColliderPiece out[kMaxPieces]) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Subclasses call this when their size changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world() const;

  std::uint32_t slot_ = 0;        // record in the world while attached
  std::uint32_t generation_ = 0;  // 0: not attached
  Handle<Rigidbody2D> rigidbody_;
  Vec2 offset_{};
  float friction_ = 0.4f;
  float bounciness_ = 0;
  bool trigger_ = false;
};

}  // namespace eng
