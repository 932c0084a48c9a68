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
  const float straight = (along - across) * 0.5f;  // half the length of the flat part
  out[0].kind = ColliderPiece::Kind::Circle;
  out[0].radius = radius;
  out[0].density = 1;
  if (straight <= 0) {  // no longer than it is wide: one circle
    out[0].center = center;
    return 1;
  }
  out[0].density = 0.5f;
  const Vec2 axis = vertical ? Vec2{0, straight} : Vec2{straight, 0};
  out[0].center = center - axis;
  out[1].kind = ColliderPiece::Kind::Circle;
  out[1].radius = radius;
  out[1].center = center + axis;
  out[1].density = 0.5f;
  out[2].kind = ColliderPiece::Kind::Box;
  out[2].center = center;
  out[2].halfExtents = vertical ? Vec2{radius, straight} : Vec2{straight, radius};
  out[2].angle = 0;
  out[2].density = 1;
  return 3;
}

}  // namespace eng
