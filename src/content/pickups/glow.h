#pragma once
// Glow: a soft disc of light that breathes, behind the fairy, the buff pickups and the crystal.

#include "engine/core/draw.h"

namespace content {

class Glow : public eng::Drawable {
 public:
  Glow() = default;
  Glow(float radiusUnits, eng::Color glowColor, float periodSeconds)
      : radius(radiusUnits), color(glowColor), period(periodSeconds) {}

  float radius = 0.3f;       // world units at full breath
  eng::Color color{1, 1, 0.7f, 0.6f};
  float period = 1.2f;       // seconds per breath
  float depth = 0.25f;       // how much of the radius and alpha the breath takes away

  void Draw(eng::Painter& painter) override;
  bool LocalBounds(eng::Rect& out) const override;
};

}  // namespace content
