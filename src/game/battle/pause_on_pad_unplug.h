#pragma once
// On the battle controller's object: a game pad pulled out mid-fight pauses the battle, as if
// the player had pressed pause, so the fighter is not left standing while the pad is found.
// Nothing happens on a panel (pause, win, loss) or once the battle is over.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class GamePlayController;

class PauseOnPadUnplug : public eng::Component {
 public:
  /// The battle to pause (set in the scene).
  eng::Handle<GamePlayController> battle;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PadUnplugged();
  int subscription_ = 0;
};

}  // namespace game
