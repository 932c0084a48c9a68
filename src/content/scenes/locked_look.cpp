#include "content/scenes/locked_look.h"

#include "engine/core/game_object.h"
#include "engine/ui/clickable.h"
#include "engine/ui/sprite_renderer.h"

namespace content {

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
