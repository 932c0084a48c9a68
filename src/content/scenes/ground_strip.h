#pragma once
// The battle ground's strip: packed earth under a lit top edge, in world units, in front of the
// backgrounds. Its top is the ground line the fighters stand on.

#include "engine/core/draw.h"

namespace content {

class GroundStrip : public eng::Drawable {
 public:
  /// Extent in local units: left and right x, top y (the ground line) and depth below it.
  float left = -14, right = 28, top = 0, depth = 3;
  eng::Color earth = eng::Color::Hex(0x2b2420);
  eng::Color edge = eng::Color::Hex(0x6b5a48);

  void Draw(eng::Painter& painter) override;
  bool LocalBounds(eng::Rect& out) const override;
};

}  // namespace content
