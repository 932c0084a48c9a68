// The first battle's lesson in the real scene, pressed with the keys: its last step opens the
// skills again, but never cuts a cooldown that is still running.
#include <gtest/gtest.h>

#include <string>

#include "content/real_battle_fixture.h"
#include "content/scenes/locked_look.h"
#include "engine/ui/button_input.h"
#include "engine/ui/clickable.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text_label.h"

namespace {

using GM = game::GameManager;
constexpr float kFrame = 1 / 60.0f;

class BattleLesson : public content_test::RealBattleTest {
 protected:
  void SetUp() override {
    RealBattleTest::SetUp();
    eng::KeyValueStore::SetDefault(&store);
    content::RegisterContent(engine);
    GM::Tutorial = 0;
    GM::stage = 1;
    GM::indexVukhi = 4;  // the lesson's lent sword
    GM::levelUpgrade[4] = 5;
    ASSERT_TRUE(engine.LoadSceneNow(content::kGamePlaySceneName));
    engine.Step(kFrame);
    player = engine.FindWithTag("Player")->GetComponent<game::PlayerController>();
    ASSERT_NE(player, nullptr);
    player->hesotangthu = 0;  // the waves the last step sends may not end the test
  }
  void Tap(const char* key) {
    eng::ButtonInput::Get(engine).KeyDown(key);
    eng::ButtonInput::Get(engine).KeyUp(key);
  }
  void Run(float seconds) { engine.RunFor(seconds); }
  eng::GameObject& Hud(const char* path) { return *engine.Find("HUD")->FindChild(path); }
  bool Locked(const char* button) { return !Hud(button).GetComponent<eng::Clickable>()->colliderEnabled; }
  float Alpha(const char* button) { return Hud(button).GetComponent<eng::SpriteRenderer>()->tint.a; }
  int Countdown(const char* path) { return std::stoi(Hud(path).GetComponent<eng::TextLabel>()->text); }
};

TEST_F(BattleLesson, TheLastStepLeavesRunningCooldownsLockedAndDim) {
  ASSERT_EQ(GM::number_tutorial, 2);
  Tap("J");
  Run(1.0f);
  ASSERT_EQ(GM::number_tutorial, 3);
  Tap("K");
  Run(2.0f);
  ASSERT_EQ(GM::number_tutorial, 4);
  Tap("L");
  Run(2.5f);
  ASSERT_EQ(GM::number_tutorial, 5);
  Tap("Space");
  Run(0.1f);
  ASSERT_EQ(GM::number_tutorial, 6);

  for (const char* skill : {"Skill1", "Skill2"}) {
    EXPECT_TRUE(Locked(skill)) << skill << " re-armed mid-countdown";
    EXPECT_LT(Alpha(skill), 0.5f) << skill << " looks ready mid-countdown";
  }
  const int before = Countdown("Skill2/CountdownSkill2");
  Tap("L");  // refused: skill 2 does not fire a second time
  Run(0.2f);
  EXPECT_FALSE(player->skill2);
  Run(2.8f);
  EXPECT_NEAR(Countdown("Skill2/CountdownSkill2"), before - 3, 1) << "one a second";

  // The countdowns end and open their buttons themselves.
  Run(35.0f);
  EXPECT_FALSE(Locked("Skill1"));
  EXPECT_FALSE(Locked("Skill2"));
  EXPECT_GT(Alpha("Skill2"), 0.9f);
}

}  // namespace
