/*
 * Keeps one endless, unscaled bobbing tween on the hand's height; Move kills the previous tween
 * first, so two never pull on the same hand.
 */
#include "game/menus/hand_controller.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"

namespace game {

void HandController::OnEnable() {
  if (type == 1) Move(transform().position().y - kTypeOneDrop);
}

void HandController::Move(float posY) {
  bob_.Kill();
  bob_ = eng::Tweens().MoveY(gameObject(), posY, kBobSeconds,
                             {.ease = eng::Ease::Linear, .loops = -1, .loopType = eng::LoopType::Yoyo, .unscaled = true});
}

}  // namespace game
