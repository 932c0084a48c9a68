#pragma once
// A canvas that keeps what it was given: triangles and text lines, in pixels. Tests draw a frame
// onto it and then ask which colour a pixel ends up with, without SDL or a display.

#include <string>
#include <vector>

#include "engine/core/canvas.h"

namespace eng {

class RecordingCanvas : public Canvas {
 public:
  struct TextCall {
    std::string text;
    Vec2 anchor;
    float pixelHeight = 0;
    Color color;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    float rotation = 0;
  };

  explicit RecordingCanvas(Vec2 size = {1280, 720}) : size_(size) {}

  Vec2 size() const override { return size_; }
  void Triangles(std::span<const Vertex> vertices) override;
  void Text(std::string_view utf8, Vec2 anchor, float pixelHeight, Color color, TextAlign align, bool bold,
            float rotation) override;
  /// A stand-in metric: 0.6 em per code point, 1.2 em tall.
  Vec2 MeasureText(std::string_view utf8, float pixelHeight, bool bold) override;

  const std::vector<Vertex>& vertices() const { return vertices_; }
  std::size_t triangleCount() const { return vertices_.size() / 3; }
  const std::vector<TextCall>& texts() const { return texts_; }
  void Clear();

  /// The colour of pixel (x, y) (its centre) after every recorded triangle is blended over
  /// `background` in order, colours interpolated, alpha "over". Text is not rasterised.
  Color ColorAt(int x, int y, Color background = Color::Clear()) const;

 private:
  Vec2 size_;
  std::vector<Vertex> vertices_;
  std::vector<TextCall> texts_;
  std::vector<std::string> spareTexts_;  // the strings of cleared calls, their rooms kept
};

/// True when every channel of `a` and `b` differs by at most `tolerance`.
bool ColorNear(Color a, Color b, float tolerance = 0.02f);

}  // namespace eng
