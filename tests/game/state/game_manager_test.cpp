// GameManager's state: a reset gives back what the process started with, and every name the game
// reads a field by is the live state's own field.
#include <gtest/gtest.h>

#include <vector>

#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;

// Taken before any test runs: the manager as the process starts it.
const GM::State kFresh = GM::current;

TEST(GameManagerTest, AResetManagerEqualsAFreshOne) {
  EXPECT_EQ(kFresh, GM::State{});

  GM::key_sound = 0;
  GM::levelUpgrade = {5, 5, 5};
  GM::BonusStage.assign(3, 0);
  GM::TotalCoin = 7;
  GM::Tinker = 0;
  GM::stage = 61;
  GM::isHard = true;
  GM::number_tutorial = 9;
  GM::BonusGift = 1;
  GM::AllEnemy.emplace_back();
  GM::AllBoom.emplace_back();
  ASSERT_NE(GM::current, kFresh);

  GM::ResetToInitialValues();
  EXPECT_EQ(GM::current, kFresh);
  EXPECT_TRUE(GM::AllEnemy.empty());
  EXPECT_TRUE(GM::AllBoom.empty());
}

// The game reads and writes its state by these names while a reset and the save work on the live
// state whole: a name made a copy of its field, or bound to its neighbour's, would lose writes.
template <class T>
struct Name {
  const char* what;
  T& field;
  T GM::State::*member;
};
#define WB_NAME(f) {#f, GM::f, &GM::State::f}
const Name<int> kInts[] = {
    WB_NAME(key_sound),       WB_NAME(key_music),       WB_NAME(indexVukhi),      WB_NAME(levelPlayer),
    WB_NAME(ExpEnemyDie),     WB_NAME(key_stage),       WB_NAME(key_stageHard),   WB_NAME(Tutorial),
    WB_NAME(TotalCoin),       WB_NAME(numberHealth),    WB_NAME(numberBigHealth), WB_NAME(Dog),
    WB_NAME(Tinker),          WB_NAME(rate),            WB_NAME(numberRate),      WB_NAME(Key_numberkill),
    WB_NAME(stage),           WB_NAME(map),             WB_NAME(numberKill),      WB_NAME(TotalgoldStage),
    WB_NAME(hesotangdame),    WB_NAME(number_tutorial), WB_NAME(BonusGift),
};
const Name<bool> kBools[] = {WB_NAME(isHard), WB_NAME(isBossDeath), WB_NAME(isWin)};
const Name<std::vector<int>> kLists[] = {WB_NAME(levelUpgrade), WB_NAME(BonusStage), WB_NAME(BonusStageHard)};
#undef WB_NAME

TEST(GameManagerTest, EveryNameIsItsOwnFieldOfTheLiveState) {
  GM::ResetToInitialValues();
  GM::State expected = GM::current;
  int value = 1000;  // a different value through each name, so a swap shows
  for (const Name<int>& n : kInts) {
    n.field = ++value;
    expected.*n.member = value;
  }
  for (const Name<bool>& n : kBools) {
    n.field = !n.field;
    expected.*n.member = !(expected.*n.member);
  }
  for (const Name<std::vector<int>>& n : kLists) {
    n.field = {++value};
    expected.*n.member = {value};
  }
  EXPECT_EQ(GM::current, expected);
  for (const Name<int>& n : kInts) EXPECT_EQ(GM::current.*n.member, n.field) << n.what;

  GM::ResetToInitialValues();
  for (const Name<int>& n : kInts) EXPECT_EQ(n.field, kFresh.*n.member) << n.what << " after a reset";
  for (const Name<bool>& n : kBools) EXPECT_EQ(n.field, kFresh.*n.member) << n.what << " after a reset";
  for (const Name<std::vector<int>>& n : kLists) EXPECT_EQ(n.field, kFresh.*n.member) << n.what << " after a reset";
}

TEST(GameManagerTest, TheDefaultsAreWhatTheSaveRepairsFillFrom) {
  GM::ResetToInitialValues();
  // Weapon 0 owned, every first-clear reward unpaid.
  EXPECT_EQ(GM::levelUpgrade.size(), static_cast<std::size_t>(GM::kWeaponCount));
  EXPECT_EQ(GM::levelUpgrade[0], 0);
  EXPECT_EQ(GM::BonusStage, std::vector<int>(GM::kStageCount, -1));
}

}  // namespace
