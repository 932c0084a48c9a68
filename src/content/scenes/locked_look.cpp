#include "content/scenes/locked_look.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/sprite_renderer.h"
#include "game/audio/audio_controller.h"

namespace content {

void LockedLook::OnEnable() {
  refusedSubscription_ = eng::PointerInput::Get(engine()).refused().Subscribe(
      [this](const eng::TouchGesture& press) {
        if (press.pickedObject.get() != &gameObject()) return;
        if (game::AudioController* audio = game::AudioController::Instance()) audio->SoundRefuse();
        const double now = engine().time().unscaledTime();
        if (now < shakeEnds_) return;  // one shake at a time, so the button ends where it was
        shakeEnds_ = now + 4 * kShakePass;
        eng::TweenDef shake;
        shake.loops = 4;
        shake.loopType = eng::LoopType::Yoyo;
        shake.relative = true;
        shake.unscaled = true;
        shake.ease = eng::Ease::Linear;
        eng::TweenManager::Of(engine()).LocalMoveX(gameObject(), kShake, kShakePass, shake);
      },
      this);
}

void LockedLook::OnDisable() {
  if (refusedSubscription_ != 0) eng::PointerInput::Get(engine()).refused().Unsubscribe(refusedSubscription_);
  refusedSubscription_ = 0;
}

void LockedLook::Start() {
  if (auto* click = gameObject().GetComponent<eng::Clickable>()) click_ = *click;
  if (auto* sprite = gameObject().GetComponent<eng::SpriteRenderer>()) sprite_ = *sprite;
}

void LockedLook::LateUpdate() {
  const eng::Clickable* click = click_.get();
  eng::SpriteRenderer* sprite = sprite_.get();
  if (!click || !sprite) return;
  const bool locked = !click->colliderEnabled;
  // Only a change of the lock sets the look, so whoever locked the button may dim it its own way.
  if (seen_ && locked == locked_) return;
  seen_ = true;
  locked_ = locked;
  eng::Color tint = sprite->tint;
  tint.a = locked ? kLockedAlpha : 1.0f;
  sprite->setColor(tint);
}

}  // namespace content
