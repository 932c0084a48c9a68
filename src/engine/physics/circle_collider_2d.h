#pragma once
// CircleCollider2D: a circle in the object's local units; a non-uniform scale takes the larger axis.

#include "engine/physics/collider_2d.h"

namespace eng {

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius, Vec2 offset = {}) : radius_(radius) { setOffset(offset); }

  /// Radius, local units.
  float radius() const { return radius_; }
  void setRadius(float radius);

  int BuildPieces(Vec2 scale, ColliderPiece out[kMaxPieces]) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
