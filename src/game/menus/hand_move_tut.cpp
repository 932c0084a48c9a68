/*
 * Reads the target's x once at start, so later target moves are ignored; without a target the hand
 * stays still.
 */
#include "game/menus/hand_move_tut.h"

#include "engine/tween/tween_manager.h"

namespace game {

void HandMoveTut::Start() {
  eng::GameObject* target = posMove.get();
  if (!target) return;
  eng::Tweens().MoveX(gameObject(), target->transform().position().x, kSeconds,
                      {.loops = -1, .loopType = eng::LoopType::Restart});
}

}  // namespace game
