#pragma once
// A horizontal 0..100 slider as drawn: a dark track, a filled part up to `value` and a knob,
// `length` units long, its left end at the object's origin.

#include "engine/core/draw.h"

namespace eng {

class SliderBar : public Drawable {
 public:
  SliderBar();
  int value = 100;  // 0..100
  float length = 4;
  float thickness = 0.16f;
  Color track = Color::Hex(0x3a4160);
  Color filled = Color::Hex(0x52c7f0);
  Color knob = Color::Hex(0xf7f0de);

  void Draw(Painter& painter) override;
  bool LocalBounds(Rect& out) const override;
};

}  // namespace eng
