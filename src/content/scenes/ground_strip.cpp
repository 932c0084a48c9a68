/*
 * Fills the strip with a gradient, lays a 0.12 edge band inside its top and spaces stones 1.7
 * apart; the bounds are the same rectangle the gradient fills.
 */
#include "content/scenes/ground_strip.h"

#include "engine/core/painter.h"

namespace content {

void GroundStrip::Draw(eng::Painter& p) {
  const float width = right - left;
  p.FillRectGradient({left, top - depth, width, depth}, eng::Color::Hex(0x15110e), earth);
  p.FillRect({left, top - 0.12f, width, 0.12f}, edge);
  // Stones along the edge, so the scroll reads.
  for (float x = left + 0.4f; x < right; x += 1.7f) p.FillCircle({x, top - 0.45f}, 0.07f, edge.WithAlpha(0.6f));
}

bool GroundStrip::LocalBounds(eng::Rect& out) const {
  out = {left, top - depth, right - left, depth};
  return true;
}

}  // namespace content
