/*
 * Draws the focus frame as a faint rounded fill with a closed outline over it, after asking the
 * navigator whether focus is shown. The bounds are reported whether or not it is.
 */
#include "engine/ui/focus_ring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/painter.h"
#include "engine/ui/focus_navigator.h"

namespace eng {

FocusRing::FocusRing() { space = DrawSpace::Hud; }

// An outline only, so it can sit over what it marks without hiding it.
void FocusRing::Draw(Painter& painter) {
  if (!FocusNavigator::Get(gameObject().engine()).focusShown()) return;
  // A quarter of the shorter side: a 4x2 ring gets corners of radius 0.5.
  const float r = std::min(size.x, size.y) * 0.25f;
  const Vec2 half = size / 2;
  painter.FillRoundedRect({-half.x, -half.y, size.x, size.y}, r, fill);
  constexpr int kArc = 6;
  // Seven points for each of four corners plus the closing one: 29.
  std::array<Vec2, 4 * (kArc + 1) + 1> path{};
  const Vec2 centres[4] = {{half.x - r, half.y - r}, {-half.x + r, half.y - r}, {-half.x + r, -half.y + r},
                           {half.x - r, -half.y + r}};
  std::size_t n = 0;
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= kArc; ++i) {
      // Each corner sweeps a quarter turn from where the last ended, so `centres` must keep this
      // order. Corner 1 at i = 3 gives 1.5 quarters, or 135 degrees.
      const float angle = (static_cast<float>(corner) + static_cast<float>(i) / kArc) * 1.5707964f;
      path[n++] = centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * r;
    }
  path[n++] = path[0];
  painter.Polyline(std::span<const Vec2>(path.data(), n), edgeWidth, edge);
}

bool FocusRing::LocalBounds(Rect& out) const {
  // Grown by edgeWidth on every side to make room for the outline: a 1x1 ring reports 1.14 by
  // 1.14.
  out = {-size.x / 2 - edgeWidth, -size.y / 2 - edgeWidth, size.x + 2 * edgeWidth, size.y + 2 * edgeWidth};
  return true;
}

}  // namespace eng
