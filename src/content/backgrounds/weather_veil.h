#pragma once
// WeatherVeil: a faint wash of colour over the whole view, in front of the far layers, so a rainy
// sky turns overcast and a snowy one pales, whatever background the battle drew.

#include "engine/core/draw.h"

namespace content {

class WeatherVeil : public eng::Drawable {
 public:
  /// The wash; its alpha sets the strength (0..1).
  eng::Color color = eng::Color::Clear();

  /// Fills the painter's whole view.
  void Draw(eng::Painter& painter) override;
};

}  // namespace content
