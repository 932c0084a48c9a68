#pragma once
// A translucent veil over the whole HUD view behind a panel, so the panel reads against the
// battle; with a clickable beside it, presses stop there instead of reaching the HUD below.

#include "engine/core/draw.h"

namespace content {

class ScreenDim : public eng::Drawable {
 public:
  ScreenDim();
  /// Half the HUD view in units (17.8 x 10), with a margin.
  static constexpr eng::Vec2 kHalfExtent{9.5f, 5.5f};
  eng::Color color = eng::Color(0, 0, 0, 0.55f);

  void Draw(eng::Painter& painter) override;
  bool LocalBounds(eng::Rect& out) const override;
};

}  // namespace content
