#pragma once
// A test canvas that records every triangle with the drawable that made it, and rasterizes them
// into an RGBA image (source-over blending) so tests can read coverage and colour and write PNGs.

#include <cstdint>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "engine/core/canvas.h"
#include "engine/core/math.h"

namespace eng {
class Drawable;
class Engine;
}  // namespace eng

namespace content_test {

struct RecordedTriangle {
  eng::Vertex v[3];
  int source;  // index into the frame's drawn list
};

class RasterCanvas : public eng::Canvas {
 public:
  RasterCanvas(int width, int height, bool rasterize = true);

  eng::Vec2 size() const override { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  void Triangles(std::span<const eng::Vertex> vertices) override;
  void Text(std::string_view, eng::Vec2, float, eng::Color, eng::TextAlign, bool, float) override {}
  eng::Vec2 MeasureText(std::string_view, float pixelHeight, bool) override { return {pixelHeight, pixelHeight}; }

  void Clear(eng::Color color);
  int width() const { return width_; }
  int height() const { return height_; }
  eng::Color Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  /// Mean colour of the image (alpha ignored).
  eng::Color Mean() const;
  bool WritePng(const std::string& path) const;

  int source = -1;  // tag given to triangles from now on
  std::vector<RecordedTriangle> triangles;

 private:
  void Fill(const eng::Vertex& a, const eng::Vertex& b, const eng::Vertex& c);

  int width_, height_;
  bool rasterize_;
  std::vector<eng::Color> pixels_;
};

/// The canvas transform a world camera centred on `center` (10 units tall, 16:9) would use.
eng::Rect ViewRect(eng::Vec2 center);

/// Draws every active world drawable the way the renderer does: sorted by layer, order and
/// creation, each in its world transform, seen through `view`. Returns the drawables in draw
/// order; each recorded triangle carries the index of its drawable.
std::vector<eng::Drawable*> RenderWorld(eng::Engine& engine, RasterCanvas& canvas, eng::Rect view);

}  // namespace content_test
