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
  rim_.reserve(4 * 64 + 8);  // the largest fan: a rounded box's four quarter circles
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

void Painter::EmitFan(Vec2 centre, bool closed, Color color) {
  const std::size_t k = rim_.size(), triangles = closed ? k : k - 1;
  if (k < 2 || color.a <= 0) return;  // as Emit: every triangle bare
  if (canvas_.DrawsFans()) {
    // Whole or not at all: a fan that straddles the clip goes as triangles, some of them dropped.
    float x0 = centre.x, x1 = x0, y0 = centre.y, y1 = y0;
    bool finite = centre.x - centre.x == 0.0f && centre.y - centre.y == 0.0f;
    for (const Vec2 p : rim_) {
      finite &= (p.x - p.x == 0.0f) & (p.y - p.y == 0.0f);
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    bool whole = finite;
    if (finite && clipped_) {
      if (x1 < clip_.x || y1 < clip_.y || x0 > clip_.x + clip_.w || y0 > clip_.y + clip_.h) return;
      whole = x0 >= clip_.x && y0 >= clip_.y && x1 <= clip_.x + clip_.w && y1 <= clip_.y + clip_.h;
    }
    if (whole) {
      Flush();  // what came before stays below
      if (canvas_.Fan(centre, rim_, closed, color)) {
        triangles_ += triangles;
        return;
      }
    }
  }
  const Vertex c{centre, color};
  for (std::size_t i = 0; i < triangles; ++i) Emit(c, {rim_[i], color}, {rim_[i + 1 == k ? 0 : i + 1], color});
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
  if (bottom == top) {
    rim_.assign({current_.Apply({r.x + r.w, r.y}), current_.Apply({r.x + r.w, r.y + r.h}), current_.Apply({r.x, r.y + r.h})});
    return EmitFan(current_.Apply({r.x, r.y}), false, bottom * tint_);
  }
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
  rim_.clear();
  for (const Vec2 p : scratch_) rim_.push_back(current_.Apply(p));
  EmitFan(current_.Apply(mid), true, color * tint_);
}

void Painter::FillCircle(Vec2 center, float radius, Color color) { FillRadialGradient(center, radius, color, color); }

void Painter::FillRadialGradient(Vec2 center, float radius, Color inner, Color outer) {
  if (radius <= 0) return;
  const int seg = SegmentsFor(radius);
  const Vec2* unit = Circles()[seg];
  if (inner == outer) {
    rim_.clear();
    rim_.push_back(current_.Apply(center + Vec2{radius, 0}));
    for (int i = 1; i < seg; ++i) rim_.push_back(current_.Apply(center + unit[i] * radius));
    return EmitFan(current_.Apply(center), true, inner * tint_);
  }
  const Vertex vc = V(center, inner);
  const Vertex first = V(center + Vec2{radius, 0}, outer);
  Vertex prev = first;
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
    rim_.assign({current_.Apply(center + d0 * r1), current_.Apply(center + d1 * r1), current_.Apply(center + d1 * r0)});
    EmitFan(current_.Apply(center + d0 * r0), false, color * tint_);
  }
}

void Painter::Line(Vec2 a, Vec2 b, float width, Color color) {
  const Vec2 dir = (b - a).Normalized();
  const Vec2 n = Vec2{-dir.y, dir.x} * (width / 2);
  rim_.assign({current_.Apply(b + n), current_.Apply(b - n), current_.Apply(a - n)});
  EmitFan(current_.Apply(a + n), false, color * tint_);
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
  const Vec2* unit = Circles()[2 * half];
  rim_.clear();
  rim_.push_back(current_.Apply(b + n * radius));
  for (int cap = 0; cap < 2; ++cap) {
    const Vec2 c = cap == 0 ? b : a;
    const float sign = cap == 0 ? 1.0f : -1.0f;
    for (int i = cap == 0 ? 1 : 0; i <= half; ++i) {
      if (cap == 1 && i == half) break;  // the fan closes on the first rim point
      rim_.push_back(current_.Apply(c + (n * unit[i].x + d * unit[i].y) * (sign * radius)));
    }
  }
  EmitFan(current_.Apply((a + b) * 0.5f), true, color * tint_);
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
