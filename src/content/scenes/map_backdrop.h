#pragma once
// The stage map's ground: a sea, one island of land, and six regions on it, each in the palette
// of its battle background (green forest, ochre canyon, snowy peaks, volcano, night temple,
// storm ruins), joined by a dotted trail in stage order. The region buttons sit on top.

#include <array>

#include "engine/core/draw.h"
#include "engine/core/math.h"

namespace content {

class MapBackdrop : public eng::Drawable {
 public:
  /// Where the six regions lie (world units); the scene puts their buttons there.
  static constexpr std::array<eng::Vec2, 6> kRegionCenters{{
      {1.9f, 2.6f}, {-1.8f, 1.7f}, {-5.6f, 2.3f}, {-6.2f, -1.6f}, {-2.4f, -2.5f}, {1.6f, -2.8f}}};

  MapBackdrop();
  /// Hard campaign: the same land under a blood-red dusk. Follows `isHard` every frame.
  bool hard = false;

  void Draw(eng::Painter& painter) override;
  bool LocalBounds(eng::Rect& out) const override;

 protected:
  void Update() override;

 private:
  float clock_ = 0;  // seconds, real time: waves and lava glow
};

}  // namespace content
