// The battle controller: set-up by stage and tutorial, rewards and first-clear slots, the win
// sequence's timing, the rate prompt and the interstitial, and where the loss panel comes. What
// the panels' buttons and the speed switch do when pressed is tested in the battle scene's own
// test, where they are laid out.
#include <gtest/gtest.h>

#include <set>

#include "battle_fixture.h"
#include "support/press_at.h"
#include "engine/services/services.h"

namespace battle_test {
namespace {

// A missing object reads as off, so a false result alone does not prove that the button exists. An
// object that is found must carry a Clickable.
bool ColliderOn(eng::Engine& engine, std::string_view name) {
  eng::GameObject* o = engine.Find(name);
  return o && o->GetComponent<eng::Clickable>()->colliderEnabled;
}

// Gives an empty string for a parent without children, which lets the weather test count a clear
// sky as one more outcome.
std::string ChildName(const eng::GameObject* parent) {
  return parent->children().empty() ? std::string() : parent->children().front()->name();
}

using BattleControllerTest = BattleTest;

// --- Set-up -----------------------------------------------------------------------------------

TEST_F(BattleControllerTest, ResetsTheBattleStateAndSetsUpStageWeaponAndDog) {
  // Leftovers of an earlier battle are planted before the load, so the expectations below cannot
  // hold merely because SetUp left fresh values.
  GM::numberKill = 12;
  GM::TotalgoldStage = 300;
  GM::hesotangdame = 2;
  GM::isBossDeath = true;
  GM::isWin = true;
  GM::AllBoom.emplace_back(&engine.CreateObject("stale bomb"));
  GM::indexVukhi = 6;
  GM::Dog = 1;
  GM::numberRate = 4;
  // A stopped clock, as a pause could leave it; the start has to bring it back to 1.
  engine.time().setTimeScale(0);
  StartBattle(25);

  EXPECT_EQ(GM::numberKill, 0);
  EXPECT_EQ(GM::TotalgoldStage, 0);
  EXPECT_EQ(GM::hesotangdame, 1);
  EXPECT_FALSE(GM::isBossDeath);
  EXPECT_FALSE(GM::isWin);
  EXPECT_TRUE(GM::AllBoom.empty());
  EXPECT_EQ(engine.time().timeScale(), 1);
  // The start of a battle adds one: 4 becomes 5.
  EXPECT_EQ(GM::numberRate, 5);
  EXPECT_EQ(recorded().interstitialRequests, 1);

  game::GamePlayController& c = *battle.controller;
  // Build gives both skills a "_none" sprite, so these names show that the controller chose them
  // from the weapon index 6 set above.
  EXPECT_EQ(c.skill1->sprite, "BT_skill1_cung");
  EXPECT_EQ(c.skill2->sprite, "BT_skill2_cung");
  EXPECT_TRUE(battle.dog->activeSelf());
  EXPECT_EQ(c.localStage, 25);
  EXPECT_EQ(c.idBG, 2);
  EXPECT_EQ(ChildName(battle.pointBg), "BG/2");
  EXPECT_EQ(c.localBonus, 3000);
  EXPECT_EQ(c.Bonus, 3000);
  EXPECT_EQ(c.texhMeshStage->text, "25");
  EXPECT_EQ(c.AudioC.get(), engine.FindWithTag("Audio"));
  EXPECT_TRUE(c.AudioC->GetComponent<eng::AudioSource>()->isPlaying());

  // The HUD counters follow the state.
  GM::TotalCoin = 12345;
  // Changed after the battle has begun, so the labels can match only if the controller refreshes
  // them in later frames and not just at the start.
  GM::numberBigHealth = 7;
  engine.Step(kFrame);
  EXPECT_EQ(c.texhMeshTotalcoin->text, "12345");
  EXPECT_EQ(c.texhMeshnumberBigHeath->text, "7");
  EXPECT_EQ(c.texhMeshlevelPlayer->text, "1");
  EXPECT_EQ(c.texhMeshnumberHealth->text, "3");
}

// Build leaves the dog inactive, so this checks that the controller does not switch it on unasked.
TEST_F(BattleControllerTest, TheDogStaysHiddenWithoutOne) {
  StartBattle(1);
  EXPECT_FALSE(battle.dog->activeSelf());
}

TEST_F(BattleControllerTest, EndlessShowsEndlessPaysNothingAndDrawsEveryBackground) {
  std::set<std::string> backgrounds, weathers;
  // The seeds are fixed, so the test gives the same answer on each run; sixty battles are enough
  // for each background and weather to turn up.
  for (int seed = 0; seed < 60; ++seed) {
    // Has to come before the load, since the draws are made while the battle starts.
    eng::Random::Seed(static_cast<std::uint64_t>(seed));
    StartBattle(61);
    game::GamePlayController& c = *battle.controller;
    EXPECT_EQ(c.texhMeshStage->text, "Endless");
    EXPECT_EQ(c.localBonus, 0);
    EXPECT_EQ(c.Bonus, 0);
    ASSERT_GE(c.idBG, 0);
    ASSERT_LE(c.idBG, 5);
    EXPECT_EQ(ChildName(battle.pointBg), "BG/" + std::to_string(c.idBG));
    backgrounds.insert(ChildName(battle.pointBg));
    ASSERT_LE(battle.pointWeather->children().size(), 1u);
    weathers.insert(ChildName(battle.pointWeather));
  }
  EXPECT_EQ(backgrounds.size(), 6u);
  // Three weathers and the clear sky.
  EXPECT_EQ(weathers, (std::set<std::string>{"", "Weather/0", "Weather/1", "Weather/2"}));
}

TEST_F(BattleControllerTest, FirstBattleLocksTheTutorialButtons) {
  // Replaces the 5 from SetUp, and must do so before the battle starts, when the locks are set.
  GM::Tutorial = 0;
  StartBattle(1);
  for (std::string_view locked : {"Skill1", "Skill2", "HelpHealth", "Pause", "Slide"})
    EXPECT_FALSE(ColliderOn(engine, locked)) << locked;
  // Shows that the lock picks its buttons: a controller that switched off everything would still
  // pass the loop above.
  for (std::string_view open : {"Attack", "HelpBigHealth", "replay"}) EXPECT_TRUE(ColliderOn(engine, open)) << open;
}

TEST_F(BattleControllerTest, LaterBattlesLockNothing) {
  // The phase that the first win leaves behind, so this is the state of a player's second battle.
  GM::Tutorial = 1;
  StartBattle(1);
  for (std::string_view name : game::GamePlayController::kGameobjectname) EXPECT_TRUE(ColliderOn(engine, name)) << name;
}

// --- Rewards and unlocks ----------------------------------------------------------------------

struct RewardCase {
  const char* what;
  int stage;
  bool hard;
  int presetSlot;  // a slot already marked before the win, or -1
  // Coins the win itself adds to TotalCoin, without the gold picked up during the battle.
  int paid;
  // Serves for both the current stage and the unlock key of the mode played.
  int stageAfter;
  // Index into the mode's marks, where -1 means the first-clear reward is still open and 0 that it
  // is taken. It equals the stage except for stage 60: the 60 entries end at index 59, so stages
  // 59 and 60 share the last one.
  int slotMarked;
};

TEST_F(BattleControllerTest, WinPaysTheRewardByTheFirstClearSlotAndUnlocksTheNextStage) {
  // A marked slot cuts the pay to a fifth: stage 1 falls from 500 to 100, and stage 60 from 30000
  // to 6000, even when it was stage 59 that marked the shared slot. Stage 60 is also the last one
  // a win leads to, so it stays at 60.
  const RewardCase cases[] = {
      {"stage 1, first win", 1, false, -1, 500, 2, 1},
      {"stage 1, repeat win", 1, false, 1, 100, 2, 1},
      {"stage 59, first win", 59, false, -1, 20000, 60, 59},
      {"stage 60 after 59 (shared slot 59)", 60, false, 59, 6000, 60, 59},
      {"stage 60, first ever", 60, false, -1, 30000, 60, 59},
      {"hard stage 5, first win", 5, true, -1, 500, 6, 5},
      {"hard stage 10, repeat", 10, true, 10, 600, 11, 10},
  };
  for (const RewardCase& rc : cases) {
    SCOPED_TRACE(rc.what);
    // The marks and unlocks are static and would carry over from one case to the next. The reset
    // also undoes the Tutorial value from SetUp, so that is set again.
    GM::ResetToInitialValues();
    GM::Tutorial = 5;
    GM::isHard = rc.hard;
    std::vector<int>& marks = rc.hard ? GM::BonusStageHard : GM::BonusStage;
    if (rc.presetSlot >= 0) marks[static_cast<std::size_t>(rc.presetSlot)] = 0;
    const std::vector<int> before = marks;
    StartBattle(rc.stage);
    // Set after the start, which zeroes both counters.
    GM::TotalgoldStage = 40;  // picked up during the battle: already in TotalCoin
    GM::numberKill = 9;
    // Read once the battle runs, so the difference below holds nothing but the reward.
    const int coins = GM::TotalCoin;

    WinAndWaitForPanel();
    EXPECT_EQ(GM::TotalCoin - coins, rc.paid);
    EXPECT_EQ(battle.controller->Bonus, rc.paid);
    EXPECT_EQ(GM::stage, rc.stageAfter);
    // Comparing the whole vector proves that no other slot changed. On a repeat win the slot is 0
    // already, so the marks must come out just as they were.
    std::vector<int> expectedMarks = before;
    expectedMarks[static_cast<std::size_t>(rc.slotMarked)] = 0;
    EXPECT_EQ(marks, expectedMarks);
    const auto& labels = battle.controller->texhMeshWinLose;
    EXPECT_EQ(labels[0]->text, "9");
    EXPECT_EQ(labels[1]->text, "40");
    EXPECT_EQ(labels[2]->text, std::to_string(rc.paid));
    // The mode that was not played must keep its first unlock and all 60 open slots.
    if (rc.hard) {
      EXPECT_EQ(GM::key_stageHard, rc.stageAfter);
      EXPECT_EQ(GM::key_stage, 1);
      EXPECT_EQ(GM::BonusStage, std::vector<int>(60, -1));
    } else {
      EXPECT_EQ(GM::key_stage, rc.stageAfter);
      EXPECT_EQ(GM::key_stageHard, 1);
      EXPECT_EQ(GM::BonusStageHard, std::vector<int>(60, -1));
    }
  }
}

TEST_F(BattleControllerTest, AnOldWinDoesNotLowerTheUnlock) {
  // Winning stage 4 would unlock stage 5, but the key keeps the higher value, 30, while the
  // current stage still moves on to 5.
  GM::key_stage = 30;
  StartBattle(4);
  WinAndWaitForPanel();
  EXPECT_EQ(GM::key_stage, 30);
  EXPECT_EQ(GM::stage, 5);
}

TEST_F(BattleControllerTest, TheWinPanelComesFiveRealSecondsLaterWithTheSaveAndNormalTime) {
  StartBattle(3);
  battle.spawner->CheckWinStage();
  EXPECT_EQ(engine.time().timeScale(), 0.5f);
  EXPECT_TRUE(GM::isWin);
  // The stage advances at once; the reward, the save and the panel wait.
  EXPECT_EQ(GM::stage, 4);
  EXPECT_EQ(GM::key_stage, 4);
  const int coins = GM::TotalCoin;
  // This run and the next end at 4.9 s and 5.1 s, on either side of the five seconds. A wait in
  // game time would take ten real seconds at scale 0.5 and miss the second check.
  Run(4.9f);
  EXPECT_FALSE(battle.systemWin->activeSelf());
  EXPECT_EQ(GM::TotalCoin, coins);
  EXPECT_FALSE(store.HasKey("key_stage"));
  Run(0.2f);
  EXPECT_TRUE(battle.systemWin->activeSelf());
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_EQ(store.GetInt("key_stage"), 4);
  EXPECT_EQ(GM::TotalCoin, coins + 500);
  // Saved again once paid: a crash on the panel keeps the reward and the first-clear mark.
  EXPECT_EQ(store.GetInt("TotalCoin"), coins + 500);
  EXPECT_EQ(store.GetIntArray("BonusStage")->at(3), 0);
}

// Next too: stage 2 would wait for the map's lesson step and never send an enemy.
TEST_F(BattleControllerTest, TheFirstWinEverEndsTheBattleTutorialAndLocksReplayAndNext) {
  GM::Tutorial = 0;
  StartBattle(1);
  WinAndWaitForPanel();
  EXPECT_EQ(GM::Tutorial, 1);
  EXPECT_FALSE(ColliderOn(engine, "replay"));
  EXPECT_FALSE(ColliderOn(engine, "Next"));
  EXPECT_TRUE(battle.hand->activeSelf());
  EXPECT_EQ(store.GetInt("Tutorial"), 1);
}

// Plays stage 1 again with only the phase changed, which shows that the locks and the hand depend
// on the tutorial and not on the stage.
TEST_F(BattleControllerTest, LaterWinsKeepReplayAndTheTutorialPhase) {
  GM::Tutorial = 3;
  StartBattle(1);
  WinAndWaitForPanel();
  EXPECT_EQ(GM::Tutorial, 3);
  EXPECT_TRUE(ColliderOn(engine, "replay"));
  EXPECT_TRUE(ColliderOn(engine, "Next"));
  EXPECT_FALSE(battle.hand->activeSelf());
}

struct RateCase {
  // 0 until the player has gone to rate, then 1.
  int rate;
  int numberRateBefore;  // the battle's start adds one
  int prompts;
  int ads;
};

TEST_F(BattleControllerTest, TheWinPromptsForARatingOrShowsAnInterstitialByNumberRate) {
  // The win decides on the value after the start's increment. Above 2, a multiple of 3 brings the
  // prompt while rate is 0 and other values bring the advert; once rated, 3 brings the advert as
  // well.
  const RateCase cases[] = {
      {0, 2, 1, 0}, {0, 5, 1, 0}, {0, 8, 1, 0},  // numberRate 3, 6, 9
      {0, 3, 0, 1}, {0, 4, 0, 1}, {0, 9, 0, 1},  // 4, 5, 10
      {0, 0, 0, 0}, {0, 1, 0, 0},                // 1, 2: neither
      {1, 2, 0, 1}, {1, 1, 0, 0},                // rated: never the prompt
  };
  for (const RateCase& rc : cases) {
    SCOPED_TRACE("rate " + std::to_string(rc.rate) + ", numberRate " + std::to_string(rc.numberRateBefore + 1));
    GM::rate = rc.rate;
    GM::numberRate = rc.numberRateBefore;
    // The recording services outlive each battle, so their counts would otherwise run on into the
    // next case.
    recorded().ratePrompts = recorded().fullAds = 0;
    StartBattle(2);
    WinAndWaitForPanel();
    EXPECT_EQ(recorded().ratePrompts, rc.prompts);
    EXPECT_EQ(recorded().fullAds, rc.ads);
  }
}

TEST_F(BattleControllerTest, GoingToRateSetsRateAndAClosedBattleListensNoMore) {
  StartBattle(1);
  recorded().rated.Raise();
  EXPECT_EQ(GM::rate, 1);
  // Put back to 0 so that a battle still listening would give itself away at the second raise.
  GM::rate = 0;
  ASSERT_TRUE(engine.LoadSceneNow("SelectMap"));
  recorded().rated.Raise();
  EXPECT_EQ(GM::rate, 0);
  EXPECT_EQ(recorded().rated.subscriberCount(), 0u);
}

// Does without the fixture on purpose of its subject: with no recording double provided, Get
// yields the default services, which pass the request on to the engine. The static state is
// therefore reset by hand at both ends.
TEST(BattleServicesTest, ByDefaultTheWinPromptsThroughTheEnginesRatingPrompt) {
  game::GameManager::ResetToInitialValues();
  eng::Engine engine;
  eng::ServicesConfig config;
  config.networkAvailable = true;
  eng::Services::Install(engine, config);
  eng::GameObject& o = engine.CreateObject("GamePlayController");
  // None of its fields are wired; it is here to listen for the rating, and the step after it lets
  // it start.
  o.AddComponent<game::GamePlayController>();
  engine.Step(kFrame);
  // The local prompt asks in the game and opens nothing by itself; the player's RATE is the
  // going to rate.
  game::BattleServices::Get(engine).PromptRating();
  EXPECT_EQ(game::GameManager::rate, 0);
  auto& prompt = static_cast<eng::LocalRatingPrompt&>(eng::Services::Of(engine).rating());
  ASSERT_NE(prompt.shown(), nullptr);
  eng::GameObject* rate = prompt.shown()->FindChild("RateNow");
  ASSERT_NE(rate, nullptr);
  // The press has to come back as the button itself, which shows that it landed there.
  EXPECT_EQ(test_support::PressAt(engine, *rate), rate);
  EXPECT_EQ(game::GameManager::rate, 1);
  game::GameManager::ResetToInitialValues();
}

// --- Loss ---------------------------------------------------------------------------------------

TEST_F(BattleControllerTest, LossOpensThePanelUnderPointMidWhichShowsTheBattleAndSaves) {
  // Hard mode, so that the last check can show that a loss leaves the hard unlock alone.
  GM::isHard = true;
  StartBattle(7);
  // An unusual speed that a loss must leave untouched, unlike a win, which slows the game to 0.5.
  engine.time().setTimeScale(1.3f);
  GM::numberKill = 14;
  GM::TotalgoldStage = 230;
  GM::TotalCoin = 5230;
  const int coins = GM::TotalCoin;
  battle.controller->Lose();
  // Checked without a step in between: the panel is there as soon as Lose returns.
  ASSERT_EQ(battle.pointMid->children().size(), 1u);
  eng::GameObject& panel = *battle.pointMid->children().front();
  EXPECT_EQ(panel.name(), "systemLose");
  EXPECT_EQ(panel.transform().localPosition(), eng::Vec2(0, 0));
  EXPECT_EQ(engine.time().timeScale(), 1.3f);
  EXPECT_FALSE(store.HasKey("TotalCoin"));
  // The panel's own first frame fills the labels and writes the save, which is why the store was
  // still empty just before.
  engine.Step(kFrame);
  EXPECT_EQ(panel.FindChild("Kill")->GetComponent<eng::TextLabel>()->text, "14");
  EXPECT_EQ(panel.FindChild("Coin")->GetComponent<eng::TextLabel>()->text, "230");
  EXPECT_EQ(store.GetInt("TotalCoin"), coins);
  // A loss pays nothing extra: the 230 picked up are already part of the 5230.
  EXPECT_EQ(GM::TotalCoin, coins);
  EXPECT_EQ(GM::stage, 7);
  EXPECT_EQ(GM::key_stageHard, 1);
}

}  // namespace
}  // namespace battle_test
