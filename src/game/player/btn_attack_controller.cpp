/*
 * Listens to touch-downs only while enabled and passes those that picked this object on to the
 * fighter's PlayerController.
 */
#include "game/player/btn_attack_controller.h"

#include "engine/ui/pointer_input.h"
#include "game/player/player_controller.h"

namespace game {

void BtnAttackController::OnEnable() {
  subscription_ = eng::PointerInput::Get(engine()).touchDown().Subscribe(
      [this](eng::TouchGesture gesture) { BtnAttack(gesture); }, this);
}

void BtnAttackController::OnDisable() {
  if (subscription_ != 0) eng::PointerInput::Get(engine()).touchDown().Unsubscribe(subscription_);
  // Zero means no subscription, so a second disable does not unsubscribe again.
  subscription_ = 0;
}

void BtnAttackController::BtnAttack(const eng::TouchGesture& gesture) {
  // The subscription also delivers touches that landed elsewhere.
  if (!gesture.pickedObject || gesture.pickedObject.get() != &gameObject()) return;
  if (!Player) return;
  if (auto* player = Player->GetComponent<PlayerController>()) player->OnclickAttack();
}

}  // namespace game
