#include "content/scenes/locked_look.h"

#include "engine/core/game_object.h"
#include "engine/ui/clickable.h"
#include "engine/ui/sprite_renderer.h"

namespace content {

void LockedLook::Start() {
  if (auto* click = gameObject().GetComponent<eng::Clickable>()) click_ = *click;
  if (auto* sprite = gameObject().GetComponent<eng::SpriteRenderer>()) {
    sprites_.emplace_back(*sprite);
    return;
  }
  std::vector<eng::SpriteRenderer*> parts;
  gameObject().GetComponentsInChildren(parts, true);
  for (eng::SpriteRenderer* part : parts) sprites_.emplace_back(*part);
}

void LockedLook::LateUpdate() {
  const eng::Clickable* click = click_.get();
  if (!click || sprites_.empty()) return;
  const bool locked = !click->colliderEnabled;
  // Only a change of the lock sets the look, so whoever locked the button may dim it its own way.
  if (seen_ && locked == locked_) return;
  seen_ = true;
  locked_ = locked;
  for (const auto& ref : sprites_)
    if (eng::SpriteRenderer* sprite = ref.get()) {
      eng::Color tint = sprite->tint;
      tint.a = locked ? kLockedAlpha : 1.0f;
      sprite->setColor(tint);
    }
}

}  // namespace content
