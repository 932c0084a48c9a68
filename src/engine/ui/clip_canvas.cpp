/*
 * Cuts triangles to a four-cornered region and forwards the pieces to a target canvas. SetClip
 * stores the quad and the sign of its winding, which both the cutting and the text anchor test
 * depend on. Pieces from one Triangles call collect in a reused buffer and go out as one batch.
 * With no target set, drawing does nothing and text measures as zero.
 */
#include "engine/ui/clip_canvas.h"

#include <cstddef>

namespace eng {
namespace {

// A triangle cut by four half-planes has at most 7 corners.
constexpr std::size_t kMaxCorners = 8;

Vertex Between(const Vertex& a, const Vertex& b, float t) {
  return {Lerp(a.position, b.position, t), Lerp(a.color, b.color, t)};
}

}  // namespace

void ClipCanvas::SetClip(const std::array<Vec2, 4>& quad) {
  quad_ = quad;
  float area = 0;
  for (std::size_t i = 0; i < 4; ++i) area += Cross(quad[i], quad[(i + 1) % 4]);
  // Multiplying each edge's cross product by this sign makes "inside" mean >= 0 for either corner
  // order.
  winding_ = area >= 0 ? 1.0f : -1.0f;
}

bool ClipCanvas::Inside(Vec2 p) const {
  for (std::size_t i = 0; i < 4; ++i)
    if (Cross(quad_[(i + 1) % 4] - quad_[i], p - quad_[i]) * winding_ < 0) return false;
  return true;
}

void ClipCanvas::Triangles(std::span<const Vertex> vertices) {
  if (!target_) return;
  out_.clear();
  Vertex poly[kMaxCorners], next[kMaxCorners];
  for (std::size_t t = 0; t + 2 < vertices.size(); t += 3) {
    std::size_t n = 3;
    for (std::size_t k = 0; k < 3; ++k) poly[k] = vertices[t + k];
    // Sutherland-Hodgman, one edge of the quad at a time.
    for (std::size_t e = 0; e < 4 && n > 0; ++e) {
      const Vec2 a = quad_[e], dir = quad_[(e + 1) % 4] - a;
      std::size_t m = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const Vertex& p = poly[i];
        const Vertex& q = poly[(i + 1) % n];
        const float dp = Cross(dir, p.position - a) * winding_, dq = Cross(dir, q.position - a) * winding_;
        if (dp >= 0 && m < kMaxCorners) next[m++] = p;
        // The two ends lie on different sides, so dp - dq is never zero here: dp = 3, dq = -1
        // gives t = 0.75.
        if ((dp >= 0) != (dq >= 0) && m < kMaxCorners) next[m++] = Between(p, q, dp / (dp - dq));
      }
      n = m;
      for (std::size_t i = 0; i < n; ++i) poly[i] = next[i];
    }
    // Fans the convex remainder from corner 0: five corners give three triangles, fewer than three
    // give none.
    for (std::size_t i = 1; i + 1 < n; ++i) {
      out_.push_back(poly[0]);
      out_.push_back(poly[i]);
      out_.push_back(poly[i + 1]);
    }
  }
  if (!out_.empty()) target_->Triangles(out_);
}

void ClipCanvas::Text(std::string_view utf8, Vec2 anchor, float pixelHeight, Color color, TextAlign align, bool bold,
                      float rotation) {
  if (target_ && Inside(anchor)) target_->Text(utf8, anchor, pixelHeight, color, align, bold, rotation);
}

Vec2 ClipCanvas::MeasureText(std::string_view utf8, float pixelHeight, bool bold) {
  return target_ ? target_->MeasureText(utf8, pixelHeight, bold) : Vec2{};
}

}  // namespace eng
