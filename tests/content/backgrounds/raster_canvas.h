#pragma once
// A test canvas that rasterizes every triangle into an RGBA image at once (source-over
// blending), so tests can read a whole frame's coverage and colour quickly, and keeps the
// triangles for bounds checks. Frames come from the engine's own Renderer.

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/canvas.h"
#include "engine/core/math.h"

namespace eng {
class Engine;
}

namespace content_test {

class RasterCanvas : public eng::Canvas {
 public:
  RasterCanvas(int width, int height, bool rasterize = true);

  eng::Vec2 size() const override { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  void Triangles(std::span<const eng::Vertex> vertices) override;
  void Text(std::string_view, eng::Vec2, float, eng::Color, eng::TextAlign, bool, float) override {}
  eng::Vec2 MeasureText(std::string_view, float pixelHeight, bool) override { return {pixelHeight, pixelHeight}; }

  int width() const { return width_; }
  int height() const { return height_; }
  eng::Color Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  /// Mean colour of the image (alpha ignored).
  eng::Color Mean() const;

  struct Triangle {
    eng::Vertex v[3];
  };
  std::vector<Triangle> triangles;

 private:
  void Fill(const eng::Vertex& a, const eng::Vertex& b, const eng::Vertex& c);

  int width_, height_;
  bool rasterize_;
  std::vector<eng::Color> pixels_;
};

/// The world rectangle a camera centred on `center` shows (10 units tall, 16:9).
eng::Rect ViewRect(eng::Vec2 center);

/// Draws one frame of `engine` with its Renderer, the world camera centred on `center` and
/// clearing to nothing, so pixels no drawable covers stay transparent.
void RenderFrame(eng::Engine& engine, RasterCanvas& canvas, eng::Vec2 center);

}  // namespace content_test
