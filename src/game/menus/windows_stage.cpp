/*
 * Feeds the normal campaign's progress to the shared stage window.
 */
#include "game/menus/windows_stage.h"

#include "game/menus/menu_services.h"
#include "game/state/game_manager.h"

namespace game {

int WindowsStage::UnlockedStages() const { return GameManager::key_stage; }

void WindowsStage::LockForTutorial() {
  // Tutorial values 0 and 2 disable the collider; other values leave it as it was.
  if (GameManager::Tutorial == 0 || GameManager::Tutorial == 2) SetChildCollider("Gift", false);
}

void WindowsStage::ShowGiftButton() {
  eng::GameObject* gift = GiftCode.get();
  if (!gift) return;
  if (MenuServices::Get(engine()).IsRewardBasedVideoLoaded()) {
    gift->SetActive(true);
    GrowGiftButton();
  } else {
    gift->SetActive(false);
  }
}

}  // namespace game
