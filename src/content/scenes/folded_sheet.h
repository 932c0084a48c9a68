#pragma once
// The stage window's inner sheet as the folded paper it is: while its object is squeezed along x
// (the window opening or closing) it shows its pleats, shaded in turn like paper folded to and
// fro, held between two rods that keep their width whatever the squeeze. Drawn over the sheet's
// own picture, the same size; open and flat it draws nothing.

#include "engine/core/draw.h"

namespace content {

class FoldedSheet : public eng::Drawable {
 public:
  static constexpr int kPleats = 8;

  eng::Vec2 size{8.6f, 3.6f};          // the sheet, in its own units
  float foldedScale = 0.1f;            // the object's x scale when folded shut
  eng::Color shadow = eng::Color::Hex(0x9c7a44);  // the pleats turned from the light
  eng::Color light = eng::Color::Hex(0xffffff);   // and those facing it
  eng::Color wood = eng::Color::Hex(0xa0642c);
  eng::Color knob = eng::Color::Hex(0xf6c431);
  eng::Color ink = eng::Color::Hex(0x3a2a14);

  /// 1 folded shut .. 0 flat, from the object's x scale now.
  float folded() const;

  void Draw(eng::Painter& painter) override;
  bool LocalBounds(eng::Rect& out) const override;
};

}  // namespace content
