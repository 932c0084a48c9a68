/*
 * Fills one fixed rectangle, centred on the HUD origin, with a single colour and reports that same
 * rectangle as its bounds.
 */
#include "content/scenes/screen_dim.h"

#include "engine/core/painter.h"

namespace content {

ScreenDim::ScreenDim() { space = eng::DrawSpace::Hud; }

void ScreenDim::Draw(eng::Painter& painter) {
  painter.FillRect({-kHalfExtent.x, -kHalfExtent.y, 2 * kHalfExtent.x, 2 * kHalfExtent.y}, color);
}

bool ScreenDim::LocalBounds(eng::Rect& out) const {
  out = {-kHalfExtent.x, -kHalfExtent.y, 2 * kHalfExtent.x, 2 * kHalfExtent.y};
  return true;
}

}  // namespace content
