/*
 * Moves the dog in one of two modes: following and pacing around the fighter, or chasing a coin.
 * Update runs the follow half while isGetCoin is off, then either searches for a target or closes
 * in on the one it has, so the chase begins the frame after a coin is found. Touching a coin only
 * marks it; GoldController does the flight and the credit.
 */
#include "game/pickups/dog_get_coin_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/audio/audio_controller.h"
#include "game/pickups/gold_controller.h"
#include "game/state/game_manager.h"

namespace game {

int DogGetCoinController::CoinForStage(int stage) {
  // Rows must stay in ascending lastStage because the first that fits wins: stage 20 gives 15,
  // stage 21 gives 25. Stages past 61 fall back to the last row.
  for (const StageCoin& row : kCoinByStage)
    if (stage <= row.lastStage) return row.coin;
  return kCoinByStage.back().coin;
}

void DogGetCoinController::Start() {
  if (!skeleton) skeleton = gameObject().GetComponentInChildren<eng::SkeletonAnimation>();
  found_.reserve(32);
  Coin.reserve(32);
  found_.clear();
  engine().FindGameObjectsWithTag("Coin", found_);
  Coin.assign(found_.begin(), found_.end());  // the first frame's search chooses among them
  increaseCoin = CoinForStage(GameManager::stage);
}

void DogGetCoinController::Update() {
  const float dt = engine().time().deltaTime();
  const eng::Vec2 at = transform().position();
  if (!isGetCoin && Player) {
    const float playerX = Player->transform().position().x;
    distance = std::fabs(at.x - playerX);
    if (distance > kNearFighter) {
      // The pacing tween ends first, so that it and this step do not both drive x.
      StopPacing();
      const float dir = playerX > at.x ? 1.0f : -1.0f;
      const float step = std::fmin(kSpeed * dt, distance);
      transform().setPosition({at.x + dir * step, at.y});
      Face(dir > 0);
      Play("walk2");
    } else {
      Play("walk");
      // isMove limits this to the first leg; later legs chain from the tween's completion.
      if (!isMove) FlipMove();
    }
  }

  if (!_target) {
    FindTarget();
    isGetCoin = false;
    return;
  }
  // Read again because the follow step above may have moved the dog this frame.
  const eng::Vec2 here = transform().position();
  const eng::Vec2 coin = _target->transform().position();
  distance1 = std::fabs(here.x - coin.x);
  isGetCoin = true;
  StopPacing();
  Face(here.x < coin.x);
  const eng::Vec2 to = coin - here;
  const float len = to.Length();
  const float step = kSpeed * dt;
  // Landing on the coin when it is within one step prevents overshoot and a division by zero at
  // length 0. Otherwise, at 5 units and dt 0.05, the step is 0.1 and the dog covers 0.02 of the
  // way.
  transform().setPosition(len <= step ? coin : here + to * (step / len));
  Play("run");
}

void DogGetCoinController::FlipMove() {
  if (!Player) return;
  const float playerX = Player->transform().position().x;
  const bool leftOfFighter = transform().position().x < playerX;
  // The leg ends on the far side: with the fighter at x 5, a dog at 4 heads for 6, and the next
  // leg returns to 4.
  const float x = leftOfFighter ? playerX + kNearFighter : playerX - kNearFighter;
  _tweenMove = eng::TweenManager::Of(engine()).MoveX(
      gameObject(), x, kLegSeconds, {.ease = eng::Ease::Linear, .link = this, .onComplete = [this] { FlipMove(); }});
  Face(leftOfFighter);
  isMove = true;
}

void DogGetCoinController::FindTarget() {
  found_.clear();
  engine().FindGameObjectsWithTag("Coin", found_);
  Coin.clear();
  const float x = transform().position().x;
  for (eng::GameObject* c : found_) {
    Coin.emplace_back(c);
    distance1 = std::fabs(x - c->transform().position().x);
    if (distance1 < kChaseRange) _target = c;  // the last one in range wins
  }
}

void DogGetCoinController::OnTriggerEnter2D(eng::GameObject& other) {
  if (!other.CompareTag("Coin")) return;
  if (auto* audio = AudioController::Instance()) audio->At(transform().position()).SoundPlayerEatItem();
  if (auto* gold = other.GetComponent<GoldController>()) {
    gold->_value = increaseCoin;
    gold->isMagnet = true;
  }
}

void DogGetCoinController::StopPacing() {
  _tweenMove.Kill();
  isMove = false;
}

void DogGetCoinController::Face(bool right) {
  if (skeleton) skeleton->setFlipX(!right);
}

void DogGetCoinController::Play(std::string_view clip) {
  // Update asks for the same clip frame after frame, and setting it again would restart it.
  if (skeleton && skeleton->animationName() != clip) skeleton->SetAnimation(0, clip, true);
}

}  // namespace game
