/*
 * Draws the slider as layered shapes along the x axis, with the track, fill and knob placed from
 * one clamped fraction.
 */
#include "engine/ui/slider_bar.h"

#include <algorithm>

#include "engine/core/painter.h"

namespace eng {

SliderBar::SliderBar() { space = DrawSpace::Hud; }

void SliderBar::Draw(Painter& painter) {
  const float t = static_cast<float>(std::clamp(value, 0, 100)) / 100.0f;
  const float h = thickness;
  painter.FillRoundedRect({0, -h / 2, length, h}, h / 2, track);
  if (t > 0) painter.FillRoundedRect({0, -h / 2, length * t, h}, h / 2, filled);
  painter.FillCircle({length * t, 0}, h * 1.4f, Color::Hex(0x141a2e));
  painter.FillCircle({length * t, 0}, h * 1.15f, knob);
}

bool SliderBar::LocalBounds(Rect& out) const {
  // The radius is the knob's dark rim, which overhangs both ends: the default bar is 4 + 2 * 0.224
  // = 4.448 wide.
  const float r = thickness * 1.4f;
  out = {-r, -r, length + 2 * r, 2 * r};
  return true;
}

}  // namespace eng
