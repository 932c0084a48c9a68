#pragma once
// A canvas that passes triangles on to another canvas, cut to a convex quad (in pixels). Clipped
// sprites (bars) draw through it, so the cut follows the sprite even when it is rotated.

#include <array>
#include <vector>

#include "engine/core/canvas.h"

namespace eng {

class ClipCanvas : public Canvas {
 public:
  /// Where clipped triangles go. Must be set before drawing.
  void SetTarget(Canvas* target) { target_ = target; }
  /// The visible region: a convex quad given by its corners in order (either winding).
  void SetClip(const std::array<Vec2, 4>& quad);

  Vec2 size() const override { return target_ ? target_->size() : Vec2{}; }
  void Triangles(std::span<const Vertex> vertices) override;
  /// Text is not cut: it passes through when its anchor is inside the quad.
  void Text(std::string_view utf8, Vec2 anchor, float pixelHeight, Color color, TextAlign align, bool bold,
            float rotation) override;
  Vec2 MeasureText(std::string_view utf8, float pixelHeight, bool bold) override;

 private:
  bool Inside(Vec2 p) const;

  Canvas* target_ = nullptr;
  std::array<Vec2, 4> quad_{};
  float winding_ = 1;
  std::vector<Vertex> out_;
};

}  // namespace eng
