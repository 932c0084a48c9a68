#pragma once
// Sketch: a picture gathered as shapes first and painted in two passes, so the whole silhouette
// gets one ink outline (parts that touch merge instead of each carrying its own line).
//
// - Shapes are given in a local frame that `SetTransform` moves, rotates and scales; they are
//   stored already mapped, so a weapon can be designed lying along x and drawn on a diagonal.
// - `outlined = false` shapes (highlights, sparkles, glows) skip the ink pass.
// - Storage is fixed and inline: a sketch lives on the stack of a draw call and never touches the
//   heap, so sprites can be drawn every frame. Shapes past the capacity are dropped.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/core/math.h"
#include "engine/core/painter.h"

namespace content {

class Sketch {
 public:
  static constexpr int kMaxShapes = 160;
  static constexpr int kMaxPoints = 1400;

  /// The frame later shapes are given in (relative to the painter's own transform).
  void SetTransform(const eng::Affine& local) { transform_ = local; }
  const eng::Affine& transform() const { return transform_; }

  /// A simple polygon, convex or not.
  void Polygon(std::span<const eng::Vec2> points, eng::Color color, bool outlined = true);
  void Polygon(std::initializer_list<eng::Vec2> points, eng::Color color, bool outlined = true) {
    Polygon(std::span<const eng::Vec2>(points.begin(), points.size()), color, outlined);
  }
  void Circle(eng::Vec2 center, float radius, eng::Color color, bool outlined = true);
  /// A segment with round ends (handles, limbs, shafts).
  void Capsule(eng::Vec2 a, eng::Vec2 b, float radius, eng::Color color, bool outlined = true);
  /// An open polyline of `width` with round joints.
  void Stroke(std::span<const eng::Vec2> points, float width, eng::Color color, bool outlined = true);
  void Stroke(std::initializer_list<eng::Vec2> points, float width, eng::Color color, bool outlined = true) {
    Stroke(std::span<const eng::Vec2>(points.begin(), points.size()), width, color, outlined);
  }
  void Ring(eng::Vec2 center, float radius, float width, eng::Color color, bool outlined = true);
  /// A soft disc fading to clear at its edge; never outlined.
  void Glow(eng::Vec2 center, float radius, eng::Color color);
  void RoundedRect(eng::Rect rect, float radius, eng::Color color, bool outlined = true);

  /// Paints the ink pass (every outlined shape grown by `outline` units, in `ink`), then every
  /// shape in the order it was added.
  void Draw(eng::Painter& painter, float outline, eng::Color ink) const;
  void Clear();

  /// The box the shapes cover (glows excluded), before any outline.
  eng::Rect Bounds() const;
  /// Scales every stored shape by `scale` about the origin, then moves it by `offset`.
  void Remap(float scale, eng::Vec2 offset);
  /// Remaps so the shapes fill `box` (keeping their proportions), centred in it; `outline` is
  /// left free around them for the ink pass.
  void FitInto(eng::Rect box, float outline);

  int shapeCount() const { return shapeCount_; }

 private:
  enum class Kind : std::uint8_t { Polygon, Circle, Capsule, Stroke, Ring, Glow, RoundedRect };
  struct Shape {
    Kind kind;
    bool outlined;
    std::uint16_t first;  // into points_
    std::uint16_t count;
    float size;   // radius or width
    float extra;  // ring width, corner radius
    eng::Color color;
  };

  Shape* Add(Kind kind, std::span<const eng::Vec2> points, float size, eng::Color color, bool outlined);
  void PaintShape(eng::Painter& painter, const Shape& shape, float grow, eng::Color color) const;

  eng::Affine transform_{};
  std::array<Shape, kMaxShapes> shapes_{};
  std::array<eng::Vec2, kMaxPoints> points_{};
  int shapeCount_ = 0;
  int pointCount_ = 0;
};

}  // namespace content
