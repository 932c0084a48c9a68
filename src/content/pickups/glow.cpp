/*
 * Draws a radial gradient whose radius and alpha follow one sine of the engine clock, so glows of
 * equal period breathe in step.
 */
#include "content/pickups/glow.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/painter.h"

namespace content {

void Glow::Draw(eng::Painter& painter) {
  const double t = engine().time().time();
  const float breath = 0.5f + 0.5f * static_cast<float>(std::sin(t * 2 * 3.14159265 / period));
  // With depth 0.25, k runs from 0.75 to 1, so the disc stays inside LocalBounds.
  const float k = 1 - depth * (1 - breath);
  painter.FillRadialGradient({0, 0}, radius * k, color.WithAlpha(color.a * k), color.WithAlpha(0));
}

bool Glow::LocalBounds(eng::Rect& out) const {
  out = {-radius, -radius, 2 * radius, 2 * radius};
  return true;
}

}  // namespace content
