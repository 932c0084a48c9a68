/*
 * Each frame the fairy either steps toward a distant fighter or leaves its movement to a pacing
 * tween, whose completion starts the next leg. isMove keeps Update from starting a second tween
 * over a running one.
 */
#include "game/pickups/tinker_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

namespace game {

void TinkerController::Start() {
  if (!skeleton) skeleton = gameObject().GetComponentInChildren<eng::SkeletonAnimation>();
}

void TinkerController::Update() {
  if (!Player) return;
  const eng::Vec2 at = transform().position();
  const float playerX = Player->transform().position().x;
  distance = std::fabs(at.x - playerX);
  if (distance > kNearFighter) {
    // Ends the leg first, so the tween does not also move x; clearing isMove lets pacing start
    // again once near.
    _tweenMove.Kill();
    isMove = false;
    const float dir = playerX > at.x ? 1.0f : -1.0f;
    const float step = std::fmin(kSpeed * engine().time().deltaTime(), distance);
    transform().setPosition({at.x + dir * step, at.y});
    Face(dir > 0);
  } else if (!isMove) {
    FlipMove();
  }
}

void TinkerController::FlipMove() {
  if (!Player) return;
  const float playerX = Player->transform().position().x;
  const bool leftOfFighter = transform().position().x < playerX;
  // With the fighter at 10, a fairy at 9 flies to 11.5, then back to 8.5.
  const float x = leftOfFighter ? playerX + kNearFighter : playerX - kNearFighter;
  _tweenMove = eng::TweenManager::Of(engine()).MoveX(
      gameObject(), x, kLegSeconds, {.ease = eng::Ease::Linear, .link = this, .onComplete = [this] { FlipMove(); }});
  Face(leftOfFighter);
  isMove = true;
}

void TinkerController::Face(bool right) {
  if (skeleton) skeleton->setFlipX(!right);
}

}  // namespace game
