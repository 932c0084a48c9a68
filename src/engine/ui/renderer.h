#pragma once
// The renderer: draws one frame of the engine's drawables onto a canvas.
//
// 1. clear to the world camera's background
// 2. take every active, enabled drawable; drop those whose bounds miss their view
// 3. sort: world before HUD, then sorting layer, order in layer, creation
// 4. for each: the painter's transform = view * the object's world transform, tint * its tint,
//    then Draw
// 5. the canvas's EndFrame
//
// Nothing here needs SDL: tests render onto a RecordingCanvas and read pixels back.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/canvas.h"
#include "engine/core/painter.h"

namespace eng {

class Drawable;
class Engine;

/// A canvas that forwards to another one, chosen per frame, so one Painter can serve every frame.
class ForwardingCanvas : public Canvas {
 public:
  void SetTarget(Canvas* target) { target_ = target; }
  Vec2 size() const override { return target_ ? target_->size() : Vec2{}; }
  void Triangles(std::span<const Vertex> vertices) override {
    if (target_) target_->Triangles(vertices);
  }
  bool DrawsFans() const override { return target_ && target_->DrawsFans(); }
  bool Fan(Vec2 centre, std::span<const Vec2> rim, bool closed, Color color) override {
    return target_ && target_->Fan(centre, rim, closed, color);
  }
  void Text(std::string_view utf8, Vec2 anchor, float pixelHeight, Color color, TextAlign align, bool bold,
            float rotation) override {
    if (target_) target_->Text(utf8, anchor, pixelHeight, color, align, bold, rotation);
  }
  Vec2 MeasureText(std::string_view utf8, float pixelHeight, bool bold) override {
    return target_ ? target_->MeasureText(utf8, pixelHeight, bold) : Vec2{};
  }
  void EndFrame() override {
    if (target_) target_->EndFrame();
  }

 private:
  Canvas* target_ = nullptr;
};

/// True when `a` draws before `b`: space, sorting layer, order in layer, creation.
bool DrawsBefore(const Drawable& a, const Drawable& b);

class Renderer {
 public:
  Renderer();

  /// Draws every active drawable of `engine` onto `canvas` (its size() is the view in pixels).
  void Render(Engine& engine, Canvas& canvas);

  /// Of the last frame: drawables drawn and culled, and triangles emitted.
  std::size_t drawnCount() const { return drawn_; }
  std::size_t culledCount() const { return culled_; }
  std::size_t triangleCount() const { return triangles_; }

  /// Called before each drawable draws, with what was drawn before it already on the canvas, so
  /// a test can tell which drawable drew what. The game leaves it unset.
  void SetDrawListener(std::function<void(const Drawable&)> listener) { listener_ = std::move(listener); }

 private:
  ForwardingCanvas forward_;
  Painter painter_;
  std::vector<Drawable*> order_;  // reused every frame
  std::function<void(const Drawable&)> listener_;
  std::size_t drawn_ = 0, culled_ = 0, triangles_ = 0;
};

}  // namespace eng
