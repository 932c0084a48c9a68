/*
 * Keeps drawn triangles and text calls in memory and answers pixel queries by blending the stored
 * triangles in software. Drawing calls only append, so ColorAt sees all triangles since the last
 * Clear, in the order they came. Clear empties both lists but hands the text strings to a spare
 * pool, from which Text takes them back.
 */
#include "engine/ui/recording_canvas.h"

#include <cmath>
#include <utility>

namespace eng {
namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the two-byte letter C3 A9
// counts once.
std::size_t CodePoints(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

void RecordingCanvas::Triangles(std::span<const Vertex> vertices) {
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

void RecordingCanvas::Text(std::string_view utf8, Vec2 anchor, float pixelHeight, Color color, TextAlign align,
                           bool bold, float rotation) {
  // The rooms of the last frame's strings are taken again, so a steady frame's labels cost no
  // heap allocation (a bench counts them on this canvas).
  std::string text;
  if (!spareTexts_.empty()) {
    text = std::move(spareTexts_.back());
    spareTexts_.pop_back();
  }
  text.assign(utf8);
  texts_.push_back({std::move(text), anchor, pixelHeight, color, align, bold, rotation});
}

Vec2 RecordingCanvas::MeasureText(std::string_view utf8, float pixelHeight, bool /*bold*/) {
  // Ten code points at height 20 measure 120 by 24.
  return {0.6f * pixelHeight * static_cast<float>(CodePoints(utf8)), 1.2f * pixelHeight};
}

void RecordingCanvas::Clear() {
  vertices_.clear();
  // The strings must be moved out first, since clearing the list destroys them.
  for (TextCall& t : texts_) spareTexts_.push_back(std::move(t.text));
  texts_.clear();
}

Color RecordingCanvas::ColorAt(int x, int y, Color background) const {
  const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
  Color out = background;
  for (std::size_t i = 0; i + 2 < vertices_.size(); i += 3) {
    const Vertex &a = vertices_[i], &b = vertices_[i + 1], &c = vertices_[i + 2];
    const float area = Cross(b.position - a.position, c.position - a.position);
    // A triangle without area covers nothing, and the weights below divide by the area.
    if (std::fabs(area) < 1e-9f) continue;
    // Barycentric weights; inside when all three share the sign of the area.
    const float wa = Cross(b.position - p, c.position - p) / area;
    const float wb = Cross(c.position - p, a.position - p) / area;
    // The weights add up to 1. Dividing by the signed area makes either winding work.
    const float wc = 1.0f - wa - wb;
    if (wa < 0 || wb < 0 || wc < 0) continue;
    const Color src{a.color.r * wa + b.color.r * wb + c.color.r * wc, a.color.g * wa + b.color.g * wb + c.color.g * wc,
                    a.color.b * wa + b.color.b * wb + c.color.b * wc, a.color.a * wa + b.color.a * wb + c.color.a * wc};
    const float keep = 1.0f - src.a;
    const float alpha = src.a + out.a * keep;
    // Both layers are fully transparent here, and the blend below would divide by zero.
    if (alpha <= 0) {
      out = Color::Clear();
      continue;
    }
    // Channels are not premultiplied: alpha 0.5 over a clear background keeps the source colour at
    // alpha 0.5.
    out = {(src.r * src.a + out.r * out.a * keep) / alpha, (src.g * src.a + out.g * out.a * keep) / alpha,
           (src.b * src.a + out.b * out.a * keep) / alpha, alpha};
  }
  return out;
}

bool ColorNear(Color a, Color b, float tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance &&
         std::fabs(a.a - b.a) <= tolerance;
}

}  // namespace eng
