#pragma once
// Painter: shapes and text in world (or HUD) units, turned into triangles on a Canvas.
//
// A painter carries a view (units -> pixels), a stack of local transforms and a tint stack.
// Shapes are tessellated here, so every back end only needs triangles and text.

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/canvas.h"
#include "engine/core/math.h"

namespace eng {

/// A 2D affine map: p' = [a c; b d] p + (tx, ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine Rotation(float degrees);
  static Affine Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  /// Translate * rotate * scale, the order of a Transform.
  static Affine TRS(Vec2 t, float degrees, Vec2 s);

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// this * o: apply o first, then this.
  Affine operator*(const Affine& o) const;
  Affine Inverse() const;
  /// Length scale of the map (for radii and widths).
  float UniformScale() const;
};

class Painter {
 public:
  /// `view` maps units to canvas pixels (y flipped by the caller's view).
  Painter(Canvas& canvas, const Affine& view);

  Canvas& canvas() { return canvas_; }

  // --- State --------------------------------------------------------------------------
  void Push();             ///< saves transform and tint
  void Pop();              ///< restores them
  void Translate(Vec2 t);
  void Rotate(float degrees);
  void Scale(Vec2 s);
  void Apply(const Affine& local);
  /// Multiplies every colour drawn from now on (until Pop) by `tint`.
  void MultiplyTint(Color tint);
  const Affine& transform() const { return current_; }
  Color tint() const { return tint_; }

  // --- Shapes (local units) -------------------------------------------------------------
  /// Any simple polygon (convex or not), counter-clockwise or clockwise.
  void FillPolygon(std::span<const Vec2> points, Color color);
  void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
  void FillRect(Rect r, Color color);
  /// A rectangle with a vertical gradient from `bottom` to `top`.
  void FillRectGradient(Rect r, Color bottom, Color top);
  void FillRoundedRect(Rect r, float radius, Color color);
  void FillCircle(Vec2 center, float radius, Color color);
  /// A ring between `radius - width/2` and `radius + width/2`.
  void StrokeCircle(Vec2 center, float radius, float width, Color color);
  /// A disc whose colour fades from `inner` at the centre to `outer` at the edge (glows).
  void FillRadialGradient(Vec2 center, float radius, Color inner, Color outer);
  /// A thick segment with square ends.
  void Line(Vec2 a, Vec2 b, float width, Color color);
  /// A segment with round ends of `radius` (stick-figure limbs).
  void Capsule(Vec2 a, Vec2 b, float radius, Color color);
  /// A polyline of thick segments with rounded joints.
  void Polyline(std::span<const Vec2> points, float width, Color color);

  // --- Text -----------------------------------------------------------------------------
  /// One line of UTF-8 text, `height` units tall, centred vertically on `anchor`.
  void Text(std::string_view utf8, Vec2 anchor, float height, Color color, TextAlign align = TextAlign::Center,
            bool bold = false);
  /// Size of that text in local units.
  Vec2 MeasureText(std::string_view utf8, float height, bool bold = false);

  /// Drops every triangle wholly outside `pixels` (canvas pixels) until ClearClip.
  void SetClip(Rect pixels);
  void ClearClip();

  /// Triangles drawn so far (benchmarks, tests).
  std::size_t triangleCount() const { return triangles_; }
  /// Sends the buffered triangles to the canvas; done before text and at the end of a frame.
  void Flush();
  ~Painter();

 private:
  Vertex V(Vec2 local, Color c) const;
  void Emit(const Vertex& a, const Vertex& b, const Vertex& c);
  /// The fan around `centre` through rim_ (canvas pixels) in one colour (tint applied): to the
  /// canvas as one shape where it draws fans, else as the triangles Emit would have made.
  void EmitFan(Vec2 centre, bool closed, Color color);
  int SegmentsFor(float radius) const;

  Canvas& canvas_;
  Affine view_;
  Affine current_;
  Color tint_ = Color::White();
  std::vector<std::pair<Affine, Color>> stack_;
  std::vector<Vertex> batch_;
  std::vector<Vec2> scratch_;
  std::vector<Vec2> rim_;  // EmitFan's rim, in canvas pixels
  std::vector<int> indices_;
  std::size_t triangles_ = 0;
  Rect clip_{};
  bool clipped_ = false;
};

}  // namespace eng
