/*
 * Maps the canvas corners back through the painter's current transform and returns the local box
 * around them, along with the local position of the canvas centre.
 */
#include "content/backgrounds/local_view.h"

#include <algorithm>

#include "engine/core/painter.h"

namespace content {

LocalView ViewInLocalSpace(eng::Painter& painter) {
  const eng::Affine inverse = painter.transform().Inverse();
  const eng::Vec2 size = painter.canvas().size();
  const eng::Vec2 corners[4] = {inverse.Apply({0, 0}), inverse.Apply({size.x, 0}), inverse.Apply(size),
                                inverse.Apply({0, size.y})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  // Under a rotation the corners don't line up, so all four must widen the box.
  for (const eng::Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {{minX, minY, maxX - minX, maxY - minY}, inverse.Apply(size / 2)};
}

}  // namespace content
