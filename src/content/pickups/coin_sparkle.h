#pragma once
// CoinSparkle: a four-pointed glint that flashes now and then around a coin's rim, at its own
// moment per coin so a heap of coins does not wink in step.

#include "engine/core/draw.h"

namespace content {

class CoinSparkle : public eng::Drawable {
 public:
  static constexpr float kPeriod = 0.9f;   // seconds between glints
  static constexpr float kFlash = 0.3f;    // seconds a glint lasts

  float radius = 0.17f;  // the rim the glint sits on, world units
  float phase = 0;       // seconds, chosen per coin

  void Draw(eng::Painter& painter) override;
  bool LocalBounds(eng::Rect& out) const override;
};

}  // namespace content
