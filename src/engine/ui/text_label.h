#pragma once
// One line of UTF-8 text on its object (Vietnamese included): counters, labels, damage numbers.

#include <string>

#include "engine/core/canvas.h"
#include "engine/core/draw.h"

namespace eng {

class TextLabel : public Drawable {
 public:
  TextLabel() = default;
  explicit TextLabel(std::string content, float height = 0.5f) : text(std::move(content)), size(height) {}

  std::string text;
  /// Em height in world units.
  float size = 0.5f;
  Color color = Color::White();
  /// Which end of the text sits on the object's origin; it is centred vertically there.
  TextAlign align = TextAlign::Center;
  bool bold = false;
  /// Above 0: a text wider than this (world units) is drawn smaller until it fits, so a counter
  /// keeps to its plate whatever number it shows.
  float maxWidth = 0;

  void Draw(Painter& painter) override;
  /// A generous box (one em per code point), so a visible label is never culled.
  bool LocalBounds(Rect& out) const override;

 private:
  // The last measure, so a counter that does not change is not laid out twice a frame.
  std::string measuredText_;
  float measuredSize_ = -1;
  bool measuredBold_ = false;
  float measuredWidth_ = 0;
};

}  // namespace eng
