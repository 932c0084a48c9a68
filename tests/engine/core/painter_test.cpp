// Painter's tessellation: what the shapes cover, and that they do it without painting twice.
#include "engine/core/painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/frame_raster.h"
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

// Pixels drawn by the frame raster, the painter's fans taken as such or as triangles only.
class RasterCanvas : public eng::Canvas {
 public:
  static constexpr int kW = 96, kH = 64;
  explicit RasterCanvas(bool fans) : fans_(fans), pixels(kW * kH, 0xff000000u) { raster_.Attach(pixels.data(), kW, kH, kW); }
  Vec2 size() const override { return {kW, kH}; }
  void Triangles(std::span<const eng::Vertex> v) override { raster_.Triangles(v); }
  bool DrawsFans() const override { return fans_; }
  bool Fan(Vec2 centre, std::span<const Vec2> rim, bool closed, Color color) override {
    ++fansTaken;
    return raster_.Fan(centre, rim, closed, color);
  }
  void Text(std::string_view, Vec2, float, Color, eng::TextAlign, bool, float) override {}
  Vec2 MeasureText(std::string_view, float, bool) override { return {}; }

  bool fans_;
  int fansTaken = 0;
  std::vector<std::uint32_t> pixels;

 private:
  eng::FrameRaster raster_;
};

// The shapes that go to a canvas as fans paint the very pixels their triangles do, and count as
// those triangles; clipped by the painter, a fan the clip cuts keeps only the triangles it would.
TEST(PainterFans, PaintThePixelsOfTheirTriangles) {
  const Color ink{0.9f, 0.4f, 0.2f, 0.55f}, solid = Color::Hex(0x2080c0);
  struct Case {
    const char* what;
    std::function<void(eng::Painter&)> draw;
    bool clip;
  };
  const Case cases[] = {
      {"circles", [&](eng::Painter& p) { p.FillCircle({30.3f, 20.6f}, 14.2f, ink), p.FillCircle({60, 40}, 9, solid); }, false},
      {"a turned capsule",
       [&](eng::Painter& p) {
         p.Translate({48, 32});
         p.Rotate(23);
         p.Capsule({-30, 0}, {28, 4}, 9.5f, ink);
       },
       false},
      {"a rounded box and a ring",
       [&](eng::Painter& p) { p.FillRoundedRect({8.5f, 6.2f, 70, 40}, 11, ink), p.StrokeCircle({50, 30}, 20, 5, solid); },
       false},
      {"lines and boxes",
       [&](eng::Painter& p) { p.Line({3, 60}, {90, 4}, 6.5f, ink), p.FillRect({20.2f, 10.7f, 40, 21}, ink); }, false},
      {"over the frame's edges", [&](eng::Painter& p) { p.FillCircle({2, 3}, 20, ink), p.Capsule({80, 60}, {120, 30}, 12, ink); },
       false},
      {"cut by a clip",
       [&](eng::Painter& p) {
         p.FillCircle({40, 30}, 22, ink), p.FillRoundedRect({50, 5, 60, 30}, 8, ink), p.FillCircle({45, 30}, 6, solid);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RasterCanvas fans(true), triangles(false);
    eng::Painter withFans(fans, eng::Affine{}), withTriangles(triangles, eng::Affine{});
    for (eng::Painter* p : {&withFans, &withTriangles}) {
      if (c.clip) p->SetClip({20, 12, 50, 36});
      c.draw(*p);
      p->Flush();
    }
    EXPECT_GT(fans.fansTaken, 0);
    EXPECT_EQ(triangles.fansTaken, 0);
    EXPECT_EQ(fans.pixels, triangles.pixels);
    EXPECT_EQ(withFans.triangleCount(), withTriangles.triangleCount());
  }
}

}  // namespace
