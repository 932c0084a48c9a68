#pragma once
// The visible focus of keyboard and pad play: a glowing rounded frame `size` units large around
// its object's origin, drawn only while the FocusNavigator shows focus (hidden while the mouse or
// a finger is in use).

#include "engine/core/draw.h"

namespace eng {

class FocusRing : public Drawable {
 public:
  FocusRing();
  Vec2 size{1, 1};
  Color fill = Color(1.0f, 0.86f, 0.35f, 0.16f);
  Color edge = Color::Hex(0xffd75e);
  float edgeWidth = 0.07f;

  void Draw(Painter& painter) override;
  bool LocalBounds(Rect& out) const override;
};

}  // namespace eng
