/*
 * Draws coins or potions once at the scene's start, records the draw in GameManager::BonusGift and
 * shows the one matching entry of `bonus`. The row tables turn key_stage into the size of the
 * gift.
 */
#include "game/battle/gift_controller.h"

#include <string>

#include "engine/core/random.h"
#include "game/state/game_manager.h"

namespace game {

const GiftController::CoinGift& GiftController::CoinGiftFor(int keyStage) {
  // Rows ascend, so the first match is the tightest: stage 20 gives 2000, 21 gives 3000, and
  // beyond 999 the last row serves.
  for (const CoinGift& row : kCoinGifts)
    if (keyStage <= row.maxKeyStage) return row;
  return kCoinGifts.back();
}

const GiftController::PotionGift& GiftController::PotionGiftFor(int keyStage) {
  for (const PotionGift& row : kPotionGifts)
    if (keyStage <= row.maxKeyStage) return row;
  return kPotionGifts.back();
}

void GiftController::Start() {
  randomMau = eng::Random::Range(0, 2);
  if (randomMau == 1) {
    GameManager::BonusGift = 1;
    ShowOnly(PotionGiftFor(GameManager::key_stage).picture);
  } else {
    ShowOnly(0);
    GameManager::BonusGift = 0;
    if (texhMeshcoin) texhMeshcoin->text = std::string(CoinGiftFor(GameManager::key_stage).text);
  }
}

void GiftController::ShowOnly(int entry) {
  for (std::size_t i = 0; i < bonus.size(); ++i)
    if (bonus[i]) bonus[i]->SetActive(static_cast<int>(i) == entry);
}

}  // namespace game
