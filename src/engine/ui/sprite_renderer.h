#pragma once
// A sprite from the atlas, drawn by name on its object: tint and alpha, horizontal flip, and the
// clip rectangle that bars use.

#include <string>

#include "engine/core/draw.h"

namespace eng {

class SpriteRenderer : public Drawable {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string spriteName, Vec2 drawSize = {}) : sprite(std::move(spriteName)), size(drawSize) {}

  /// Atlas name of the picture; may change any frame (cooldown icons, skill buttons).
  std::string sprite;
  /// Size in world units; zero means the sprite's native size.
  Vec2 size{};
  bool flipX = false;
  /// Clip rectangle (x, y, w, h) in fractions of the sprite: the part shown is the fraction
  /// x + w of its width from the left and y + h of its height from the bottom. Bars use
  /// (x, 0, 1, 1) with x from -1 (empty) to 0 (full).
  Rect clip{0, 0, 1, 1};

  void setColor(Color color) { tint = color; }
  void setAlpha(float alpha) { tint.a = alpha; }
  float alpha() const { return tint.a; }
  /// The bar's fill: clip x, -1 empty .. 0 full.
  void setClipX(float x) { clip.x = x; }

  void Draw(Painter& painter) override;
  bool LocalBounds(Rect& out) const override;

 private:
  Vec2 DrawnSize() const;
};

}  // namespace eng
