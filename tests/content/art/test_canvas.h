#pragma once
// Test-only drawing back end: records what a drawing sends (triangle count, pixel bounds, a
// checksum of the geometry) and can rasterise it into an RGBA image with a plain scanline-free
// barycentric fill, so sprite tests and the contact sheet need neither SDL nor a display.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/canvas.h"

namespace testart {

class TestCanvas : public eng::Canvas {
 public:
  /// `rasterise` false only records (fast); true also paints into the image.
  TestCanvas(int width, int height, bool rasterise);

  eng::Vec2 size() const override { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  void Triangles(std::span<const eng::Vertex> vertices) override;
  void Text(std::string_view utf8, eng::Vec2 anchor, float pixelHeight, eng::Color color, eng::TextAlign align,
            bool bold, float rotation) override;
  eng::Vec2 MeasureText(std::string_view utf8, float pixelHeight, bool bold) override;

  std::size_t triangles() const { return triangles_; }
  std::size_t texts() const { return texts_; }
  /// Pixel box of every vertex recorded (min x, min y, max x, max y).
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  /// Order-sensitive hash of positions and colours, to tell two drawings apart.
  std::uint64_t checksum() const { return hash_; }
  void Reset();

  /// Fills the whole image with `color`.
  void Clear(eng::Color color);
  /// Writes `text` (A-Z, 0-9, '_', space; lower case shown as upper) in a 3x5 pixel font.
  void Label(int x, int y, std::string_view text, int scale, eng::Color color);
  /// Writes the image (averaged down by `downsample`) as a PNG file.
  bool WritePng(const std::string& path, int downsample) const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Blend(int x, int y, eng::Color c);
  void Fill(const eng::Vertex& a, const eng::Vertex& b, const eng::Vertex& c);

  int width_, height_;
  bool rasterise_;
  std::vector<float> rgba_;
  std::size_t triangles_ = 0, texts_ = 0;
  std::uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace testart
