// The fighter's core: start-up formulas, the combo's hand-over, skills, slides and their
// cooldown labels, damage taken, death into Lose, the fairy's healing and the level-up.
#include "game/player/player_controller.h"

#include <gtest/gtest.h>

#include "fighter_fixture.h"
#include "game/player/player_tables.h"

namespace {

using fighter_test::Fighter;
using GM = game::GameManager;

TEST_F(Fighter, StartUpWithTheFistsAtLevelOneWithoutTheFairy) {
  // The plain figures need the fairy off: with her the same fighter starts with 575 health, 15
  // percent more.
  GM::Tinker = 0;
  auto& p = Spawn(0);
  EXPECT_FLOAT_EQ(p.HealthMaxPlayer, 500);
  EXPECT_FLOAT_EQ(p.healthLocal, 500);
  EXPECT_EQ(p.damagePlayer, 50);
  EXPECT_FLOAT_EQ(p.distanceFollowStick, 1.3f);
  EXPECT_FALSE(p.Tinker->activeSelf());
  EXPECT_EQ(Clip(), "idle");
}

TEST_F(Fighter, StartUpTakesTheUpgradeBonusFromWeaponZerosLevel) {
  GM::Tinker = 1;
  GM::levelUpgrade[4] = 2;
  // Differs from weapon 4's own level, so the expected damage tells which of the two the bonus
  // came from.
  GM::levelUpgrade[0] = 3;
  GM::levelPlayer = 10;
  auto& p = Spawn(4);
  // The fairy adds 15 percent: 30000 x 0.15 = 4500, which makes 34500. Her healing is 1.5 percent
  // of that total, 517.5 a second.
  EXPECT_FLOAT_EQ(p.HealthMaxPlayer, 34500);
  EXPECT_FLOAT_EQ(p.HealthPlayerNotTinker, 30000);
  EXPECT_FLOAT_EQ(p.HealthTinkerIncrease, 4500);
  EXPECT_FLOAT_EQ(p.HealthTinkerBellperSecond, 34500 * 1.5f / 100);
  EXPECT_EQ(p.totaldamageWeapon, 6750);
  EXPECT_EQ(p.damagePlayer, 9787);
  EXPECT_TRUE(p.Tinker->activeSelf());
}

TEST(FighterTables, CoinValueByStage) {
  // The pairs sit on both sides of each change in value, such as 20 and 21, or 40 and 41, so a
  // boundary that moved by one stage fails.
  const std::pair<int, int> cases[] = {{1, 20}, {20, 20}, {21, 30}, {30, 30}, {31, 50},
                                       {40, 50}, {41, 60}, {50, 60}, {51, 70}, {61, 70}};
  for (auto [stage, value] : cases) EXPECT_EQ(game::player_tables::CoinValueForStage(stage), value) << stage;
  // The level table keeps its dip at 86.
  EXPECT_LT(game::player_tables::kDamageNormal[85], game::player_tables::kDamageNormal[84]);
}

TEST_F(Fighter, CoinValueIsSetAtStartFromTheStage) {
  GM::stage = 61;
  EXPECT_EQ(Spawn(0).increaseCoin, 70);
}

TEST_F(Fighter, ComboAdvancesOnlyAfterTheHandOver) {
  auto& p = Spawn(0);
  p.OnclickAttack();
  Frames(1);
  EXPECT_EQ(Clip(), "attack1");
  Run(0.1f);
  p.OnclickAttack();  // before "chuyen" at 0.35 s: consumed, no advance
  Frames(1);
  EXPECT_EQ(Clip(), "attack1");
  EXPECT_EQ(p.a, 0);
  // About 0.43 s into the clip: past "chuyen" at 0.35 s, but before the end at 0.5 s. The step has
  // advanced while attack1 still plays.
  Run(0.3f);  // past "chuyen"
  EXPECT_EQ(p.a, 1);
  EXPECT_EQ(Clip(), "attack1") << "the early tap does not chain";
  // This tap falls between the hand-over and the end of the clip, the window in which a tap
  // chains.
  p.OnclickAttack();
  Frames(1);
  EXPECT_EQ(Clip(), "attack2");
  Run(0.7f);  // attack2 ends without a further tap
  EXPECT_EQ(Clip(), "idle");
  EXPECT_FALSE(p.attack);
  EXPECT_EQ(p.a, 0);
  EXPECT_TRUE(p.isComplete);
}

TEST_F(Fighter, ATapAfterTheFifthHandOverPlaysTheFirstStepOnce) {
  auto& p = Spawn(0);
  const char* steps[] = {"attack1", "attack2", "attack3", "attack4", "attack5"};
  for (const char* step : steps) {
    p.OnclickAttack();
    Frames(1);
    ASSERT_EQ(Clip(), step);
    // With the frame above this is about 0.42 s, so the next tap lands after the hand-over at 0.35
    // s and before the clip ends at 0.5 s.
    Run(0.4f);  // past this step's "chuyen"
  }
  // The fifth hand-over leaves the step at 5, one past the last clip; the next tap plays attack1
  // in its place.
  EXPECT_EQ(p.a, 5);
  p.OnclickAttack();
  Frames(1);
  EXPECT_EQ(Clip(), "attack1");
  // Read again two frames later, when the same clip must have moved on from here.
  const float started = p.skeletonAnimationHead->animationTime();
  p.OnclickAttack();  // nothing restarts it
  Frames(2);
  EXPECT_EQ(Clip(), "attack1");
  EXPECT_GT(p.skeletonAnimationHead->animationTime(), started);
  Run(0.6f);
  EXPECT_EQ(Clip(), "idle");
}

TEST_F(Fighter, TapsDuringASkillDoNotStartACombo) {
  auto& p = Spawn(0);
  p.OnclickSkill1();
  Frames(1);
  EXPECT_EQ(Clip(), "skill1");
  // The tap may be noted, but it must not replace the running skill's clip.
  p.OnclickAttack();
  Frames(5);
  EXPECT_EQ(Clip(), "skill1");
  Run(1.1f);
  EXPECT_EQ(Clip(), "idle");
  EXPECT_FALSE(p.attack) << "the skill's completion clears the tap";
  EXPECT_FALSE(p.skill1);
}

TEST_F(Fighter, SkillsAreRefusedWhileAnotherActionRuns) {
  auto& p = Spawn(0);
  p.OnclickAttack();
  // No frame has passed since the tap, so the attack alone is enough to refuse the skills at once.
  p.OnclickSkill1();
  p.OnclickSkill2();
  EXPECT_FALSE(p.skill1);
  EXPECT_FALSE(p.skill2);
  // Outlasts the 0.5 s attack clip, so the slide starts from rest.
  Run(0.6f);
  p.OnclickSlide();
  EXPECT_TRUE(p.isSlide);
  p.OnclickSkill1();
  p.OnclickSkill2();
  EXPECT_FALSE(p.skill1 || p.skill2);
  Frames(1);
  EXPECT_EQ(Clip(), "slide");
  // Positive because the fighter faces right, and faster than the walk's 3.2.
  EXPECT_FLOAT_EQ(game::ports::Velocity(*player).x, 7.5f);
}

struct CooldownCase {
  const char* name;
  // A pointer to the button's method, so that one loop can drive all three buttons.
  void (game::PlayerController::*press)();
  int label;
  float seconds;
  // One less than seconds: the press takes the first count off before the label is shown, so a 20
  // s cooldown opens with 19.
  int firstShown;
};

TEST_F(Fighter, CooldownsLockTheirButtonAndCountDownOnTheLabel) {
  const CooldownCase cases[] = {
      {"skill1", &game::PlayerController::OnclickSkill1, 0, 20, 19},
      {"skill2", &game::PlayerController::OnclickSkill2, 1, 40, 39},
      {"slide", &game::PlayerController::OnclickSlide, 2, 5, 4},
  };
  auto& p = Spawn(0);
  for (const CooldownCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject& box = c.label == 0 ? *p.Boxskill1 : c.label == 1 ? *p.Boxskill2 : *p.BoxSlide;
    eng::GameObject& label = *p.texhMeshNumberCountdown[static_cast<std::size_t>(c.label)];
    (p.*c.press)();
    EXPECT_TRUE(label.activeSelf());
    EXPECT_EQ(game::ports::Text(label), std::to_string(c.firstShown));
    EXPECT_FALSE(game::ports::ColliderEnabled(box));
    EXPECT_FLOAT_EQ(game::ports::SpriteAlpha(box), 0.3f);
    // For skill1 this is 19.05 s: the label has reached 0 but the lock still holds. The next
    // second releases it, at the full 20 s.
    Run(c.seconds - 1 + 0.05f);
    EXPECT_EQ(game::ports::Text(label), "0");
    EXPECT_FALSE(game::ports::ColliderEnabled(box));
    Run(1.0f);
    EXPECT_FALSE(label.activeSelf());
    EXPECT_TRUE(game::ports::ColliderEnabled(box));
    EXPECT_FLOAT_EQ(game::ports::SpriteAlpha(box), 1.0f);
    Run(1.5f);
  }
  // The counters are back at their full values, ready for the next press to count down from.
  EXPECT_EQ(p.countskill1countdown, 20);
  EXPECT_EQ(p.countskill2countdown, 40);
  EXPECT_EQ(p.countslidecountdown, 5);
}

TEST_F(Fighter, TheSlidesGhostTrailEndsAfterHalfASecond) {
  auto& p = Spawn(0);
  p.OnclickSlide();
  Frames(1);
  EXPECT_TRUE(p.skeletonAnimationHead->ghosting());
  // The slide began one frame earlier, so this is just past the half second of the trail.
  Run(0.55f);
  EXPECT_FALSE(p.isGhost);
  EXPECT_FALSE(p.skeletonAnimationHead->ghosting());
}

TEST_F(Fighter, NoDamageDuringSkillsAndSlides) {
  GM::Tinker = 0;
  auto& p = Spawn(0);
  p.OnclickSkill1();
  p.Hit_Enemy(100);
  EXPECT_FLOAT_EQ(p.HealthMaxPlayer, 500);
  // Longer than the 1 s skill clip. The slide then has its own protection to prove, not what is
  // left of the skill's.
  Run(1.2f);
  p.OnclickSlide();
  p.Hit_Enemy(100);
  EXPECT_FLOAT_EQ(p.HealthMaxPlayer, 500);
  Run(0.6f);
  p.Hit_Enemy(100);
  EXPECT_FLOAT_EQ(p.HealthMaxPlayer, 400);
}

TEST_F(Fighter, DamageTakenTruncatesUnderTheDefenceBuff) {
  GM::Tinker = 0;
  GM::levelPlayer = 90;  // plenty of health
  auto& p = Spawn(0);
  // The loss is damage x factor / 10 with the fraction dropped: 100 x 6 / 10 is 60, and 7 x 6 / 10
  // is 4.2, which becomes 4.
  const struct {
    int factor, damage;
    float loss;
  } cases[] = {{10, 100, 100}, {6, 100, 60}, {6, 7, 4}, {10, 7, 7}};
  for (const auto& c : cases) {
    // Written directly, without a pickup, so no timer puts the factor back during the test.
    p.hesotangthu = c.factor;
    const float before = p.HealthMaxPlayer;
    const float barBefore = p.bloodClipX;
    p.Hit_Enemy(c.damage);
    EXPECT_FLOAT_EQ(before - p.HealthMaxPlayer, c.loss) << c.damage << " x " << c.factor;
    // The bar moves by the share of the maximum that was lost, and further below zero with each
    // hit.
    EXPECT_FLOAT_EQ(barBefore - p.bloodClipX, c.loss / p.healthLocal);
  }
  EXPECT_FLOAT_EQ(game::ports::ClipX(*p.bloodPlayer), p.bloodClipX);
}

TEST_F(Fighter, DeathCallsLoseOnceAndStopsTheFighter) {
  // Death takes one off, leaving 2, and the advert needs at least 3 when the die clip ends.
  GM::numberRate = 3;
  int adverts = 0;
  // The hook is global and the lambda refers to a local, so it has to be cleared before the test
  // returns.
  game::ports::onShowAdFull = [&] { ++adverts; };
  auto& p = Spawn(0);
  // Two hits kill with or without the fairy, at 575 or 500 health. The third strikes a dead
  // fighter and must not call Lose again.
  p.Hit_Enemy(300);
  p.Hit_Enemy(300);
  p.Hit_Enemy(300);
  EXPECT_TRUE(p.PlayerisDeath);
  EXPECT_EQ(battle->loses, 1);
  EXPECT_EQ(GM::numberRate, 2);
  // The fairy's repeating heal is cancelled, or it would give health back to a dead fighter.
  EXPECT_FALSE(p.IsInvoking("TinkerBuff"));
  Frames(1);
  EXPECT_EQ(Clip(), "die");
  p.Playergoright();
  Frames(3);
  EXPECT_EQ(Clip(), "die") << "the dead fighter does not walk";
  Run(1.1f);
  EXPECT_EQ(adverts, 0) << "numberRate fell to 2 before the die clip ended";
  game::ports::onShowAdFull = nullptr;
}

TEST_F(Fighter, TheInterstitialFollowsTheDeathWhenRateIsAtLeastThree) {
  // Death lowers this to 3, which is still enough for the advert.
  GM::numberRate = 4;
  int adverts = 0;
  game::ports::onShowAdFull = [&] { ++adverts; };
  auto& p = Spawn(0);
  p.Hit_Enemy(1000);
  Run(1.1f);
  EXPECT_EQ(adverts, 1);
  game::ports::onShowAdFull = nullptr;
}

TEST_F(Fighter, TheFairyHealsEverySecondAndFillsTheBarAtTheMaximum) {
  GM::Tinker = 1;
  auto& p = Spawn(0);  // 575 health, 8.625 a second
  p.Hit_Enemy(100);
  // 475 after the hit. One tick of 8.625 makes it 483.625 and the bar -91.375 / 575, about -0.159.
  const float hurt = p.HealthMaxPlayer;
  Run(1.0f);
  EXPECT_FLOAT_EQ(p.HealthMaxPlayer, hurt + p.HealthTinkerBellperSecond);
  EXPECT_NEAR(p.bloodClipX, -(100 - p.HealthTinkerBellperSecond) / p.healthLocal, 1e-6f);
  // 91.375 is still missing, which takes 11 ticks of 8.625. The last one would overshoot, so it
  // also checks the stop at the maximum.
  Run(12.0f);
  EXPECT_FLOAT_EQ(p.HealthMaxPlayer, p.healthLocal);
  EXPECT_FLOAT_EQ(p.bloodClipX, 0);
  // A full bar does not end the timer, so later damage is healed as well.
  EXPECT_TRUE(p.IsInvoking("TinkerBuff"));
}

TEST_F(Fighter, LevelUpRaisesTheMaximumByFifteenPercentWithoutTheFairy) {
  GM::Tinker = 0;
  auto& p = Spawn(1);
  p.Hit_Enemy(1000);
  // The level is raised by hand and the call below works out the new maximum. It also fills health
  // up, so the 1000 lost above no longer shows.
  GM::levelPlayer = 2;
  p.countDownBlood();
  EXPECT_FLOAT_EQ(p.healthLocal, (3000 + 1000) * 1.15f);
  EXPECT_FLOAT_EQ(p.HealthMaxPlayer, p.healthLocal);
  EXPECT_FLOAT_EQ(p.bloodClipX, 0);
  EXPECT_EQ(Count("EffOfLevelUp"), 1);
  // The effect's time is up within this wait, and Count ignores the copy once it is hidden.
  Run(1.1f);
  EXPECT_EQ(Count("EffOfLevelUp"), 0);
}

TEST_F(Fighter, WalkingStopsGainingVelocityAtTheBounds) {
  // Just short of the bound at 18.5. The walk covers about 0.05 a frame, so it gets there within
  // the 0.2 s below.
  auto& p = Spawn(0, {18.4f, -1.5f});
  p.Playergoright();
  Frames(1);
  EXPECT_EQ(Clip(), "walk");
  EXPECT_FLOAT_EQ(game::ports::Velocity(*player).x, 3.2f);
  Run(0.2f);
  EXPECT_GE(player->transform().position().x, 18.5f);
  // Past the bound the old velocity is not taken away, so it is cleared by hand. The walk input
  // still holds, and would bring back 3.2 if the bound did not stop it.
  game::ports::SetVelocity(*player, {});
  Frames(2);
  EXPECT_FLOAT_EQ(game::ports::Velocity(*player).x, 0) << "no new walking velocity past 18.5";
  // The bound blocks only the way out: walking back from beyond it works at once.
  p.Playergoleft();
  Frames(1);
  EXPECT_FLOAT_EQ(game::ports::Velocity(*player).x, -3.2f);
  EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
  EXPECT_FALSE(p.isright);
  p.PlayerIdle();
  Frames(1);
  EXPECT_EQ(Clip(), "idle");
  EXPECT_FLOAT_EQ(game::ports::Velocity(*player).x, 0);
}

TEST_F(Fighter, AKnockBackHoldsBackWalkingAndSkillsButNotTheirCooldowns) {
  auto& p = Spawn(0);
  // Set by hand in place of a real knock-back, so the test decides in which frame it ends.
  p.isBanra = true;
  p.OnclickSkill1();
  p.Playergoright();
  Frames(3);
  EXPECT_EQ(Clip(), "idle");
  // The cooldown starts at the press, although the skill itself is still waiting.
  EXPECT_FALSE(game::ports::ColliderEnabled(*p.Boxskill1));
  p.isBanra = false;
  Frames(1);
  EXPECT_EQ(Clip(), "skill1");
}

// A skill asked for during a knock-back waits for its end; an attack tap meanwhile must not take
// that start away, or the fighter stays frozen (and unhurt) for good, with nothing to free it.
TEST_F(Fighter, AnAttackTapDuringAKnockBackDoesNotStrandAWaitingSkill) {
  auto& p = Spawn(0);
  p.isBanra = true;
  p.OnclickSkill1();
  p.OnclickAttack();
  // Several frames pass with both requests pending, so the update has its chance to drop the skill
  // in favour of the tap.
  Frames(3);
  p.isBanra = false;
  Frames(1);
  EXPECT_EQ(Clip(), "skill1");
  Run(1.1f);
  EXPECT_EQ(Clip(), "idle");
  // Both flags must be clear: one left set would keep blocking the inputs that follow.
  EXPECT_FALSE(p.skill1 || p.attack);
  p.Playergoright();
  Frames(2);
  EXPECT_EQ(Clip(), "walk") << "the fighter answers again";
}

}  // namespace
