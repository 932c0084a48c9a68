/*
 * Covers the visible area, measured in local coordinates, with one translucent rectangle.
 */
#include "content/backgrounds/weather_veil.h"

#include "content/backgrounds/local_view.h"
#include "engine/core/painter.h"

namespace content {

void WeatherVeil::Draw(eng::Painter& painter) {
  if (color.a <= 0) return;
  eng::Rect r = ViewInLocalSpace(painter).rect;
  // Half a unit extra per side.
  r = {r.x - 0.5f, r.y - 0.5f, r.w + 1, r.h + 1};
  painter.FillRect(r, color);
}

}  // namespace content
