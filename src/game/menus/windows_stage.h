#pragma once
// WindowsStage: the normal campaign's stage window. Its gift button shows only while the first
// advert network has a rewarded video loaded, and the tutorial's lessons lock it.

#include "game/menus/stage_window.h"

namespace game {

class WindowsStage : public StageWindow {
 protected:
  int UnlockedStages() const override;
  void LockForTutorial() override;
  void ShowGiftButton() override;
};

}  // namespace game
