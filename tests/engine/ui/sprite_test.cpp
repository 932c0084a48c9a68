// Sprites from the atlas: size, flip, tint, the unknown-name placeholder and clipped bars.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/recording_canvas.h"
#include "engine/ui/renderer.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text_label.h"

namespace {

using eng::Color;
using eng::Vec2;

// Draws sprites and labels through an engine, a renderer and a 1280x720 recording canvas, then
// samples the picture at world positions. The fixture registers two test pictures and adds one
// camera; a test places its objects, calls Render and reads colours back through At, whose
// arithmetic holds while the view is centred on the world origin. The label test reads the
// recorded text entry instead of pixels.
constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kBackground{0, 0, 0, 1};
// 720 pixels over 10 units of view height; it must change together with the canvas size.
constexpr int kPx = 72;  // pixels per unit at 1280x720

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Native 2x1: left half red, right half blue.
    eng::SpriteAtlas::Get(engine).Register("halves", {2, 1}, [](eng::Painter& p) {
      // Drawn around its own centre, x from -1 to 1, so the colour seam sits at local x 0 and a
      // mirrored draw shows.
      p.FillRect({-1, -0.5f, 1, 1}, kRed);
      p.FillRect({0, -0.5f, 1, 1}, kBlue);
    });
    eng::SpriteAtlas::Get(engine).Register("white", {1, 1},
                                           [](eng::Painter& p) { p.FillRect({-0.5f, -0.5f, 1, 1}, Color::White()); });
    auto& cam = engine.CreateObject("cam").AddComponent<eng::Camera>();
    cam.background = kBackground;
  }
  // The name is both the object's name and the atlas key. Leaving size out keeps the registered
  // size.
  eng::SpriteRenderer& Sprite(const char* name, Vec2 at, Vec2 size = {}) {
    eng::GameObject& o = engine.CreateObject(name);
    o.transform().setPosition(at);
    return o.AddComponent<eng::SpriteRenderer>(name, size);
  }
  Color At(Vec2 world) {
    // Canvas y grows downwards, hence the minus: world (-4.5, 2) reads pixel (316, 216).
    return canvas.ColorAt(640 + static_cast<int>(world.x * kPx), 360 - static_cast<int>(world.y * kPx), kBackground);
  }
  void Render() {
    canvas.Clear();
    renderer.Render(engine, canvas);
  }

  eng::Engine engine;
  eng::RecordingCanvas canvas{{1280, 720}};
  eng::Renderer renderer;
};

TEST_F(SpriteTest, DrawsAtNativeOrGivenSizeFlippedAndTinted) {
  Sprite("halves", {-4, 2});                       // native 2x1
  Sprite("halves", {4, 2}, {4, 2}).flipX = true;   // doubled and mirrored
  auto& tinted = Sprite("white", {0, -3}, {2, 2});
  tinted.setColor(Color{1, 0.5f, 0, 1});
  // The colour set above carries alpha 1, so the half alpha goes in after it.
  tinted.setAlpha(0.5f);
  Render();
  EXPECT_TRUE(eng::ColorNear(At({-4.5f, 2}), kRed));
  EXPECT_TRUE(eng::ColorNear(At({-3.5f, 2}), kBlue));
  EXPECT_TRUE(eng::ColorNear(At({-5.2f, 2}), kBackground));  // beyond the native width
  EXPECT_TRUE(eng::ColorNear(At({2.5f, 2}), kBlue));         // flipped: blue on the left
  EXPECT_TRUE(eng::ColorNear(At({5.5f, 2}), kRed));
  // 0.8 above the centre is outside the native half height of 0.5 but inside the given 1.
  EXPECT_TRUE(eng::ColorNear(At({4, 2.8f}), kRed));          // 2 tall now
  EXPECT_TRUE(eng::ColorNear(At({0.5f, -2.5f}), Color{0.5f, 0.25f, 0, 1}));  // half over black
}

TEST_F(SpriteTest, UnknownNameDrawsMagentaAndLogsOnce) {
  eng::log::Capture log;
  Sprite("no such sprite", {0, 0}, {2, 2});
  Sprite("no such sprite", {5, 0}, {2, 2});
  Render();
  // Two sprites over two frames ask for the missing name four times, yet it may appear in the log
  // once.
  Render();
  EXPECT_TRUE(eng::ColorNear(At({-0.6f, 0.3f}), Color{1, 0, 1, 1}));
  const std::string& text = log.text();
  const auto first = text.find("no such sprite");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("no such sprite", first + 1), std::string::npos) << text;
}

// The fraction is 1 + clipX held within 0 to 1: -0.75 leaves 0.25, and -1.5 leaves 0 rather than a
// negative width.
struct ClipCase {
  float clipX;
  float visibleFraction;
};

class ClippedBarTest : public SpriteTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClippedBarTest, ShowsTheFractionOnePlusXFromTheLeft) {
  // A 4-unit bar from x -2 to 2 drawn in the HUD, the way the experience bar is.
  auto& bar = Sprite("white", {0, 0}, {4, 1});
  bar.space = eng::DrawSpace::Hud;
  bar.clip = {GetParam().clipX, 0, 1, 1};
  Render();
  // A fraction of 0.25 puts the edge at -2 + 4 * 0.25 = -1.
  const float edge = -2 + 4 * GetParam().visibleFraction;
  for (float x = -1.9f; x < 2; x += 0.2f) {
    // Rounding could put a pixel this close on either side of the edge.
    if (std::abs(x - edge) < 0.05f) continue;
    EXPECT_EQ(eng::ColorNear(At({x, 0.3f}), Color::White()), x < edge) << "x " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Fill, ClippedBarTest,
                         ::testing::Values(ClipCase{-1, 0}, ClipCase{-0.75f, 0.25f}, ClipCase{-0.5f, 0.5f},
                                           ClipCase{0, 1}, ClipCase{-1.5f, 0}),
                         [](const ::testing::TestParamInfo<ClipCase>& p) {
                           // GoogleTest allows no minus or dot in a test name, so -0.75 becomes
                           // 75.
                           return "clip_x_minus_" + std::to_string(static_cast<int>(-p.param.clipX * 100));
                         });

TEST_F(SpriteTest, ClipTurnsWithARotatedBar) {
  auto& bar = Sprite("white", {0, 0}, {4, 1});
  // Keeps the local left half, which a quarter turn carries to world y -2 to 0.
  bar.clip = {-0.5f, 0, 1, 1};
  bar.transform().setRotation(90);  // the bar now fills from the bottom up
  Render();
  EXPECT_TRUE(eng::ColorNear(At({0, -1.5f}), Color::White()));
  EXPECT_TRUE(eng::ColorNear(At({0, 1.5f}), kBackground));
}

TEST_F(SpriteTest, TextLabelSendsItsLineInPixels) {
  eng::GameObject& o = engine.CreateObject("label");
  o.transform().setPosition({1, 1});
  auto& label = o.AddComponent<eng::TextLabel>("Chiến thắng!", 0.5f);
  label.color = kRed;
  label.bold = true;
  label.tint = Color{1, 1, 1, 0.5f};
  Render();
  ASSERT_EQ(canvas.texts().size(), 1u);
  const auto& t = canvas.texts()[0];
  EXPECT_EQ(t.text, "Chiến thắng!");
  EXPECT_NEAR(t.anchor.x, 640 + kPx, 1e-3f);
  EXPECT_NEAR(t.anchor.y, 360 - kPx, 1e-3f);
  EXPECT_NEAR(t.pixelHeight, 0.5f * kPx, 1e-3f);
  EXPECT_TRUE(t.bold);
  // Colour times tint: the red stays and alpha becomes 1 * 0.5.
  EXPECT_TRUE(eng::ColorNear(t.color, Color{1, 0, 0, 0.5f}));
}

}  // namespace
