#pragma once
// The drawing back end's interface: coloured triangles and text, in pixels (origin top-left,
// y down). The SDL renderer implements it; tests use a recording canvas. Everything else draws
// through Painter, which turns shapes in world or HUD units into these calls.

#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

struct Vertex {
  Vec2 position;  // pixels
  Color color;
};

enum class TextAlign { Left, Center, Right };

class Canvas {
 public:
  virtual ~Canvas() = default;
  /// Output size in pixels.
  virtual Vec2 size() const = 0;
  /// Fills every group of three vertices as a triangle, colours interpolated.
  virtual void Triangles(std::span<const Vertex> vertices) = 0;
  /// Whether Fan may draw: a back end that takes triangles only is never sent fans.
  virtual bool DrawsFans() const { return false; }
  /// Fills the fan of triangles (centre, rim[i], rim[i + 1]), in pixels, all of `color`; `closed`
  /// adds the one from the last rim point back to the first. Circles, capsules, rounded boxes and
  /// one-colour quads come this way. False when it cannot draw this fan as one shape: nothing was
  /// drawn then, and the caller sends the fan's triangles.
  virtual bool Fan(Vec2 /*centre*/, std::span<const Vec2> /*rim*/, bool /*closed*/, Color /*color*/) { return false; }
  /// Draws one line of UTF-8 text whose em height is `pixelHeight`, anchored by `align` at
  /// `anchor` (horizontally) and centred vertically on it. Rotation in degrees, counter-clockwise.
  virtual void Text(std::string_view utf8, Vec2 anchor, float pixelHeight, Color color, TextAlign align, bool bold,
                    float rotation) = 0;
  /// Width and height in pixels that Text would cover.
  virtual Vec2 MeasureText(std::string_view utf8, float pixelHeight, bool bold) = 0;
  /// The frame drawn since the last call is complete: a back end that draws into a buffer of its
  /// own shows it now. The renderer calls it after every frame.
  virtual void EndFrame() {}
};

}  // namespace eng
