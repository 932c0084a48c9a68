// Tweens on transforms and values: timing, loops, time scale, callbacks, kill, and death with
// the target. Frames of 0.25 s or 0.125 s keep the sample times exact.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Tween;
using eng::Tweens;
using eng::Vec2;

class TweenTest : public ::testing::Test {
 protected:
  void Run(float seconds, float frame = 0.125f) {
    for (float t = 0; t < seconds - 1e-6f; t += frame) engine.Step(frame);
  }
  float X() const { return obj.transform().position().x; }
  float Y() const { return obj.transform().position().y; }

  eng::Engine engine;
  eng::GameObject& obj = engine.CreateObject("target");
};

TEST_F(TweenTest, TweensCreatedOnFirstUseRunWithTheEngine) {
  EXPECT_EQ(&Tweens(), &Tweens());
  Tweens().MoveX(obj, 10, 1, {.ease = Ease::Linear});
  Run(0.25f);
  EXPECT_FLOAT_EQ(X(), 2.5f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(X(), 7.5f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  obj.transform().setPosition({0, 2});
  Tweens().MoveY(obj, 6, 1);
  Run(0.5f);
  EXPECT_FLOAT_EQ(Y(), 2 + 4 * 0.75f);
  EXPECT_FLOAT_EQ(X(), 0);
}

// Each transform tween changes its own property and leaves the rest alone.
TEST_F(TweenTest, EachTransformTweenDrivesItsProperty) {
  struct Case {
    const char* name;
    std::function<Tween(eng::GameObject&)> start;
    Vec2 position, localPosition, scale;
    float rotation;
  };
  // The target sits at local (1, 1) under a parent at (10, 0), scale (2, 3), rotation 30.
  const Case cases[] = {
      {"Move",       [](auto& o) { return Tweens().Move(o, {14, 5}, 1); },       {14, 5}, {4, 5}, {2, 3}, 30},
      {"MoveX",      [](auto& o) { return Tweens().MoveX(o, 14, 1); },           {14, 1}, {4, 1}, {2, 3}, 30},
      {"MoveY",      [](auto& o) { return Tweens().MoveY(o, -3, 1); },           {11, -3}, {1, -3}, {2, 3}, 30},
      {"LocalMove",  [](auto& o) { return Tweens().LocalMove(o, {2, 2}, 1); },   {12, 2}, {2, 2}, {2, 3}, 30},
      {"LocalMoveX", [](auto& o) { return Tweens().LocalMoveX(o, -1, 1); },      {9, 1}, {-1, 1}, {2, 3}, 30},
      {"LocalMoveY", [](auto& o) { return Tweens().LocalMoveY(o, -0.9f, 1); },   {11, -0.9f}, {1, -0.9f}, {2, 3}, 30},
      {"Scale",      [](auto& o) { return Tweens().Scale(o, 1.3f, 1); },         {11, 1}, {1, 1}, {1.3f, 1.3f}, 30},
      {"Scale2",     [](auto& o) { return Tweens().Scale(o, Vec2{4, 5}, 1); },   {11, 1}, {1, 1}, {4, 5}, 30},
      {"ScaleX",     [](auto& o) { return Tweens().ScaleX(o, 0.1f, 1); },        {11, 1}, {1, 1}, {0.1f, 3}, 30},
      {"ScaleY",     [](auto& o) { return Tweens().ScaleY(o, 1, 1); },           {11, 1}, {1, 1}, {2, 1}, 30},
      {"Rotate",     [](auto& o) { return Tweens().Rotate(o, -360, 1); },        {11, 1}, {1, 1}, {2, 3}, -360},
  };
  auto& parent = engine.CreateObject("parent");
  parent.transform().setPosition({10, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    obj.SetParent(&parent);
    obj.transform().setLocalPosition({1, 1});
    obj.transform().setLocalScale({2, 3});
    obj.transform().setRotation(30);
    Tween t = c.start(obj);
    Run(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(obj.transform().position().x, c.position.x, 1e-5f);
    EXPECT_NEAR(obj.transform().position().y, c.position.y, 1e-5f);
    EXPECT_NEAR(obj.transform().localPosition().x, c.localPosition.x, 1e-5f);
    EXPECT_NEAR(obj.transform().localPosition().y, c.localPosition.y, 1e-5f);
    EXPECT_NEAR(obj.transform().localScale().x, c.scale.x, 1e-5f);
    EXPECT_NEAR(obj.transform().localScale().y, c.scale.y, 1e-5f);
    EXPECT_NEAR(obj.transform().rotation(), c.rotation, 1e-4f);
  }
}

TEST_F(TweenTest, RotateCountsDegreesStraightSoMinus360IsAFullTurn) {
  Tweens().Rotate(obj, -360, 2, {.ease = Ease::Linear, .loops = -1});
  Run(0.5f);
  EXPECT_FLOAT_EQ(obj.transform().rotation(), -90);
  Run(1);
  EXPECT_FLOAT_EQ(obj.transform().rotation(), -270);
  Run(0.75f);  // the second turn starts again from 0
  EXPECT_FLOAT_EQ(obj.transform().rotation(), -45);
}

struct LoopCase {
  LoopType type;
  int loops;
  float at;        // seconds since the start
  float expected;  // x, tweening 0 -> 10 over 1 s, linear
  bool active;
};

constexpr LoopCase kLoopCases[] = {
    {LoopType::Yoyo,    3,  0.25f,  2.5f, true},
    {LoopType::Yoyo,    3,  1.25f,  7.5f, true},   // second pass runs back
    {LoopType::Yoyo,    3,  2.25f,  2.5f, true},   // third runs forward again
    {LoopType::Yoyo,    3,  3.0f,  10.0f, false},  // an odd count ends at the end
    {LoopType::Yoyo,    2,  2.0f,   0.0f, false},  // an even count ends at the start
    {LoopType::Yoyo,   -1, 10.25f,  2.5f, true},
    {LoopType::Yoyo,   -1, 11.25f,  7.5f, true},
    {LoopType::Restart, 2,  1.25f,  2.5f, true},   // jumps back to the start
    {LoopType::Restart, 2,  2.0f,  10.0f, false},
    {LoopType::Restart,-1,  7.5f,   5.0f, true},
};

TEST(TweenLoops, YoyoAndRestartAtSampleTimes) {
  for (const LoopCase& c : kLoopCases) {
    SCOPED_TRACE(testing::Message() << (c.type == LoopType::Yoyo ? "Yoyo " : "Restart ") << c.loops << " at "
                                    << c.at);
    eng::Engine engine;
    auto& o = engine.CreateObject("o");
    int completions = 0;
    Tween t = Tweens().MoveX(o, 10, 1,
                             {.ease = Ease::Linear, .loops = c.loops, .loopType = c.type,
                              .onComplete = [&] { ++completions; }});
    for (float s = 0; s < c.at - 1e-6f; s += 0.25f) engine.Step(0.25f);
    EXPECT_NEAR(o.transform().position().x, c.expected, 1e-4f);
    EXPECT_EQ(t.IsActive(), c.active);
    EXPECT_EQ(completions, c.active ? 0 : 1);
    engine.RunFor(3, 0.25f);
    EXPECT_EQ(completions, c.loops < 0 ? 0 : 1);
  }
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesFreeze) {
  auto& panel = engine.CreateObject("panel");
  panel.transform().setLocalScale({1, 0});
  engine.time().setTimeScale(0);
  Tweens().ScaleY(panel, 1, 0.75f, {.ease = Ease::Linear, .unscaled = true});
  Tweens().MoveX(obj, 10, 1, {.ease = Ease::Linear});
  Run(0.375f);
  EXPECT_FLOAT_EQ(panel.transform().localScale().y, 0.5f);
  EXPECT_FLOAT_EQ(X(), 0);
  engine.time().setTimeScale(0.5f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(X(), 2.5f);  // half a second of real time is a quarter of game time
  EXPECT_FLOAT_EQ(panel.transform().localScale().y, 1);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
  int updates = 0;
  Tweens().MoveX(obj, 10, 1, {.ease = Ease::Linear, .delay = 0.5f, .onUpdate = [&] { ++updates; }});
  Run(0.25f);
  obj.transform().setPosition({4, 0});  // moved by something else during the delay
  Run(0.25f);
  EXPECT_FLOAT_EQ(X(), 4);
  Run(0.25f);
  EXPECT_FLOAT_EQ(X(), 4 + 6 * 0.25f);
  EXPECT_EQ(updates, 3);  // from the frame the delay ended in
}

TEST_F(TweenTest, RelativeMovesByAnOffsetAndFromJumpsThenComesBack) {
  obj.transform().setPosition({0, 1});
  Tweens().MoveY(obj, -2.5f, 1, {.relative = true});  // a boss sinking by 2.5
  Run(1);
  EXPECT_FLOAT_EQ(Y(), -1.5f);

  auto& table = engine.CreateObject("table_stage");
  table.transform().setPosition({0, 2});
  Tweens().MoveY(table, -6, 0.25f, {.ease = Ease::Linear, .delay = 0.25f, .from = true});
  EXPECT_FLOAT_EQ(table.transform().position().y, -6);  // at once, not after the delay
  Run(0.375f);
  EXPECT_FLOAT_EQ(table.transform().position().y, -2);
  Run(0.125f);
  EXPECT_FLOAT_EQ(table.transform().position().y, 2);
}

TEST_F(TweenTest, ValueTweenFeedsItsSetterAndDiesWithItsLink) {
  std::vector<float> alphas;
  auto& owner = engine.CreateObject("sprite");
  Tween fade = Tweens().Value(1, 0, 0.5f, [&](float a) { alphas.push_back(a); },
                              {.ease = Ease::Linear, .link = &owner});
  Run(0.25f);
  EXPECT_EQ(alphas, (std::vector<float>{0.75f, 0.5f}));
  engine.Destroy(owner);
  engine.Step(0.125f);  // destroyed at the end of this frame, after the tween's step
  EXPECT_FALSE(fade.IsActive());
  engine.Step(0.125f);
  EXPECT_EQ(alphas.size(), 3u);
}

TEST_F(TweenTest, CompletionFiresOnceAndTheTweenIsThenInactive) {
  int completions = 0;
  bool activeInCallback = true;
  Tween t;
  t = Tweens().MoveX(obj, 1, 0.5f, {.onComplete = [&] {
                                      ++completions;
                                      activeInCallback = t.IsActive();
                                    }});
  Run(0.5f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(activeInCallback);
  t.Kill(true);  // too late: nothing more
  Run(1);
  EXPECT_EQ(completions, 1);

  // A zero-length tween lands on its end in its first frame.
  Tween instant = Tweens().MoveX(obj, 5, 0, {.onComplete = [&] { ++completions; }});
  engine.Step(0.125f);
  EXPECT_FLOAT_EQ(X(), 5);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(instant.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
  int completions = 0;
  Tween t = Tweens().MoveX(obj, 10, 1, {.ease = Ease::Linear, .onComplete = [&] { ++completions; }});
  Run(0.5f);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  Run(1);
  EXPECT_FLOAT_EQ(X(), 5);
  EXPECT_EQ(completions, 0);

  auto& other = engine.CreateObject("other");
  Tween yoyo = Tweens().MoveY(other, 4, 1,
                              {.loops = 2, .loopType = LoopType::Yoyo, .onComplete = [&] { ++completions; }});
  Run(0.5f);
  yoyo.Kill(true);
  EXPECT_FLOAT_EQ(other.transform().position().y, 0);  // two Yoyo passes end at the start
  EXPECT_EQ(completions, 1);
  yoyo.Kill(true);
  EXPECT_EQ(completions, 1);

  Tween().Kill();  // a null handle is harmless
  EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
  Tween first = Tweens().MoveX(obj, 10, 0.125f);
  Run(0.25f);
  const std::size_t slots = Tweens().slotCount();
  Tween second = Tweens().MoveY(obj, 10, 1);
  EXPECT_EQ(Tweens().slotCount(), slots);  // the slot came back
  first.Kill();
  EXPECT_TRUE(second.IsActive());
}

TEST_F(TweenTest, KillTweensOfStopsEveryTweenOnThatTargetOnly) {
  auto& other = engine.CreateObject("other");
  int completions = 0;
  Tweens().MoveX(obj, 10, 1, {.onComplete = [&] { ++completions; }});
  Tweens().Scale(obj, 2, 1);
  Tween keep = Tweens().MoveX(other, 10, 1);
  eng::Sequence s = Tweens().CreateSequence();
  s.Append(Tweens().MoveY(other, 1, 1)).Append(Tweens().MoveY(obj, 1, 1));
  EXPECT_EQ(Tweens().KillTweensOf(obj), 3);  // two tweens and the sequence holding a third
  EXPECT_TRUE(keep.IsActive());
  EXPECT_FALSE(s.IsActive());
  Run(1);
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FLOAT_EQ(other.transform().position().x, 10);

  Tweens().MoveX(obj, 3, 1, {.onComplete = [&] { ++completions; }});
  EXPECT_EQ(Tweens().KillTweensOf(obj, true), 1);
  EXPECT_FLOAT_EQ(X(), 3);
  EXPECT_EQ(completions, 1);
}

// A component on the target whose callbacks must never run once it is gone.
class Mover : public eng::Component {
 public:
  int* calls = nullptr;
  void Done() { ++*calls; }
};

TEST_F(TweenTest, TweenDiesWithItsDestroyedTargetWithoutCallingBack) {
  int calls = 0;
  auto& coin = engine.CreateObject("coin");
  auto& mover = coin.AddComponent<Mover>();
  mover.calls = &calls;
  Tween t = Tweens().Move(coin, {18.8f, 0.8f}, 0.5f,
                          {.onComplete = [&mover] { mover.Done(); }, .onUpdate = [&mover] { mover.Done(); }});
  Run(0.25f);
  const int before = calls;
  engine.Destroy(coin);
  EXPECT_TRUE(t.IsActive());  // the object answers until the end of the frame
  engine.Step(0.125f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tweens().activeCount(), 0u);
  Run(1);
  EXPECT_EQ(calls, before + 1);  // the last step of the frame it was destroyed in, then none
  t.Kill(true);                  // nothing to complete
  EXPECT_EQ(calls, before + 1);
}

TEST_F(TweenTest, TweenDiesWithALinkedComponentDestroyedAlone) {
  int calls = 0;
  auto& owner = engine.CreateObject("dog");
  auto& mover = owner.AddComponent<Mover>();
  mover.calls = &calls;
  Tween t = Tweens().MoveX(obj, 10, 0.5f, {.link = &mover, .onComplete = [&mover] { mover.Done(); }});
  engine.Destroy(mover);
  Run(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(X(), 10 * (1 - 0.75f * 0.75f));  // one step in the frame it went, then none
}

TEST_F(TweenTest, ACompletionCanStartTheNextLegWhichWaitsForTheNextFrame) {
  // The dog's pacing: each leg's completion starts the next one across the fighter.
  int legs = 0;
  std::function<void()> flip = [&] {
    ++legs;
    const float to = X() < 0 ? 1.0f : -1.0f;
    Tweens().MoveX(obj, to, 0.5f, {.ease = Ease::Linear, .onComplete = flip});
  };
  obj.transform().setPosition({-1, 0});
  Tweens().MoveX(obj, 1, 0.5f, {.ease = Ease::Linear, .onComplete = flip});
  Run(0.5f);
  EXPECT_EQ(legs, 1);
  EXPECT_FLOAT_EQ(X(), 1);  // the new leg has not stepped in the frame it was made
  Run(0.25f);
  EXPECT_FLOAT_EQ(X(), 0);
  const std::size_t slots = Tweens().slotCount();
  Run(20);
  EXPECT_EQ(legs, 1 + 40);
  EXPECT_EQ(Tweens().slotCount(), slots);  // finished slots are reused, storage stays put
  EXPECT_EQ(Tweens().activeCount(), 1u);
}

TEST_F(TweenTest, KillAllStopsEverything) {
  Tweens().MoveX(obj, 10, 1);
  Tweens().Value(0, 1, 1, [](float) {});
  Tweens().CreateSequence().Append(Tweens().MoveY(obj, 1, 1));
  EXPECT_EQ(Tweens().activeCount(), 4u);
  Tweens().KillAll();
  EXPECT_EQ(Tweens().activeCount(), 0u);
  Run(1);
  EXPECT_FLOAT_EQ(X(), 0);
}

}  // namespace
