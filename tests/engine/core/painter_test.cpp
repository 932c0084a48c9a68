// Painter's tessellation: what the shapes cover, and that they do it without painting twice.
#include "engine/core/painter.h"

#include <gtest/gtest.h>

#include "engine/ui/recording_canvas.h"

namespace {

using eng::Color;
using eng::Vec2;

TEST(PainterCapsule, CoversBodyAndCapsOnceEvenWhenTranslucent) {
  eng::RecordingCanvas canvas({200, 100});
  eng::Painter painter(canvas, eng::Affine{});
  const Color ink{0.2f, 0.4f, 1.0f, 0.5f};
  painter.Capsule({50, 50}, {150, 50}, 20, ink);
  painter.Flush();
  const Color white = Color::White();
  const Color once{0.6f, 0.7f, 1.0f, 1.0f};  // half of ink over white
  // Body, both cap tips, the cap-body seams, and a point off the cap's diagonal.
  for (const Vec2 p : {Vec2{100, 50}, Vec2{32, 50}, Vec2{168, 50}, Vec2{50, 35}, Vec2{150, 65}, Vec2{40, 38}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_TRUE(eng::ColorNear(canvas.ColorAt(static_cast<int>(p.x), static_cast<int>(p.y), white), once, 0.01f));
  }
  // Outside: beyond the round ends and above the body.
  for (const Vec2 p : {Vec2{28, 50}, Vec2{172, 50}, Vec2{100, 28}, Vec2{34, 34}})
    EXPECT_EQ(canvas.ColorAt(static_cast<int>(p.x), static_cast<int>(p.y), white), white);
  // One outline: fewer triangles than two whole circles and a quad of the same roundness.
  eng::RecordingCanvas parts({200, 100});
  eng::Painter separate(parts, eng::Affine{});
  separate.Line({50, 50}, {150, 50}, 40, ink);
  separate.FillCircle({50, 50}, 20, ink);
  separate.FillCircle({150, 50}, 20, ink);
  EXPECT_LT(painter.triangleCount() * 3, separate.triangleCount() * 2);
}

TEST(PainterCapsule, DegenerateSegmentIsACircle) {
  eng::RecordingCanvas canvas({100, 100});
  eng::Painter painter(canvas, eng::Affine{});
  painter.Capsule({50, 50}, {50, 50}, 10, Color::Black());
  painter.Flush();
  EXPECT_TRUE(eng::ColorNear(canvas.ColorAt(50, 41), Color::Black()));
  EXPECT_EQ(canvas.ColorAt(50, 38), Color::Clear());
}

TEST(PainterClip, DropsOnlyTrianglesWhollyOutside) {
  eng::RecordingCanvas canvas({100, 100});
  eng::Painter painter(canvas, eng::Affine{});
  painter.SetClip({0, 0, 100, 100});
  painter.FillRect({200, 10, 20, 20}, Color::Black());   // right of the view
  painter.FillRect({-30, -30, 20, 20}, Color::Black());  // above-left
  EXPECT_EQ(painter.triangleCount(), 0u);
  painter.FillRect({90, 90, 40, 40}, Color::Black());  // straddles the corner: kept whole
  painter.Flush();
  EXPECT_EQ(painter.triangleCount(), 2u);
  EXPECT_TRUE(eng::ColorNear(canvas.ColorAt(95, 95), Color::Black()));
  painter.ClearClip();
  painter.FillRect({200, 10, 20, 20}, Color::Black());
  EXPECT_EQ(painter.triangleCount(), 4u);
}

}  // namespace
