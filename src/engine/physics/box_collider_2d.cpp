/*
 * Describes a rectangle as one scaled box piece.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

namespace eng {

void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

int BoxCollider2D::BuildPieces(Vec2 scale, ColliderPiece out[kMaxPieces]) const {
  out[0].kind = ColliderPiece::Kind::Box;
  out[0].center = {offset().x * scale.x, offset().y * scale.y};
  // A flip may mirror the centre, but extents must stay positive: width 2 at scale -1 gives 1.
  out[0].halfExtents = {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f};
  out[0].angle = 0;
  return 1;
}

}  // namespace eng
