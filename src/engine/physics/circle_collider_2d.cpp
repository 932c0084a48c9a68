/*
 * Describes a circle as one scaled circle piece.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

int CircleCollider2D::BuildPieces(Vec2 scale, ColliderPiece out[kMaxPieces]) const {
  out[0].kind = ColliderPiece::Kind::Circle;
  out[0].center = {offset().x * scale.x, offset().y * scale.y};
  // Radius 0.5 at scale (-2, 1) gives 1: the sign is dropped and the larger axis wins.
  out[0].radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  return 1;
}

}  // namespace eng
