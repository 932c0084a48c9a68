// PhysicsDebugView: outlines what is in the world, where it is, and nothing that is hidden.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/canvas.h"
#include "engine/core/painter.h"
#include "engine/physics/physics_debug_view.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

class BoundsCanvas : public eng::Canvas {
 public:
  int triangles = 0;
  eng::Rect bounds{};
  eng::Vec2 size() const override { return {1000, 1000}; }
  void Triangles(std::span<const eng::Vertex> vertices) override {
    for (const eng::Vertex& v : vertices) {
      if (triangles == 0 && &v == vertices.data()) bounds = {v.position.x, v.position.y, 0, 0};
      const float x1 = std::max(bounds.x + bounds.w, v.position.x), y1 = std::max(bounds.y + bounds.h, v.position.y);
      bounds.x = std::min(bounds.x, v.position.x);
      bounds.y = std::min(bounds.y, v.position.y);
      bounds.w = x1 - bounds.x;
      bounds.h = y1 - bounds.y;
    }
    triangles += static_cast<int>(vertices.size() / 3);
  }
  void Text(std::string_view, eng::Vec2, float, eng::Color, eng::TextAlign, bool, float) override {}
  eng::Vec2 MeasureText(std::string_view, float, bool) override { return {}; }
};

TEST_F(PhysicsTest, TheDebugViewOutlinesShapesInWorldUnitsAndSkipsHiddenOnes) {
  auto& view = engine.CreateObject("debug");
  view.transform().setPosition({7, -3});  // wherever it sits, it draws in world units
  auto& debug = view.AddComponent<eng::PhysicsDebugView>();
  auto& crate = engine.CreateObject("crate");
  crate.transform().setPosition({2, 1});
  crate.AddComponent<eng::BoxCollider2D>(eng::Vec2{2, 2});

  auto draw = [&] {
    BoundsCanvas canvas;
    eng::Painter painter(canvas, eng::Affine::Scaling({10, 10}));
    painter.Apply(eng::Affine::TRS(view.transform().position(), 0, {1, 1}));  // as the renderer does
    debug.Draw(painter);
    return canvas;
  };
  const BoundsCanvas shown = draw();
  EXPECT_GT(shown.triangles, 0);
  // The box spans x 1..3 and y 0..2, ten pixels a unit, give or take half the line.
  EXPECT_NEAR(shown.bounds.x, 10, 0.5f);
  EXPECT_NEAR(shown.bounds.y, 0, 0.5f);
  EXPECT_NEAR(shown.bounds.w, 20, 1.0f);

  crate.SetActive(false);
  EXPECT_EQ(draw().triangles, 0);
}

}  // namespace
}  // namespace physics_test
