// The fighter pressed as a player presses it, in the real battle: every ordered pair of the
// battle's inputs, at once, a frame apart and during a boss's knock-back, must leave a fighter
// that walks and strikes again; and a walk goes on while any walk input is still held.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "content/real_battle_fixture.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/ui/button_input.h"
#include "engine/ui/pointer_input.h"
#include "support/battle_window.h"
#include "support/press_at.h"

namespace {

using GM = game::GameManager;
constexpr float kFrame = 1 / 60.0f;

// The battle's inputs by their default keys: walk left and right, attack, the skills, the slide
// and both potions.
constexpr std::string_view kInputs[] = {"A", "D", "J", "K", "L", "Space", "Q", "E"};
enum class Timing { SameFrame, OneFrameApart, DuringKnockBack };

class FighterInput : public content_test::RealBattleTest {
 protected:
  void SetUp() override {
    RealBattleTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenBattle(3, 5, true));
  }
  /// A fresh battle of the same stage.
  void Reload() {
    GM::ResetToInitialValues();
    GM::Tutorial = 5;
    GM::stage = 3;
    ASSERT_TRUE(engine.LoadSceneNow(content::kGamePlaySceneName));
    engine.Step(kFrame);
    test_support::SilenceWaves(engine);
    player = engine.FindWithTag("Player")->GetComponent<game::PlayerController>();
    ASSERT_NE(player, nullptr);
  }
  eng::ButtonInput& keys() { return eng::ButtonInput::Get(engine); }
  void Tap(std::string_view key) {
    keys().KeyDown(key);
    keys().KeyUp(key);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  float X() const { return player->transform().position().x; }
  std::string Clip() const {
    return player->skeletonAnimationHead ? std::string(player->skeletonAnimationHead->animationName()) : "";
  }

  /// Within `seconds`: D held moves the fighter right, then J starts an attack clip.
  ::testing::AssertionResult WalksAndStrikesWithin(float seconds) {
    int budget = static_cast<int>(seconds / kFrame);
    const float from = X();
    keys().KeyDown("D");
    while (budget-- > 0 && X() < from + 0.3f) Frames(1);
    keys().KeyUp("D");
    if (X() < from + 0.3f)
      return ::testing::AssertionFailure() << "does not walk (clip " << Clip() << ", attack " << player->attack
                                           << ", isSlide " << player->isSlide << ", isComplete " << player->isComplete
                                           << ")";
    while (budget > 0 && Clip().rfind("attack", 0) != 0) {
      Tap("J");
      Frames(6);
      budget -= 6;
    }
    if (Clip().rfind("attack", 0) != 0) return ::testing::AssertionFailure() << "does not strike (clip " << Clip() << ")";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(FighterInput, EveryOrderedPairOfInputsLeavesAFighterThatWalksAndStrikes) {
  for (Timing timing : {Timing::SameFrame, Timing::OneFrameApart, Timing::DuringKnockBack})
    for (std::string_view first : kInputs)
      for (std::string_view second : kInputs) {
        if (first == second && timing != Timing::OneFrameApart) continue;
        ASSERT_NO_FATAL_FAILURE(Reload());
        player->Hit_Enemy(static_cast<int>(player->healthLocal / 3));  // so the potions have something to heal
        Frames(2);
        const std::string name = std::string(first) + " then " + std::string(second) + " timing " +
                                 std::to_string(static_cast<int>(timing));
        if (timing == Timing::DuringKnockBack) player->isBanra = true;  // as a boss's "attack 2" sets it
        Tap(first);
        if (timing == Timing::OneFrameApart) Frames(1);
        Tap(second);
        if (timing == Timing::DuringKnockBack) {
          Frames(60);  // the knock-back lasts one second
          player->isBanra = false;
        }
        // The slowest pair (a skill, the other one waiting behind it) is over in 1.5 s.
        Frames(90);
        EXPECT_TRUE(WalksAndStrikesWithin(2.0f)) << name;
        const float healthBefore = player->HealthMaxPlayer;
        player->Hit_Enemy(10);
        EXPECT_LT(player->HealthMaxPlayer, healthBefore) << name << ": the fighter still takes damage";
      }
}

// Hold one walk, press the other, let go of the first: the fighter walks on toward the one still
// held, whether keys, the pad or two fingers hold them.
TEST_F(FighterInput, LettingGoOfOneWalkInputWalksOnTowardTheOneStillHeld) {
  auto finger = [this](int side, bool down) {
    auto& input = eng::PointerInput::Get(engine);
    eng::GameObject* button = engine.Find("HUD")->FindChild(side == 0 ? "Left" : "Right");
    if (down)
      input.Press(1 + side, test_support::PixelOf(engine, *button));
    else
      input.Release(1 + side);
  };
  auto key = [this](int side, bool down) {
    const char* name = side == 0 ? "A" : "D";
    down ? keys().KeyDown(name) : keys().KeyUp(name);
  };
  auto pad = [this](int side, bool down) {
    const char* name = side == 0 ? "dpleft" : "dpright";
    down ? keys().PadButtonDown(name) : keys().PadButtonUp(name);
  };
  struct Source {
    const char* name;
    std::function<void(int, bool)> set;
  };
  const Source sources[] = {{"keys", key}, {"pad", pad}, {"fingers", finger}};
  for (const Source& source : sources)
    for (int first = 0; first < 2; ++first) {
      ASSERT_NO_FATAL_FAILURE(Reload());
      const int second = 1 - first;
      auto down = [&](int side) { source.set(side, true); };
      auto up = [&](int side) { source.set(side, false); };
      down(first);
      Frames(10);
      down(second);
      Frames(10);
      up(first);
      const float from = X();
      Frames(30);
      const float moved = X() - from;
      EXPECT_GT(second == 1 ? moved : -moved, 0.5f) << source.name << ", still holding " << (second ? "right" : "left");
      up(second);
      Frames(5);
      const float rest = X();
      Frames(20);
      EXPECT_NEAR(X(), rest, 0.05f) << source.name << ": stands once nothing is held";
    }
}

}  // namespace
