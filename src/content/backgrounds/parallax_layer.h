#pragma once
// ParallaxLayer: one layer of a battle background (far sky, mid hills, near detail, ground).
//
// The layer slides with the world camera by `factor`: 0 keeps it still on screen (the sky at
// infinity), 1 fixes it in the world like the ground; far layers take small factors so they move
// least. The art repeats every `art().period()` units, so any camera position is covered.

#include "content/backgrounds/layer_art.h"
#include "engine/core/draw.h"

namespace content {

class ParallaxLayer : public eng::Drawable {
 public:
  /// Screen motion of the layer per unit of camera motion, 0..1 (dimensionless).
  float factor = 1;

  LayerArt& art() { return art_; }
  const LayerArt& art() const { return art_; }

  /// Shift of the layer's art in local x for a camera whose centre is at local x `cameraX`.
  float OffsetFor(float cameraX) const { return cameraX * (1 - factor); }

  /// Draws the art under the painter's view, animated on game time.
  void Draw(eng::Painter& painter) override;

 private:
  LayerArt art_;
};

}  // namespace content
