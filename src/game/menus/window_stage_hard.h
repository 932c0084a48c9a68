#pragma once
// WindowStageHard: the hard campaign's stage window. Its gift button grows without asking about
// the video; it stays as the scene set it.

#include "game/menus/stage_window.h"

namespace game {

class WindowStageHard : public StageWindow {
 protected:
  int UnlockedStages() const override;
  void ShowGiftButton() override { GrowGiftButton(); }
};

}  // namespace game
