// The renderer: what is drawn, in which order, and where the two cameras put it.
#include "engine/ui/renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/ui/recording_canvas.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/view.h"

namespace {

using eng::Color;
using eng::DrawSpace;
using eng::Vec2;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Draws a unit square (or logs its name) in local units.
class Square : public eng::Drawable {
 public:
  Square(std::vector<std::string>* log, std::string name, Color c = kRed) : log_(log), name_(std::move(name)), c_(c) {}
  void Draw(eng::Painter& p) override {
    if (log_) log_->push_back(name_);
    p.FillRect({-0.5f, -0.5f, 1, 1}, c_);
  }
  bool LocalBounds(eng::Rect& out) const override {
    out = {-0.5f, -0.5f, 1, 1};
    return true;
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
  Color c_;
};

class RendererTest : public ::testing::Test {
 protected:
  eng::GameObject& Make(const std::string& name, Vec2 at, DrawSpace space, int layer = 0, int order = 0,
                        Color c = kRed) {
    eng::GameObject& o = engine.CreateObject(name);
    o.transform().setPosition(at);
    auto& sq = o.AddComponent<Square>(&drawn, name, c);
    sq.space = space;
    sq.sortingLayer = layer;
    sq.orderInLayer = order;
    return o;
  }
  void AddWorldCamera(Vec2 at) {
    eng::GameObject& cam = engine.CreateObject("Main Camera");
    cam.transform().setPosition(at);
    cam.AddComponent<eng::Camera>().background = Color{0, 0, 0, 1};
  }
  void Render() {
    canvas.Clear();
    drawn.clear();
    renderer.Render(engine, canvas);
  }

  eng::Engine engine;
  eng::RecordingCanvas canvas{{1280, 720}};
  eng::Renderer renderer;
  std::vector<std::string> drawn;
};

TEST_F(RendererTest, SortsWorldBeforeHudThenLayerOrderAndCreation) {
  Make("hud-low", {0, 0}, DrawSpace::Hud, 0, 0);
  Make("world-top-layer", {0, 0}, DrawSpace::World, 5, -3);
  Make("world-a", {0, 0}, DrawSpace::World, 0, 2);
  Make("world-b", {0, 0}, DrawSpace::World, 0, 2);  // same layer and order: creation decides
  Make("world-first", {0, 0}, DrawSpace::World, 0, -1);
  Make("hidden", {0, 0}, DrawSpace::World).SetActive(false);
  Make("disabled", {0, 0}, DrawSpace::Hud).GetComponent<Square>()->setEnabled(false);
  Render();
  const std::vector<std::string> expected{"world-first", "world-a", "world-b", "world-top-layer", "hud-low"};
  EXPECT_EQ(drawn, expected);
}

TEST_F(RendererTest, WorldFollowsTheCameraHudStaysAtTheOrigin) {
  AddWorldCamera({5, 0});
  Make("world", {5, 2}, DrawSpace::World, 0, 0, kRed);  // 2 units above the camera centre
  Make("hud", {-8, -4}, DrawSpace::Hud, 0, 0, kBlue);   // bottom-left of the fixed view
  Render();
  // 1280x720 shows 10 units of height: 72 pixels per unit, y flipped.
  EXPECT_TRUE(eng::ColorNear(canvas.ColorAt(640, 360 - 144), kRed));
  EXPECT_TRUE(eng::ColorNear(canvas.ColorAt(640 - 576, 360 + 288), kBlue));
  // Where the world square would be without the scroll: the camera's background.
  EXPECT_TRUE(eng::ColorNear(canvas.ColorAt(640 - 360, 360 - 144), Color{0, 0, 0, 1}));
}

TEST_F(RendererTest, ViewIsLetterboxedInsideAnyCanvas) {
  // A square canvas: the 16:9 view is as wide as the canvas and centred vertically.
  const eng::Affine view = eng::ViewTransform({0, 0}, 10, {1000, 1000});
  const Vec2 top = view.Apply({0, 5}), right = view.Apply({10 * 16.0f / 9.0f / 2, 0});
  EXPECT_NEAR(top.y, 500 - 281.25f, 1e-3f);
  EXPECT_NEAR(right.x, 1000, 1e-3f);
  // A wide canvas: as tall as the canvas, centred horizontally.
  const eng::Affine wide = eng::ViewTransform({0, 0}, 10, {3000, 720});
  EXPECT_NEAR(wide.Apply({-10 * 16.0f / 9.0f / 2, 0}).x, 1500 - 640, 1e-3f);
}

TEST_F(RendererTest, DrawsInTheObjectsWorldTransformAndTint) {
  // A parent flipped and scaled by 2, a rotated child: the child's local (1, 0) lands at world
  // (2 - 2 * 1, 1) = (0, 1), and its unit square becomes a 2x2 diamond.
  eng::GameObject& parent = engine.CreateObject("parent");
  parent.transform().setPosition({2, 1});
  parent.transform().setLocalScale({-2, 2});
  eng::GameObject& child = Make("child", {0, 0}, DrawSpace::World, 0, 0, Color::White());
  child.SetParent(&parent);
  child.transform().setLocalPosition({1, 0});
  child.transform().setLocalRotation(45);
  child.GetComponent<Square>()->tint = Color{0, 1, 0, 1};
  Render();
  // World centre (0, 1) -> pixel (640, 288); the 2x2 square rotated 45 degrees reaches 1.41
  // units along the axes, so (0, 1 + 1.3) is inside and (0.9, 1 + 0.9) is outside.
  EXPECT_TRUE(eng::ColorNear(canvas.ColorAt(640, 288), Color{0, 1, 0, 1}));
  EXPECT_TRUE(eng::ColorNear(canvas.ColorAt(640, 288 - static_cast<int>(1.3f * 72)), Color{0, 1, 0, 1}));
  EXPECT_FALSE(eng::ColorNear(canvas.ColorAt(640 + 65, 288 - 65), Color{0, 1, 0, 1}));
}

TEST_F(RendererTest, CullsWhatLeavesItsViewAndSkipsTransparent) {
  AddWorldCamera({0, 0});
  Make("on-screen", {8, 0}, DrawSpace::World);
  Make("off-screen", {20, 0}, DrawSpace::World);
  Make("hud-at-world-x", {20, 0}, DrawSpace::Hud);  // off the fixed HUD view as well
  Make("clear", {0, 0}, DrawSpace::World).GetComponent<Square>()->tint.a = 0;
  Render();
  EXPECT_EQ(drawn, std::vector<std::string>{"on-screen"});
  EXPECT_EQ(renderer.culledCount(), 2u);
  // Scroll the camera: the far square comes into view.
  engine.cameras().front()->transform().setPosition({14, 0});
  Render();
  EXPECT_EQ(drawn, (std::vector<std::string>{"on-screen", "off-screen"}));
}

}  // namespace
