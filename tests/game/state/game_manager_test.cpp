// GameManager's state: a reset gives back what the process started with, and the fields the game
// reads by name are the live state's own.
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

TEST(GameManagerTest, NamedFieldsAreTheLiveState) {
  GM::ResetToInitialValues();
  EXPECT_EQ(&GM::TotalCoin, &GM::current.TotalCoin);
  EXPECT_EQ(&GM::levelUpgrade, &GM::current.levelUpgrade);
  EXPECT_EQ(&GM::BonusGift, &GM::current.BonusGift);
  // The defaults the save's repairs fill from: weapon 0 owned, every first-clear reward unpaid.
  EXPECT_EQ(GM::levelUpgrade.size(), static_cast<std::size_t>(GM::kWeaponCount));
  EXPECT_EQ(GM::levelUpgrade[0], 0);
  EXPECT_EQ(GM::BonusStage, std::vector<int>(GM::kStageCount, -1));
}

}  // namespace
