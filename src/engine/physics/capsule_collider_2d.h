#pragma once
// CapsuleCollider2D: a rectangle with round ends, the body of a stick figure. Vertical capsules
// stand on their round bottom, so a walker slides over seams in the ground.

#include <cstdint>

#include "engine/physics/collider_2d.h"

namespace eng {

class CapsuleCollider2D : public Collider2D {
 public:
  enum class Direction : std::uint8_t { Vertical, Horizontal };

  CapsuleCollider2D() = default;
  explicit CapsuleCollider2D(Vec2 size, Vec2 offset = {}, Direction direction = Direction::Vertical)
      : size_(size), direction_(direction) {
    setOffset(offset);
  }

  /// Full width and height including the round ends, local units. A capsule no longer than it is
  /// wide is a circle.
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  Direction direction() const { return direction_; }
  void setDirection(Direction direction);

  int BuildPieces(Vec2 scale, ColliderPiece out[kMaxPieces]) const override;

 private:
  Vec2 size_{0.5f, 1};
  Direction direction_ = Direction::Vertical;
};

}  // namespace eng
