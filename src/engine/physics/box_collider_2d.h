#pragma once
// BoxCollider2D: an upright rectangle in the object's local units.

#include "engine/physics/collider_2d.h"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size, Vec2 offset = {}) : size_(size) { setOffset(offset); }

  /// Full width and height, local units.
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);

  int BuildPieces(Vec2 scale, ColliderPiece out[kMaxPieces]) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace eng
