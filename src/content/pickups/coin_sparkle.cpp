/*
 * Draws a star-shaped glint over a soft halo, placed and sized purely from the engine clock plus
 * the coin's phase, so Draw keeps no state between frames.
 */
#include "content/pickups/coin_sparkle.h"

#include <array>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/painter.h"

namespace content {

void CoinSparkle::Draw(eng::Painter& painter) {
  const double t = engine().time().time() + phase;
  const double pass = std::floor(t / kPeriod);
  const float into = static_cast<float>(t - pass * kPeriod);
  // Nothing is drawn for the remaining 0.6 of each 0.9 seconds.
  if (into > kFlash) return;
  const float life = std::sin(into / kFlash * 3.14159265f);  // grows and shrinks
  // Each glint sits at another spot on the upper rim.
  const float angle = 25 + static_cast<float>(std::fmod(pass * 47.0, 110.0));
  // The angle depends on the pass number alone, so a glint stays put while it lasts: passes 0, 1,
  // 2 and 3 give 25, 72, 119 and 56 degrees.
  const eng::Vec2 at = eng::Rotate({radius, 0}, angle);
  const float arm = 0.11f * life;
  const float waist = arm * 0.22f;
  const eng::Color light(1, 1, 0.9f, 0.95f);
  const std::array<eng::Vec2, 8> star{{
      at + eng::Vec2{arm, 0}, at + eng::Vec2{waist, waist}, at + eng::Vec2{0, arm}, at + eng::Vec2{-waist, waist},
      at + eng::Vec2{-arm, 0}, at + eng::Vec2{-waist, -waist}, at + eng::Vec2{0, -arm}, at + eng::Vec2{waist, -waist},
  }};
  painter.FillRadialGradient(at, arm * 0.9f, eng::Color(1, 0.95f, 0.6f, 0.6f * life), eng::Color(1, 0.95f, 0.6f, 0));
  painter.FillPolygon(star, light);
}

bool CoinSparkle::LocalBounds(eng::Rect& out) const {
  // The 0.12 margin covers the longest arm, 0.11.
  const float r = radius + 0.12f;
  out = {-r, -r, 2 * r, 2 * r};
  return true;
}

}  // namespace content
