/*
 * Restores the static game state to the same values as the initialisers in the header, so a
 * changed default must be edited in both places.
 */
#include "game/state/game_manager.h"

namespace game {

void GameManager::ResetToInitialValues() {
  key_sound = 1;
  key_music = 1;
  indexVukhi = 0;
  levelUpgrade = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  levelPlayer = 1;
  ExpEnemyDie = 0;
  key_stage = 1;
  key_stageHard = 1;
  // assign also restores the length to 60, whatever the list held before.
  BonusStage.assign(kStageCount, -1);
  BonusStageHard.assign(kStageCount, -1);
  Tutorial = 0;
  TotalCoin = 22000;
  numberHealth = 3;
  numberBigHealth = 1;
  Dog = 0;
  Tinker = 1;
  rate = 0;
  numberRate = 0;
  Key_numberkill = 0;
  stage = 1;
  isHard = false;
  map = 0;
  numberKill = 0;
  TotalgoldStage = 0;
  hesotangdame = 1;
  isBossDeath = false;
  isWin = false;
  number_tutorial = 2;
  BonusGift = 0;
  AllEnemy.clear();
  AllBoom.clear();
}

}  // namespace game
