/*
 * RenderFrame places a camera and hands the canvas to an engine Renderer, whose draw calls arrive
 * at Triangles. Triangles stores each group of three vertices and, when rasterizing is on, passes
 * it to Fill, which blends it into pixels_ straight away, so later triangles lie over earlier
 * ones. Mean then averages that image. No method here empties the image or the triangle list, so a
 * second frame on the same canvas is painted over the first.
 */
#include "content/backgrounds/raster_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/ui/renderer.h"

namespace content_test {

RasterCanvas::RasterCanvas(int width, int height, bool rasterize)
    : width_(width), height_(height), rasterize_(rasterize),
      pixels_(static_cast<std::size_t>(width * height), eng::Color::Clear()) {}


void RasterCanvas::Triangles(std::span<const eng::Vertex> vertices) {
  // Testing i + 2 rather than subtracting from size() keeps an empty span from wrapping round.
  // Leftover vertices are ignored: seven make two triangles.
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    triangles.push_back({{vertices[i], vertices[i + 1], vertices[i + 2]}});
    if (rasterize_) Fill(vertices[i], vertices[i + 1], vertices[i + 2]);
  }
}

void RasterCanvas::Fill(const eng::Vertex& a, const eng::Vertex& b, const eng::Vertex& c) {
  const eng::Vec2 p0 = a.position, p1 = b.position, p2 = c.position;
  // Twice the signed area. Dividing the weights by it makes them positive inside the triangle for
  // either winding, and near-zero areas are dropped before that division.
  const float area = eng::Cross(p1 - p0, p2 - p0);
  if (std::fabs(area) < 1e-8f) return;
  // The bounding box is clamped to the image, so a triangle wholly outside leaves an empty range
  // and no pixel index goes out of bounds.
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const eng::Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // Pixel centres on an edge belong to the triangle (top-left rules are not needed here).
      const float w0 = eng::Cross(p2 - p1, p - p1) / area, w1 = eng::Cross(p0 - p2, p - p2) / area;
      const float w2 = 1 - w0 - w1;
      if (w0 < -1e-5f || w1 < -1e-5f || w2 < -1e-5f) continue;
      const eng::Color s{a.color.r * w0 + b.color.r * w1 + c.color.r * w2, a.color.g * w0 + b.color.g * w1 + c.color.g * w2,
                         a.color.b * w0 + b.color.b * w1 + c.color.b * w2, a.color.a * w0 + b.color.a * w1 + c.color.a * w2};
      eng::Color& d = pixels_[static_cast<std::size_t>(y * width_ + x)];
      // Colours are stored without alpha multiplied in, hence the division by oa below.
      // Half-opaque red over opaque blue gives sa 0.5, da 0.5, oa 1 and the colour (0.5, 0, 0.5);
      // over a clear pixel the red stays 1 with alpha 0.5.
      const float sa = std::clamp(s.a, 0.0f, 1.0f), da = d.a * (1 - sa), oa = sa + da;
      if (oa <= 0) continue;
      d = {(s.r * sa + d.r * da) / oa, (s.g * sa + d.g * da) / oa, (s.b * sa + d.b * da) / oa, oa};
    }
}

eng::Color RasterCanvas::Mean() const {
  double r = 0, g = 0, b = 0;
  for (const eng::Color& p : pixels_) {
    r += p.r;
    g += p.g;
    b += p.b;
  }
  const double n = static_cast<double>(pixels_.size());
  return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1};
}

eng::Rect ViewRect(eng::Vec2 center) {
  const float h = 10, w = h * eng::Camera::kAspect;
  return {center.x - w / 2, center.y - h / 2, w, h};
}

void RenderFrame(eng::Engine& engine, RasterCanvas& canvas, eng::Vec2 center) {
  // The camera is found by name on later calls, so repeated frames move one camera instead of
  // adding more.
  eng::GameObject* holder = engine.Find("Test Camera");
  if (!holder) {
    holder = &engine.CreateObject("Test Camera");
    holder->AddComponent<eng::Camera>().background = eng::Color::Clear();
  }
  holder->transform().setPosition(center);
  eng::Renderer renderer;
  renderer.Render(engine, canvas);
}

}  // namespace content_test
