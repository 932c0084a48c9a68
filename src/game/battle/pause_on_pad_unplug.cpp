#include "game/battle/pause_on_pad_unplug.h"

#include "engine/core/engine.h"
#include "engine/ui/button_input.h"
#include "game/battle/game_play_controller.h"
#include "game/state/game_manager.h"

namespace game {

void PauseOnPadUnplug::OnEnable() {
  subscription_ = eng::ButtonInput::Get(engine()).padUnplugged().Subscribe([this] { PadUnplugged(); }, this);
}

void PauseOnPadUnplug::OnDisable() {
  if (subscription_ != 0) eng::ButtonInput::Get(engine()).padUnplugged().Unsubscribe(subscription_);
  subscription_ = 0;
}

void PauseOnPadUnplug::PadUnplugged() {
  GamePlayController* c = battle.get();
  if (!c || GameManager::isWin) return;
  const auto shown = [](const eng::Handle<eng::GameObject>& panel) { return panel && panel->activeSelf(); };
  if (shown(c->systemPause) || shown(c->systemWin) || engine().Find("systemLose")) return;
  c->OnclickPause();
}

}  // namespace game
