// The battle's feel effects: damage numbers float up from a hit enemy and fade, a flurry of hits
// stays within the fixed ring, and the fighter's skill jolts the camera unless the setting is off.
#include <gtest/gtest.h>

#include "content/real_battle_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/effects/camera_shaker.h"
#include "content/effects/damage_numbers.h"
#include "content/game_content.h"
#include "content/enemies/register_enemies.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/screen_shake.h"
#include "engine/ui/settings.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;

// Opens a real battle for each test and keeps hold of its damage numbers and camera. Tests strike
// spawned enemies or use the player's skill, step the engine at 60 frames a second, then read the
// numbers' slots or the camera's shake offset.
class FeelInBattle : public content_test::RealBattleTest {
 protected:
  void SetUp() override {
    RealBattleTest::SetUp();
    // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs with
    // `numbers` or `camera` unset.
    ASSERT_NO_FATAL_FAILURE(OpenBattle(5, 4, true));
    numbers = engine.Find("DamageNumbers")->GetComponent<content::DamageNumbers>();
    ASSERT_NE(numbers, nullptr);
    camera = engine.Find("Main Camera")->GetComponent<eng::Camera>();
    engine.RunFor(0.5f);
  }
  // First live number in slot order, which need not be the newest, or null when none is live. It
  // points into the component's own slots, so later frames show through it.
  const content::DamageNumbers::Number* Live() const {
    for (const auto& n : numbers->numbers())
      if (n.live) return &n;
    return nullptr;
  }
  // Largest shake seen over `seconds` of frames.
  float MaxShake(float seconds) {
    // Takes the larger of the two axes, not the length of the offset. The frame count is cut to a
    // whole number: 2.0 s gives 120 frames.
    float most = 0;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      engine.Step(1 / 60.0f);
      most = std::max(most, std::max(std::abs(camera->shake.x), std::abs(camera->shake.y)));
    }
    return most;
  }

  content::DamageNumbers* numbers = nullptr;
  eng::Camera* camera = nullptr;
};

TEST_F(FeelInBattle, AHitFloatsItsDamageUpFromTheEnemyAndIsGoneAfterItsLife) {
  GM::hesotangdame = 2;  // the number shows the damage after the multiplier
  auto& enemy = Spawn(3, 7.0f);
  engine.RunFor(0.1f);
  ASSERT_EQ(numbers->liveCount(), 0u);
  const float healthBefore = enemy.HealthMaxEnemy;
  enemy.Hit_Player(9, false, 0);
  EXPECT_FLOAT_EQ(healthBefore - enemy.HealthMaxEnemy, 18) << "the number never changes the damage";
  ASSERT_EQ(numbers->liveCount(), 1u);
  const auto* n = Live();
  EXPECT_EQ(std::string(n->text), "18");
  EXPECT_FALSE(n->heavy);
  EXPECT_NEAR(n->start.x, enemy.transform().position().x, 0.01f);
  // Saved as a plain value because `n` keeps following the live number while the engine runs.
  const float startY = content::DamageNumbers::PositionOf(*n).y;
  engine.RunFor(0.5f);
  EXPECT_GT(content::DamageNumbers::PositionOf(*n).y, startY + 0.5f) << "rising";
  EXPECT_LT(content::DamageNumbers::AlphaOf(*n), 1.0f) << "fading";
  // Brings the total to 0.85 s, just past the number's life.
  engine.RunFor(0.35f);
  EXPECT_EQ(numbers->liveCount(), 0u) << "gone after 0.8 s";

  // The multiplier is still 2, so the blow is worth twice this figure, which more than covers the
  // fraction lost in the cast.
  enemy.Hit_Player(static_cast<int>(enemy.localHealthEnemy), false, 0);  // a killing blow is a big one
  ASSERT_NE(Live(), nullptr);
  EXPECT_TRUE(Live()->heavy);
}

TEST_F(FeelInBattle, AThousandHitsStayWithinTheRing) {
  auto& enemy = Spawn(3, 7.0f);
  // The hits add up to 500500 before any multiplier, so the enemy outlives them all.
  enemy.HealthMaxEnemy = 1e9f;
  // No frame runs between the hits, so no number ages out and only the ring's size can limit the
  // count.
  for (int i = 1; i <= 1000; ++i) enemy.Hit_Player(i, false, 0);
  EXPECT_EQ(numbers->liveCount(), content::DamageNumbers::kCapacity);
  bool newest = false, oldest = false;
  for (const auto& n : numbers->numbers()) {
    newest |= std::string(n.text) == "1000";
    // Compares the whole text, so "10" or "100" does not pass for the first hit.
    oldest |= std::string(n.text) == "1";
  }
  EXPECT_TRUE(newest);
  EXPECT_FALSE(oldest) << "the oldest number gave its slot to a new one";
  engine.RunFor(1.0f);
  EXPECT_EQ(numbers->liveCount(), 0u);
}

// A skill on a crowd: every number stays clear of every other, from its first frame to its
// last, whether the blows land together or a moment apart.
TEST_F(FeelInBattle, ACrowdsNumbersStackClearOfOneAnother) {
  std::vector<game::EnemyController*> crowd;
  for (int k = 0; k < 6; ++k) {
    // Enemies stand 0.25 apart, from 6.0 to 7.25, so their numbers start out crowded.
    crowd.push_back(&Spawn(3, 6.0f + 0.25f * static_cast<float>(k)));
    crowd.back()->HealthMaxEnemy = crowd.back()->localHealthEnemy = 1e9f;
  }
  engine.RunFor(0.3f);  // standing
  // True if two visible numbers overlap, each taken as a box centred on its position. Boxes
  // overlap only when the centres are closer than half the summed sizes on both axes; the 1e-3
  // slack lets them touch. Numbers faded to 0.05 or less are ignored.
  const auto overlapping = [&] {
    std::vector<const content::DamageNumbers::Number*> live;
    for (const auto& n : numbers->numbers())
      if (n.live && content::DamageNumbers::AlphaOf(n) > 0.05f) live.push_back(&n);
    for (std::size_t i = 0; i < live.size(); ++i)
      for (std::size_t j = i + 1; j < live.size(); ++j) {
        const eng::Vec2 a = content::DamageNumbers::PositionOf(*live[i]), b = content::DamageNumbers::PositionOf(*live[j]);
        if (std::abs(a.x - b.x) < (live[i]->width + live[j]->width) / 2 - 1e-3f &&
            std::abs(a.y - b.y) < (live[i]->height + live[j]->height) / 2 - 1e-3f)
          return true;
      }
    return false;
  };
  for (int volley = 0; volley < 3; ++volley) {
    for (auto* e : crowd) e->Hit_Player(126000, true, 2);
    for (int f = 0; f < 9; ++f) {
      // Checked before the step, so the frame on which the blows land counts too.
      ASSERT_FALSE(overlapping()) << "volley " << volley << ", frame " << f;
      engine.Step(1 / 60.0f);
    }
  }
  // Three volleys of six. The first is only 27 frames old, 0.45 s, so none has expired yet.
  EXPECT_EQ(numbers->liveCount(), 18u);
  for (int f = 0; f < 60; ++f) {
    ASSERT_FALSE(overlapping()) << "frame " << f;
    engine.Step(1 / 60.0f);
  }
}

// The win ends every enemy still standing; that is no blow, and shows no number.
TEST_F(FeelInBattle, TheWinsEndOfTheRestShowsNoNumber) {
  auto& enemy = Spawn(3, 6.0f);
  engine.RunFor(0.2f);
  ASSERT_EQ(numbers->liveCount(), 0u);
  GM::isWin = true;
  engine.Step(1 / 60.0f);
  // Shows that the win really ended this enemy; without it, a count of zero would prove nothing.
  EXPECT_TRUE(enemy.isdeath);
  EXPECT_EQ(numbers->liveCount(), 0u);
}

TEST_F(FeelInBattle, ASkillShakesTheCameraAndTheShakeDiesAway) {
  const eng::Vec2 camAt = camera->transform().position();
  player->OnclickSkill1();
  // The jolt comes some frames after the click, so the whole two seconds are watched for its peak.
  EXPECT_GT(MaxShake(2.0f), 0.03f) << "the skill's strike jolts the view";
  engine.RunFor(0.3f);
  // Exactly zero, not merely small: a finished shake must leave no offset behind.
  EXPECT_EQ(camera->shake.x, 0.0f);
  EXPECT_EQ(camera->shake.y, 0.0f);
  EXPECT_LE(std::abs(camera->transform().position().y - camAt.y), 0.5f) << "the transform stays the follower's";
}

TEST_F(FeelInBattle, CameraShakeOffMeansNoShakeEvenMidJolt) {
  player->OnclickSkill1();
  const auto shaking = [this] { return camera->shake.x != 0 || camera->shake.y != 0; };
  // Stops on the first shaken frame, so the setting is switched off while the jolt is still
  // running.
  for (int i = 0; i < 120 && !shaking(); ++i) engine.Step(1 / 60.0f);
  ASSERT_TRUE(shaking()) << "the skill jolts the view";
  eng::Settings::Get(engine).edit().cameraShake = false;
  engine.Step(1 / 60.0f);
  EXPECT_EQ(camera->shake.x, 0.0f) << "switched off mid-jolt, the view settles at once";
  player->OnclickSkill1();
  EXPECT_EQ(MaxShake(2.0f), 0.0f);
}

TEST(ScreenShakeTest, DecaysToZeroWithinItsDurationAndNeverPassesItsAmplitude) {
  eng::ScreenShake s;
  s.Kick(0.15f, 0.2f);
  float most = 0;
  // Twelve frames of 1/60 s span the kick's whole 0.2 s, so the peak is taken over its full
  // course.
  for (int i = 0; i < 12; ++i) {
    const eng::Vec2 o = s.Advance(1 / 60.0f);
    most = std::max({most, std::abs(o.x), std::abs(o.y)});
  }
  EXPECT_GT(most, 0.05f);
  EXPECT_LE(most, 0.15f);
  s.Kick(0.05f, 0.2f);  // a weaker blow mid-shake keeps the stronger one
  s.Advance(0.01f);
  // With the 0.01 s before it this makes 0.21 s, past the 0.2 s duration, so the shake must be
  // over and the next offset exactly zero.
  s.Advance(0.2f);
  EXPECT_FALSE(s.active());
  EXPECT_EQ(s.Advance(1 / 60.0f).x, 0.0f);
}

}  // namespace
