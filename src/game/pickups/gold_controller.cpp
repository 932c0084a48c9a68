#include "game/pickups/gold_controller.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/tween/tween_manager.h"
#include "game/state/game_manager.h"

namespace game {

void GoldController::Start() {
  if (!sprite) sprite = gameObject().GetComponentInChildren<eng::Drawable>();
  if (!body) body = gameObject().GetComponent<eng::Rigidbody2D>();
  if (body) {
    const float h = eng::Random::Range(-0.5f, 0.5f);
    const float v = eng::Random::Range(0.6f, 0.8f);
    const int n = eng::Random::Range(20, 30);
    body->AddForce(eng::Vec2{h, v} * static_cast<float>(n));
  }
  Invoke("Vanish", kLifeSeconds, &GoldController::Vanish);
  Invoke("CoinSapMat", kBlinkFromSeconds, &GoldController::CoinSapMat);
}

void GoldController::Update() {
  if (isMagnet && !flying_) CoinFly();
}

void GoldController::CoinSapMat() {
  StartRoutine("CoinNhapNhay", CoinNhapNhay());
  Invoke("CoinSapMat", kBlinkEverySeconds, &GoldController::CoinSapMat);
}

eng::Routine GoldController::CoinNhapNhay() {
  if (sprite) sprite->tint = eng::Color(1, 1, 1, kBlinkAlpha);
  co_await eng::Wait{kBlinkDimSeconds};
  if (sprite) sprite->tint = eng::Color(1, 1, 1, 1);
}

void GoldController::Vanish() {
  // Picked up, even by a toucher that ran after this coin's Update this frame: it arrives and
  // counts.
  if (isMagnet) {
    if (!flying_) CoinFly();
    return;
  }
  engine().Destroy(gameObject());
}

void GoldController::CoinFly() {
  flying_ = true;
  CancelInvoke("Vanish");
  // The flight is a straight tween: the body must not pull the coin down meanwhile.
  if (body) body->setKinematic(true);
  TotalGold = engine().FindWithTag("TotalGold");
  if (!TotalGold) {
    CoinMoveFinish();  // no counter in this scene: count the coin where it is
    return;
  }
  const float seconds = eng::Random::Range(kFlightMinSeconds, kFlightMaxSeconds);
  flight_ = eng::TweenManager::Of(engine()).Move(gameObject(), CounterWorldPosition(*TotalGold), seconds,
                                                 {.link = this, .onComplete = [this] { CoinMoveFinish(); }});
}

void GoldController::CoinMoveFinish() {
  if (credited_) return;
  credited_ = true;
  GameManager::TotalCoin = SaturatingAdd(GameManager::TotalCoin, _value);
  GameManager::TotalgoldStage = SaturatingAdd(GameManager::TotalgoldStage, _value);
  engine().Destroy(gameObject());
}

eng::Vec2 GoldController::CounterWorldPosition(const eng::GameObject& counter) const {
  const eng::Vec2 at = counter.transform().position();
  const auto* drawn = counter.GetComponentInChildren<eng::Drawable>();
  if (!drawn || drawn->space != eng::DrawSpace::Hud) return at;
  const eng::Camera* hud = nullptr;
  const eng::Camera* world = nullptr;
  for (const eng::Camera* c : engine().cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->space == eng::DrawSpace::Hud && !hud) hud = c;
    if (c->space == eng::DrawSpace::World && !world) world = c;
  }
  if (!hud || !world) return at;
  // Same spot on screen: offset from the HUD view's centre, rescaled to the world view.
  const float scale = world->viewHeight / hud->viewHeight;
  return world->center() + (at - hud->center()) * scale;
}

}  // namespace game
