/*
 * Describes a capsule as one scaled piece, falling back to a circle when it has no flat part.
 */
#include "engine/physics/capsule_collider_2d.h"

#include <cmath>

namespace eng {

void CapsuleCollider2D::setSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider2D::setDirection(Direction direction) {
  direction_ = direction;
  ShapeChanged();
}

int CapsuleCollider2D::BuildPieces(Vec2 scale, ColliderPiece out[kMaxPieces]) const {
  const Vec2 center{offset().x * scale.x, offset().y * scale.y};
  const float w = std::fabs(size_.x * scale.x);
  const float h = std::fabs(size_.y * scale.y);
  const bool vertical = direction_ == Direction::Vertical;
  const float across = vertical ? w : h;
  const float along = vertical ? h : w;
  const float radius = across * 0.5f;
  // A vertical 0.5 by 1 capsule at scale 1 gets radius 0.25 and straight 0.25, so its half height
  // is 0.5 again.
  const float straight = (along - across) * 0.5f;  // half the length of the flat part
  out[0].kind = ColliderPiece::Kind::Circle;
  out[0].radius = radius;
  out[0].density = 1;
  if (straight <= 0) {  // no longer than it is wide: one circle
    out[0].center = center;
    return 1;
  }
  out[0].kind = ColliderPiece::Kind::Capsule;
  out[0].center = center;
  out[0].halfExtents = {straight, 0};
  // The flat part is measured along the piece's x axis, so an upright capsule is turned a quarter.
  out[0].angle = vertical ? 90.0f : 0.0f;
  return 1;
}

}  // namespace eng
