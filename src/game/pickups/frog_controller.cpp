/*
 * One endless tween does all the work; being relative, it starts wherever the scene placed the
 * frog.
 */
#include "game/pickups/frog_controller.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

namespace game {

void FrogController::Start() {
  crossing_ = eng::TweenManager::Of(engine()).MoveX(
      gameObject(), kCrossing, kCrossingSeconds,
      {.ease = eng::Ease::Linear, .loops = -1, .loopType = eng::LoopType::Restart, .relative = true});
}

}  // namespace game
