// A landed blow in the battle: the struck body's drawing holds and flashes hot, a spark bursts
// where the blow meets it, a combo's last step and a skill land harder (and the last step nudges
// the camera); a crowd's health bars stack instead of fusing into one strip.
#include <gtest/gtest.h>

#include "content/real_battle_fixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/effects/hit_impacts.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "game/battle/battle_feel.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_health_bar.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

namespace {

using content::HitImpacts;
using game::BlowWeight;

class HitImpactsInBattle : public content_test::RealBattleTest {
 protected:
  void SetUp() override {
    RealBattleTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenBattle(5, 4, true));
    impacts = engine.Find("HitImpacts")->GetComponent<HitImpacts>();
    ASSERT_NE(impacts, nullptr);
    camera = engine.Find("Main Camera")->GetComponent<eng::Camera>();
    engine.RunFor(0.5f);
  }
  game::EnemyController& Standing(float dx) {
    auto& e = Spawn(3, dx);
    e.HealthMaxEnemy = e.localHealthEnemy = 1e9f;
    return e;
  }
  static eng::SkeletonAnimation& Body(game::EnemyController& e) {
    return *e.gameObject().GetComponent<eng::SkeletonAnimation>();
  }
  /// Frames until the body's drawing moves again.
  int FramesHeld(game::EnemyController& e) {
    int frames = 0;
    while (Body(e).holdingPose() && frames < 60) {
      engine.Step(1 / 60.0f);
      ++frames;
    }
    return frames;
  }
  const HitImpacts::Spark* Live() const {
    for (const auto& s : impacts->sparks())
      if (s.live) return &s;
    return nullptr;
  }
  HitImpacts* impacts = nullptr;
  eng::Camera* camera = nullptr;
};

TEST_F(HitImpactsInBattle, APlainBlowHoldsFlashesAndSparksAtTheContact) {
  auto& enemy = Standing(2.0f);
  engine.RunFor(0.3f);
  ASSERT_EQ(impacts->liveCount(), 0u);
  enemy.Hit_Player(100, false, 0);
  EXPECT_TRUE(Body(enemy).holdingPose());
  EXPECT_GT(Body(enemy).flash, 1.0f) << "held at full for a moment";
  EXPECT_NE(Body(enemy).flashRim, eng::Color::White()) << "the outline burns too, so a pale body still shows it";
  ASSERT_EQ(impacts->liveCount(), 1u);
  const HitImpacts::Spark& s = *Live();
  EXPECT_EQ(s.weight, BlowWeight::Light);
  // On the side facing the fighter, chest high.
  const eng::Vec2 at = enemy.transform().position();
  EXPECT_LT(s.at.x, at.x);
  EXPECT_GT(s.at.x, player->transform().position().x);
  EXPECT_NEAR(s.at.y - at.y, 0.95f, 0.01f);
  const int held = FramesHeld(enemy);
  EXPECT_GE(held, 2);
  EXPECT_LE(held, 4);
  engine.RunFor(HitImpacts::FeelOf(BlowWeight::Light).life);
  EXPECT_EQ(impacts->liveCount(), 0u);
}

TEST_F(HitImpactsInBattle, TheLastStepOfAComboAndASkillLandHarder) {
  auto& enemy = Standing(2.0f);
  engine.RunFor(0.3f);
  int held[3]{};
  float reach[3]{};
  for (BlowWeight w : {BlowWeight::Light, BlowWeight::Finisher, BlowWeight::Skill}) {
    const game::BattleFeel::BlowScope scope(w);
    enemy.Hit_Player(100, false, 0);
    held[static_cast<int>(w)] = FramesHeld(enemy);
    reach[static_cast<int>(w)] = HitImpacts::FeelOf(w).size;
    engine.RunFor(0.5f);
  }
  EXPECT_LT(held[0], held[1]);
  EXPECT_LE(held[1], held[2]);
  EXPECT_LT(reach[0], reach[1]);
  EXPECT_LT(reach[1], reach[2]);
  EXPECT_FALSE(HitImpacts::FeelOf(BlowWeight::Light).ring);
  EXPECT_TRUE(HitImpacts::FeelOf(BlowWeight::Skill).ring);
}

TEST_F(HitImpactsInBattle, OnlyTheLastStepOfAComboNudgesTheCamera) {
  auto& enemy = Standing(2.0f);
  engine.RunFor(0.3f);
  auto shakeAfter = [&](BlowWeight w) {
    const game::BattleFeel::BlowScope scope(w);
    enemy.Hit_Player(100, false, 0);
    float most = 0;
    for (int i = 0; i < 6; ++i) {
      engine.Step(1 / 60.0f);
      most = std::max({most, std::abs(camera->shake.x), std::abs(camera->shake.y)});
    }
    engine.RunFor(0.4f);
    return most;
  };
  EXPECT_EQ(shakeAfter(BlowWeight::Light), 0.0f);
  const float finisher = shakeAfter(BlowWeight::Finisher);
  EXPECT_GT(finisher, 0.0f);
  EXPECT_LE(finisher, 0.06f) << "gentle";
}

TEST_F(HitImpactsInBattle, TheWinsEndOfTheRestIsNoBlow) {
  auto& enemy = Spawn(3, 6.0f);
  engine.RunFor(0.2f);
  GM::isWin = true;
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(enemy.isdeath);
  EXPECT_EQ(impacts->liveCount(), 0u);
}

// Three enemies on one spot and one apart: the three bars are drawn one above another, the lone
// one where it is; a bar emptied by death stops holding the others up.
TEST_F(HitImpactsInBattle, ACrowdsBarsStackAndALoneBarStaysPut) {
  std::vector<game::EnemyController*> crowd;
  for (int k = 0; k < 3; ++k) crowd.push_back(&Standing(2.0f + 0.05f * static_cast<float>(k)));
  auto& lone = Standing(6.0f);
  engine.Step(1 / 60.0f);
  std::vector<float> lifts;
  for (auto* e : crowd) lifts.push_back(e->ClipHealthEnemy->Lift());
  std::sort(lifts.begin(), lifts.end());
  const float step = crowd[0]->ClipHealthEnemy->height;
  EXPECT_FLOAT_EQ(lifts[0], 0.0f);
  EXPECT_GT(lifts[1], step);
  EXPECT_GT(lifts[2], lifts[1] + step);
  EXPECT_FLOAT_EQ(lone.ClipHealthEnemy->Lift(), 0.0f);
  for (auto* e : crowd) e->ClipHealthEnemy->clipX = 1;  // emptied
  crowd[2]->ClipHealthEnemy->clipX = 0;
  EXPECT_FLOAT_EQ(crowd[2]->ClipHealthEnemy->Lift(), 0.0f);
}

}  // namespace
