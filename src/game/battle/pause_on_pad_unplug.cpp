/*
 * Turns the event of a game pad being pulled out into a pause of the battle, listening only while
 * the component is enabled.
 */
#include "game/battle/pause_on_pad_unplug.h"

#include "engine/core/engine.h"
#include "engine/ui/button_input.h"
#include "game/battle/game_play_controller.h"

namespace game {

void PauseOnPadUnplug::OnEnable() {
  subscription_ = eng::ButtonInput::Get(engine()).padUnplugged().Subscribe([this] { PadUnplugged(); }, this);
}

void PauseOnPadUnplug::OnDisable() {
  // 0 means not subscribed, so disabling twice is harmless.
  if (subscription_ != 0) eng::ButtonInput::Get(engine()).padUnplugged().Unsubscribe(subscription_);
  subscription_ = 0;
}

void PauseOnPadUnplug::PadUnplugged() {
  if (GamePlayController* c = battle.get()) c->PauseIfFighting();
}

}  // namespace game
