// The map's hands and the loading figure on their own: a type-1 hand bobs by itself on real
// time, a decorative hand slides to its target and starts over, and the loading figure loops
// only after its entrance.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/engine.h"
#include "game/menus/hand_controller.h"
#include "game/menus/hand_move_tut.h"
#include "game/menus/stick_loading_controller.h"

namespace {

TEST(HandController, TypeOneBobsDownByAThirdOfAUnitWhenEnabledEvenWhilePaused) {
  eng::Engine engine;
  eng::GameObject& hand = engine.CreateObject("hand");
  hand.SetActive(false);
  hand.transform().setPosition({1, 2});
  hand.AddComponent<game::HandController>().type = 1;
  hand.SetActive(true);
  engine.time().setTimeScale(0);
  engine.RunFor(0.5f);
  EXPECT_NEAR(hand.transform().position().y, 1.7f, 0.04f);
  engine.RunFor(0.5f);  // and back up: a yoyo
  EXPECT_NEAR(hand.transform().position().y, 2.0f, 0.04f);
}

TEST(HandController, TypeZeroStaysUntilMovedAndAMoveReplacesTheLastBob) {
  eng::Engine engine;
  eng::GameObject& hand = engine.CreateObject("hand");
  auto& controller = hand.AddComponent<game::HandController>();
  engine.RunFor(0.3f);
  EXPECT_FLOAT_EQ(hand.transform().position().y, 0);
  controller.Move(-1);
  controller.Move(1);
  engine.RunFor(0.5f);
  EXPECT_NEAR(hand.transform().position().y, 1, 0.04f);
}

TEST(HandMoveTut, SlidesToItsTargetAndStartsOverFromWhereItBegan) {
  eng::Engine engine;
  eng::GameObject& target = engine.CreateObject("posMove");
  target.transform().setPosition({4, 3});
  eng::GameObject& hand = engine.CreateObject("hand");
  hand.AddComponent<game::HandMoveTut>().posMove = &target;
  engine.RunFor(0.7f);
  EXPECT_GT(hand.transform().position().x, 3.8f);
  EXPECT_FLOAT_EQ(hand.transform().position().y, 0);
  engine.RunFor(0.2f);  // a new pass has begun near the start
  EXPECT_LT(hand.transform().position().x, 2.0f);
}

TEST(StickLoadingController, OnlyTheEntrancesCompletionStartsTheLoop) {
  eng::Engine engine;
  constexpr const char* kRig = R"({
    "bones": [{"name": "root"}],
    "clips": {"animation2": {"duration": 0.5}, "animation": {"duration": 0.4}, "wave": {"duration": 0.3}}
  })";
  auto data = eng::SkeletonLoader::Parse(kRig, "rig.json");
  ASSERT_TRUE(data.data) << data.error;
  eng::GameObject& figure = engine.CreateObject("figure");
  auto& anim = figure.AddComponent<eng::SkeletonAnimation>(data.data);
  anim.startingAnimation = "wave";
  anim.startingLoop = false;
  figure.AddComponent<game::StickLoadingController>();
  engine.RunFor(0.4f);
  EXPECT_EQ(anim.animationName(), "wave");  // another clip's end changes nothing
  anim.SetAnimation(0, "animation2", false);
  engine.RunFor(0.6f);
  EXPECT_EQ(anim.animationName(), "animation");
  EXPECT_TRUE(anim.state().loop());
}

}  // namespace
