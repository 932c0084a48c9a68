#include "engine/core/painter.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// cos and sin of 2 pi i / n for every segment count a circle gets (SegmentsFor), made once with
// the very expressions the shapes used to evaluate per vertex, so every vertex stays the same to
// the bit while a frame of fans costs no trigonometry. A capsule's half circle of h segments is
// the first half of the n = 2h circle: (2 pi i) / (2 h) rounds exactly as (pi i) / h.
constexpr int kMaxCircle = 64;

class UnitCircles {
 public:
  UnitCircles() {
    for (int n = 1; n <= kMaxCircle; ++n) {
      start_[n] = static_cast<int>(points_.size());
      for (int i = 0; i <= n; ++i) {
        const float ang = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
        points_.push_back({std::cos(ang), std::sin(ang)});
      }
    }
  }
  /// Points 0..n of the circle of n segments (n in 1..kMaxCircle).
  const Vec2* operator[](int n) const { return &points_[static_cast<std::size_t>(start_[n])]; }

 private:
  std::vector<Vec2> points_;
  int start_[kMaxCircle + 1]{};
};

const UnitCircles& Circles() {
  static const UnitCircles circles;
  return circles;
}

}  // namespace

// [SECTION] Affine ----------------------------------------------------------------------------

Affine Affine::Rotation(float degrees) {
  const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

Affine Affine::TRS(Vec2 t, float degrees, Vec2 s) {
  const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {};
  const float id = 1.0f / det;
  Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

float Affine::UniformScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

// [SECTION] State -----------------------------------------------------------------------------

Painter::Painter(Canvas& canvas, const Affine& view) : canvas_(canvas), view_(view), current_(view) {
  batch_.reserve(3 * 1024);
}

Painter::~Painter() { Flush(); }

void Painter::Push() { stack_.emplace_back(current_, tint_); }
void Painter::Pop() {
  if (stack_.empty()) return;
  current_ = stack_.back().first;
  tint_ = stack_.back().second;
  stack_.pop_back();
}
void Painter::Translate(Vec2 t) { current_ = current_ * Affine::Translation(t); }
void Painter::Rotate(float degrees) { current_ = current_ * Affine::Rotation(degrees); }
void Painter::Scale(Vec2 s) { current_ = current_ * Affine::Scaling(s); }
void Painter::Apply(const Affine& local) { current_ = current_ * local; }
void Painter::MultiplyTint(Color t) { tint_ = tint_ * t; }

Vertex Painter::V(Vec2 local, Color c) const { return {current_.Apply(local), c * tint_}; }

void Painter::Emit(const Vertex& a, const Vertex& b, const Vertex& c) {
  if (a.color.a <= 0 && b.color.a <= 0 && c.color.a <= 0) return;
  if (clipped_) {
    // Wholly outside the output: the back end would walk it for nothing.
    const float x0 = std::min({a.position.x, b.position.x, c.position.x});
    const float x1 = std::max({a.position.x, b.position.x, c.position.x});
    const float y0 = std::min({a.position.y, b.position.y, c.position.y});
    const float y1 = std::max({a.position.y, b.position.y, c.position.y});
    if (x1 < clip_.x || y1 < clip_.y || x0 > clip_.x + clip_.w || y0 > clip_.y + clip_.h) return;
  }
  batch_.push_back(a);
  batch_.push_back(b);
  batch_.push_back(c);
  ++triangles_;
  if (batch_.size() >= 3 * 4096) Flush();
}

void Painter::Flush() {
  if (batch_.empty()) return;
  canvas_.Triangles(batch_);
  batch_.clear();
}

int Painter::SegmentsFor(float radius) const {
  // Enough sides that no chord strays more than a third of a pixel inside the true circle,
  // which the rasteriser cannot show; every triangle costs the software renderer a setup.
  constexpr float kTolerancePx = 0.35f;
  const float px = radius * current_.UniformScale();
  if (!(px > kTolerancePx * 2)) return 8;
  const float sides = 3.14159265f / std::acos(1.0f - kTolerancePx / px);
  return std::clamp(static_cast<int>(std::ceil(sides)), 8, 64);
}

void Painter::SetClip(Rect pixels) {
  clip_ = pixels;
  clipped_ = true;
}

void Painter::ClearClip() { clipped_ = false; }

// [SECTION] Shapes ----------------------------------------------------------------------------

void Painter::FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) { Emit(V(a, color), V(b, color), V(c, color)); }

void Painter::FillPolygon(std::span<const Vec2> pts, Color color) {
  const int n = static_cast<int>(pts.size());
  if (n < 3) return;
  // Ear clipping: fine for the dozens of points our shapes have.
  float area = 0;
  for (int i = 0; i < n; ++i) area += Cross(pts[i], pts[(i + 1) % n]);
  const float orient = area >= 0 ? 1.0f : -1.0f;
  indices_.resize(n);
  for (int i = 0; i < n; ++i) indices_[i] = i;
  int guard = 0;
  while (indices_.size() > 3 && guard++ < 4 * n) {
    const int m = static_cast<int>(indices_.size());
    bool clipped = false;
    for (int i = 0; i < m; ++i) {
      const Vec2 a = pts[indices_[(i + m - 1) % m]], b = pts[indices_[i]], c = pts[indices_[(i + 1) % m]];
      if (Cross(b - a, c - b) * orient <= 0) continue;  // reflex corner
      bool inside = false;
      for (int j = 0; j < m && !inside; ++j) {
        const int k = indices_[j];
        if (k == indices_[(i + m - 1) % m] || k == indices_[i] || k == indices_[(i + 1) % m]) continue;
        const Vec2 p = pts[k];
        inside = Cross(b - a, p - a) * orient > 0 && Cross(c - b, p - b) * orient > 0 &&
                 Cross(a - c, p - c) * orient > 0;
      }
      if (inside) continue;
      FillTriangle(a, b, c, color);
      indices_.erase(indices_.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate input: draw what is left as a fan
  }
  for (std::size_t i = 1; i + 1 < indices_.size(); ++i)
    FillTriangle(pts[indices_[0]], pts[indices_[i]], pts[indices_[i + 1]], color);
}

void Painter::FillRect(Rect r, Color color) { FillRectGradient(r, color, color); }

void Painter::FillRectGradient(Rect r, Color bottom, Color top) {
  const Vertex a = V({r.x, r.y}, bottom), b = V({r.x + r.w, r.y}, bottom);
  const Vertex c = V({r.x + r.w, r.y + r.h}, top), d = V({r.x, r.y + r.h}, top);
  Emit(a, b, c);
  Emit(a, c, d);
}

void Painter::FillRoundedRect(Rect r, float radius, Color color) {
  radius = std::min({radius, r.w / 2, r.h / 2});
  if (radius <= 0) return FillRect(r, color);
  const int seg = std::max(2, SegmentsFor(radius) / 4);
  scratch_.clear();
  const Vec2 centers[4] = {{r.x + r.w - radius, r.y + radius},
                           {r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -90.0f + 90.0f * static_cast<float>(corner);
    for (int i = 0; i <= seg; ++i) {
      const float ang = (start + 90.0f * static_cast<float>(i) / static_cast<float>(seg)) * kDegToRad;
      scratch_.push_back(centers[corner] + Vec2{std::cos(ang), std::sin(ang)} * radius);
    }
  }
  // Convex: a fan from the centre.
  const Vec2 mid{r.x + r.w / 2, r.y + r.h / 2};
  const Vertex vm = V(mid, color);
  for (std::size_t i = 0; i < scratch_.size(); ++i)
    Emit(vm, V(scratch_[i], color), V(scratch_[(i + 1) % scratch_.size()], color));
}

void Painter::FillCircle(Vec2 center, float radius, Color color) { FillRadialGradient(center, radius, color, color); }

void Painter::FillRadialGradient(Vec2 center, float radius, Color inner, Color outer) {
  if (radius <= 0) return;
  const int seg = SegmentsFor(radius);
  const Vertex vc = V(center, inner);
  const Vertex first = V(center + Vec2{radius, 0}, outer);
  Vertex prev = first;
  const Vec2* unit = Circles()[seg];
  for (int i = 1; i <= seg; ++i) {
    // The fan closes on its very first vertex: a rounded-off copy leaves a sliver that the SDL
    // software renderer paints twice, a visible line through every translucent glow.
    const Vertex next = i == seg ? first : V(center + unit[i] * radius, outer);
    Emit(vc, prev, next);
    prev = next;
  }
}

void Painter::StrokeCircle(Vec2 center, float radius, float width, Color color) {
  const int seg = SegmentsFor(radius + width);
  const float r0 = std::max(0.0f, radius - width / 2), r1 = radius + width / 2;
  const Vec2* unit = Circles()[seg];
  for (int i = 0; i < seg; ++i) {
    const Vec2 d0 = unit[i], d1 = unit[i + 1 == seg ? 0 : i + 1];
    const Vertex p0 = V(center + d0 * r0, color), p1 = V(center + d0 * r1, color);
    const Vertex p2 = V(center + d1 * r1, color), p3 = V(center + d1 * r0, color);
    Emit(p0, p1, p2);
    Emit(p0, p2, p3);
  }
}

void Painter::Line(Vec2 a, Vec2 b, float width, Color color) {
  const Vec2 dir = (b - a).Normalized();
  const Vec2 n = Vec2{-dir.y, dir.x} * (width / 2);
  const Vertex p0 = V(a + n, color), p1 = V(b + n, color), p2 = V(b - n, color), p3 = V(a - n, color);
  Emit(p0, p1, p2);
  Emit(p0, p2, p3);
}

void Painter::Capsule(Vec2 a, Vec2 b, float radius, Color color) {
  if (radius <= 0) return;
  const Vec2 along = b - a;
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  if (length < 1e-6f) return FillCircle(a, radius, color);
  // One convex outline, two half circles joined by the sides, as a fan from the middle: no pixel
  // is painted twice (a translucent limb stays even) and the caps need half the triangles.
  const Vec2 d = along * (1.0f / length), n{-d.y, d.x};
  const int half = std::max(4, (SegmentsFor(radius) + 1) / 2);
  const Vertex mid = V((a + b) * 0.5f, color);
  const Vertex first = V(b + n * radius, color);
  const Vec2* unit = Circles()[2 * half];
  Vertex prev = first;
  for (int cap = 0; cap < 2; ++cap) {
    const Vec2 c = cap == 0 ? b : a;
    const float sign = cap == 0 ? 1.0f : -1.0f;
    for (int i = cap == 0 ? 1 : 0; i <= half; ++i) {
      if (cap == 1 && i == half) break;  // the closing vertex is `first`
      const Vertex next = V(c + (n * unit[i].x + d * unit[i].y) * (sign * radius), color);
      Emit(mid, prev, next);
      prev = next;
    }
  }
  Emit(mid, prev, first);
}

void Painter::Polyline(std::span<const Vec2> pts, float width, Color color) {
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) Line(pts[i], pts[i + 1], width, color);
  for (std::size_t i = 1; i + 1 < pts.size(); ++i) FillCircle(pts[i], width / 2, color);
}

// [SECTION] Text ------------------------------------------------------------------------------

void Painter::Text(std::string_view utf8, Vec2 anchor, float height, Color color, TextAlign align, bool bold) {
  Flush();  // keep draw order: triangles before this text stay below it
  const float scale = current_.UniformScale();
  const Vec2 px = current_.Apply(anchor);
  const Vec2 xAxis = current_.ApplyVector({1, 0});
  // Canvas y points down, so a counter-clockwise world angle reads as the negative screen angle.
  const float rotation = -std::atan2(xAxis.y, xAxis.x) * kRadToDeg;
  canvas_.Text(utf8, px, height * scale, color * tint_, align, bold, rotation);
}

Vec2 Painter::MeasureText(std::string_view utf8, float height, bool bold) {
  const float scale = current_.UniformScale();
  if (scale <= 0) return {};
  return canvas_.MeasureText(utf8, height * scale, bold) / scale;
}

}  // namespace eng
