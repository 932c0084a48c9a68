// Pointer input: picking the topmost pickable item, disabled colliders, several fingers, holds.
#include "engine/ui/pointer_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/clickable.h"
#include "engine/ui/sprite_renderer.h"

namespace {

using eng::DrawSpace;
using eng::Vec2;

// 1280x720 canvas, no camera: both views centred on the origin, 72 pixels per unit.
Vec2 Pixel(Vec2 units) { return {640 + units.x * 72, 360 - units.y * 72}; }

class PointerInputTest : public ::testing::Test {
 protected:
  eng::Clickable& Button(const std::string& name, Vec2 at, Vec2 size, DrawSpace space = DrawSpace::Hud,
                         int layer = 0, int order = 0) {
    eng::GameObject& o = engine.CreateObject(name);
    o.transform().setPosition(at);
    auto& c = o.AddComponent<eng::Clickable>();
    c.SetBox(size);
    c.space = space;
    c.sortingLayer = layer;
    c.orderInLayer = order;
    c.onClick = [this](eng::GameObject& clicked) { clicks.push_back(clicked.name()); };
    c.onRelease = [this](eng::GameObject& released) { releases.push_back(released.name()); };
    return c;
  }
  std::string PickName(Vec2 units) {
    eng::GameObject* o = input.Pick(Pixel(units));
    return o ? o->name() : "";
  }

  eng::Engine engine;
  eng::PointerInput& input = eng::PointerInput::Get(engine);
  std::vector<std::string> clicks, releases;
};

TEST_F(PointerInputTest, PicksTheTopmostItemUnderThePoint) {
  Button("world", {0, 0}, {4, 4}, DrawSpace::World, 9, 9);
  Button("hud-low", {0, 0}, {3, 3}, DrawSpace::Hud, 0, 5);
  Button("hud-layer", {1, 0}, {1, 1}, DrawSpace::Hud, 1, 0);
  Button("hud-order-a", {-1, 0}, {1, 1}, DrawSpace::Hud, 0, 6);
  Button("hud-order-b", {-1, 0}, {1, 1}, DrawSpace::Hud, 0, 6);  // made later: on top
  Button("circle", {5, 0}, {0, 0}).SetCircle(0.5f);
  struct Case {
    Vec2 at;
    const char* expected;
  };
  const Case cases[] = {
      {{0, 0}, "hud-low"},       {{1, 0}, "hud-layer"}, {{-1, 0}, "hud-order-b"},
      {{1.8f, 1.8f}, "world"},   {{3, 3}, ""},          {{5.3f, 0.3f}, "circle"},
      {{5.45f, 0.45f}, ""},  // inside the circle's box, outside the circle
  };
  for (const Case& c : cases) EXPECT_EQ(PickName(c.at), c.expected) << c.at.x << "," << c.at.y;
}

TEST_F(PointerInputTest, ItemsStackLikeTheirSprites) {
  // Without its own fields set, an item takes the space and order of the sprite it sits on.
  for (const char* name : {"below", "above"}) {
    eng::GameObject& o = engine.CreateObject(name);
    auto& sprite = o.AddComponent<eng::SpriteRenderer>("any");
    sprite.space = DrawSpace::World;
    sprite.orderInLayer = std::string(name) == "above" ? 0 : 10;  // "below" draws on top
    o.AddComponent<eng::Clickable>().SetBox({2, 2});
  }
  EXPECT_EQ(PickName({0, 0}), "below");
}

// A locked button (collider off) refuses a press that lands on it: nothing under it is pressed
// and the refusal is reported, for fingers and keys alike. A locked item with no handler (a list's
// frame) lets presses through, and a hidden item is not there at all.
TEST_F(PointerInputTest, ALockedButtonRefusesThePressAndAHandlerlessOneLetsItThrough) {
  Button("under", {0, 0}, {4, 4}, DrawSpace::World);
  eng::Clickable& top = Button("Skill1", {0, 0}, {2, 2});
  std::vector<std::string> reported, refused;
  input.touchDown().Subscribe(
      [&](eng::TouchGesture g) { reported.push_back(g.pickedObject ? g.pickedObject->name() : "-"); });
  input.refused().Subscribe([&](eng::TouchGesture g) { refused.push_back(g.pickedObject->name()); });

  top.colliderEnabled = false;
  input.Press(0, Pixel({0, 0}));
  input.Release(0);
  EXPECT_FALSE(input.PressObject(eng::PointerInput::kFirstButtonSlot, top.gameObject()));
  EXPECT_TRUE(input.RefuseIfLocked(eng::PointerInput::kFirstButtonSlot, top.gameObject()));
  Button("hidden", {3, 3}, {1, 1}).gameObject().SetActive(false);
  input.Press(0, Pixel({3, 3}));  // a hidden item is not there either: nothing under the press
  input.Release(0);
  top.onClick = nullptr;
  top.onRelease = nullptr;
  input.Press(0, Pixel({0, 0}));  // a frame with no handler: transparent
  input.Release(0);

  EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));
  EXPECT_EQ(reported, (std::vector<std::string>{"-", "-", "under"}));
  EXPECT_EQ(refused, (std::vector<std::string>{"Skill1", "Skill1"}));
}

TEST_F(PointerInputTest, OneFingerHoldsWalkWhileAnotherTapsAttack) {
  eng::GameObject& left = Button("Left", {-6, -3}, {1.5f, 1.5f}).gameObject();
  eng::GameObject& attack = Button("Attack", {6, -3}, {1.5f, 1.5f}).gameObject();

  input.Press(1, Pixel({-6, -3}));
  EXPECT_TRUE(input.IsHeld(left));
  input.Press(2, Pixel({6, -3}));
  input.Release(2);
  input.Press(2, Pixel({6.2f, -3}));  // a second tap with the same finger
  EXPECT_TRUE(input.IsHeld(left));
  EXPECT_TRUE(input.IsHeld(attack));
  input.Release(2);
  EXPECT_FALSE(input.IsHeld(attack));
  EXPECT_TRUE(input.IsHeld(left));
  input.Release(1);
  EXPECT_FALSE(input.IsHeld(left));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Attack", "Attack"}));
  EXPECT_EQ(releases, (std::vector<std::string>{"Attack", "Attack", "Left"}));
}

TEST_F(PointerInputTest, SlidingOffAnItemEndsItsHold) {
  eng::GameObject& right = Button("Right", {0, 0}, {2, 2}).gameObject();
  input.Press(0, Pixel({0, 0}));
  input.Move(0, Pixel({0.8f, 0}));
  EXPECT_TRUE(input.IsHeld(right));
  input.Move(0, Pixel({1.5f, 0}));
  EXPECT_FALSE(input.IsHeld(right));
  EXPECT_TRUE(input.IsDown(0));
  input.Move(0, Pixel({0, 0}));  // coming back does not press again
  EXPECT_FALSE(input.IsHeld(right));
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(releases, std::vector<std::string>{"Right"});
}

TEST_F(PointerInputTest, WorldItemsFollowTheScrolledCamera) {
  engine.CreateObject("cam").AddComponent<eng::Camera>().transform().setPosition({10, 0});
  Button("coin", {10, 1}, {1, 1}, DrawSpace::World);
  eng::GameObject& pause = Button("pause", {0, 1}, {1, 1}, DrawSpace::Hud).gameObject();
  EXPECT_EQ(PickName({0, 1}), "pause");  // the HUD item over the world item at the same spot
  pause.SetActive(false);
  EXPECT_EQ(PickName({0, 1}), "coin");  // world x 10 is the middle of the screen now
}

}  // namespace

namespace {

// A press runs the item's handler without copying it (a copy of a large handler is a heap
// allocation per press); the handler still runs on every press, and one that replaces itself or
// hides its item is obeyed.
TEST_F(PointerInputTest, AHandlerRunsOnEveryPressAndMayReplaceItself) {
  eng::Clickable& item = Button("Skill", {0, 0}, {2, 2});
  std::string big(40, 'x');  // a capture too large to sit inside the handler
  int firstRuns = 0, secondRuns = 0;
  item.onClick = [&, big](eng::GameObject&) {
    ++firstRuns;
    if (firstRuns == 2) item.onClick = [&secondRuns](eng::GameObject&) { ++secondRuns; };
  };
  for (int i = 0; i < 4; ++i) {
    input.Press(0, Pixel({0, 0}));
    input.Release(0);
  }
  EXPECT_EQ(firstRuns, 2);
  EXPECT_EQ(secondRuns, 2);
  EXPECT_EQ(releases.size(), 4u) << "the release handler is put back too";

  eng::Clickable& gone = Button("Gone", {5, 0}, {1, 1});
  gone.onClick = [](eng::GameObject& o) { o.engine().Destroy(o); };
  input.Press(1, Pixel({5, 0}));
  input.Release(1);
  engine.Step(1.0f / 60);
  EXPECT_EQ(PickName({5, 0}), "");
}

}  // namespace
