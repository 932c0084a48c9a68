/*
 * Stores shapes as points in one array and records in another, then replays the records through
 * the painter. The adding methods go through Add, which maps points and sizes by the transform in
 * force at that moment, so a later SetTransform leaves stored shapes alone. Bounds, Remap and
 * FitInto work on that mapped data, so fitting has to come after the shapes are added and before
 * Draw.
 */
#include "content/art/sketch.h"

#include <algorithm>

namespace content {

using eng::Color;
using eng::Vec2;

Sketch::Shape* Sketch::Add(Kind kind, std::span<const Vec2> points, float size, Color color, bool outlined) {
  // A shape is stored whole or not at all. With 1398 points held, a triangle is refused (1401 >
  // 1400), yet a circle, needing one point, still fits.
  if (shapeCount_ >= kMaxShapes || pointCount_ + static_cast<int>(points.size()) > kMaxPoints) return nullptr;
  Shape& s = shapes_[static_cast<std::size_t>(shapeCount_++)];
  s.kind = kind;
  s.outlined = outlined;
  // An index rather than a pointer, so a copied sketch refers to its own points.
  s.first = static_cast<std::uint16_t>(pointCount_);
  s.count = static_cast<std::uint16_t>(points.size());
  s.size = size * transform_.UniformScale();
  s.extra = 0;
  s.color = color;
  for (const Vec2& p : points) points_[static_cast<std::size_t>(pointCount_++)] = transform_.Apply(p);
  return &s;
}

void Sketch::Polygon(std::span<const Vec2> points, Color color, bool outlined) {
  if (points.size() >= 3) Add(Kind::Polygon, points, 0, color, outlined);
}

void Sketch::Circle(Vec2 center, float radius, Color color, bool outlined) {
  const Vec2 p[1] = {center};
  Add(Kind::Circle, p, radius, color, outlined);
}

void Sketch::Capsule(Vec2 a, Vec2 b, float radius, Color color, bool outlined) {
  const Vec2 p[2] = {a, b};
  Add(Kind::Capsule, p, radius, color, outlined);
}

void Sketch::Stroke(std::span<const Vec2> points, float width, Color color, bool outlined) {
  if (points.size() >= 2) Add(Kind::Stroke, points, width, color, outlined);
}

void Sketch::Ring(Vec2 center, float radius, float width, Color color, bool outlined) {
  const Vec2 p[1] = {center};
  // Add zeroes `extra` and scales only `size`, so the ring width is scaled here, and only if the
  // shape was stored.
  if (Shape* s = Add(Kind::Ring, p, radius, color, outlined)) s->extra = width * transform_.UniformScale();
}

void Sketch::Glow(Vec2 center, float radius, Color color) {
  const Vec2 p[1] = {center};
  Add(Kind::Glow, p, radius, color, false);
}

void Sketch::RoundedRect(eng::Rect r, float radius, Color color, bool outlined) {
  // Kept as its two corners so the transform may move and scale it (it must not rotate it).
  const Vec2 p[2] = {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
  if (Shape* s = Add(Kind::RoundedRect, p, 0, color, outlined)) s->extra = radius * transform_.UniformScale();
}

void Sketch::PaintShape(eng::Painter& painter, const Shape& s, float grow, Color color) const {
  const Vec2* pts = &points_[s.first];
  switch (s.kind) {
    case Kind::Polygon:
      if (grow > 0) {
        for (int i = 0; i < s.count; ++i) {
          const Vec2 prev = pts[(i + s.count - 1) % s.count], at = pts[i], next = pts[(i + 1) % s.count];
          // The line is centred on the edge and the fill hides its inner half, leaving `grow`
          // visible outside. The 0.94 limit below is the cosine of about 20 degrees: a regular
          // 36-gon turns 10 degrees per corner and gets no joints, a square's corners do.
          painter.Line(at, next, 2 * grow, color);
          // A round joint only where the outline turns; along a smooth curve the lines overlap.
          if (eng::Dot((at - prev).Normalized(), (next - at).Normalized()) < 0.94f) painter.FillCircle(at, grow, color);
        }
      }
      painter.FillPolygon(std::span<const Vec2>(pts, s.count), color);
      break;
    case Kind::Circle:
      painter.FillCircle(pts[0], s.size + grow, color);
      break;
    case Kind::Capsule:
      painter.Capsule(pts[0], pts[1], s.size + grow, color);
      break;
    case Kind::Stroke:
      // Caps match the line's half width: width 0.05 grown by 0.02 gives a 0.09 line and caps of
      // radius 0.045.
      painter.Polyline(std::span<const Vec2>(pts, s.count), s.size + 2 * grow, color);
      painter.FillCircle(pts[0], s.size / 2 + grow, color);
      painter.FillCircle(pts[s.count - 1], s.size / 2 + grow, color);
      break;
    case Kind::Ring:
      painter.StrokeCircle(pts[0], s.size, s.extra + 2 * grow, color);
      break;
    case Kind::Glow:
      painter.FillRadialGradient(pts[0], s.size, color, color.WithAlpha(0));
      break;
    case Kind::RoundedRect: {
      // A mirroring transform can swap the stored corners, so they are sorted again to keep width
      // and height positive.
      const Vec2 lo{std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y)};
      const Vec2 hi{std::max(pts[0].x, pts[1].x), std::max(pts[0].y, pts[1].y)};
      painter.FillRoundedRect({lo.x - grow, lo.y - grow, hi.x - lo.x + 2 * grow, hi.y - lo.y + 2 * grow},
                              s.extra + grow, color);
      break;
    }
  }
}

void Sketch::Draw(eng::Painter& painter, float outline, Color ink) const {
  // All ink goes down before any colour; inking shape by shape would draw lines across neighbours
  // already painted.
  if (outline > 0) {
    for (int i = 0; i < shapeCount_; ++i) {
      const Shape& s = shapes_[static_cast<std::size_t>(i)];
      if (s.outlined) PaintShape(painter, s, outline, ink);
    }
  }
  for (int i = 0; i < shapeCount_; ++i) {
    const Shape& s = shapes_[static_cast<std::size_t>(i)];
    PaintShape(painter, s, 0, s.color);
  }
}

eng::Rect Sketch::Bounds() const {
  // Starts inside out, so the first covered point sets both corners; if nothing is covered, the
  // check at the end returns an empty box.
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  auto cover = [&](Vec2 p, float r) {
    lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
    hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
  };
  for (int i = 0; i < shapeCount_; ++i) {
    const Shape& s = shapes_[static_cast<std::size_t>(i)];
    float r = 0;
    switch (s.kind) {
      case Kind::Glow: continue;
      case Kind::Polygon: case Kind::RoundedRect: r = 0; break;
      case Kind::Circle: case Kind::Capsule: r = s.size; break;
      case Kind::Stroke: r = s.size / 2; break;
      // The ring's width straddles its radius: 0.36 with width 0.05 reaches 0.385.
      case Kind::Ring: r = s.size + s.extra / 2; break;
    }
    for (int k = 0; k < s.count; ++k) cover(points_[s.first + static_cast<std::size_t>(k)], r);
  }
  if (hi.x < lo.x) return {};
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// `scale` should be positive, since radii and widths are multiplied by it too. The current
// transform is untouched, so shapes added afterwards are not remapped.
void Sketch::Remap(float scale, Vec2 offset) {
  for (int i = 0; i < pointCount_; ++i) {
    Vec2& p = points_[static_cast<std::size_t>(i)];
    p = p * scale + offset;
  }
  for (int i = 0; i < shapeCount_; ++i) {
    Shape& s = shapes_[static_cast<std::size_t>(i)];
    s.size *= scale;
    s.extra *= scale;
  }
}

void Sketch::FitInto(eng::Rect box, float outline) {
  const eng::Rect b = Bounds();
  // An empty or flat sketch stays as it is, which also avoids dividing by zero.
  if (b.w <= 0 || b.h <= 0) return;
  // The tighter axis decides: a 2 by 1 sketch in a 1 by 1 box with outline 0.05 gets min(0.45,
  // 0.9) = 0.45. The box must exceed twice the outline on both axes.
  const float scale = std::min((box.w - 2 * outline) / b.w, (box.h - 2 * outline) / b.h);
  const Vec2 from{b.x + b.w / 2, b.y + b.h / 2}, to{box.x + box.w / 2, box.y + box.h / 2};
  Remap(scale, to - from * scale);
}

void Sketch::Clear() {
  shapeCount_ = 0;
  pointCount_ = 0;
  transform_ = {};
}

}  // namespace content
