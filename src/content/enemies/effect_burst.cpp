/*
 * Derives scale and opacity from one age counter each frame, while rotation accumulates. Looping
 * bursts wrap that age, stay opaque and are never destroyed here.
 */
#include "content/enemies/effect_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/sprite_renderer.h"

namespace content {

void EffectBurst::Update() {
  age_ += engine().time().deltaTime();
  if (loop && age_ > life) age_ = std::fmod(age_, life);
  const float t = std::clamp(age_ / life, 0.0f, 1.0f);
  const float ease = 1 - (1 - t) * (1 - t);
  // With the defaults, half the life gives 0.4 + 0.7 * 0.75 = 0.925.
  float scale = startScale + (endScale - startScale) * ease;
  if (pulse > 0) scale *= 1 + pulse * std::sin(age_ * 40);
  transform().setLocalScale({scale, scale});
  if (spin != 0) transform().setLocalRotation(transform().localRotation() + spin * engine().time().deltaTime());
  if (auto* sprite = gameObject().GetComponent<eng::SpriteRenderer>()) {
    // A fadeFrom of 1 never reaches the division by zero, as t stops at 1.
    const float fade = t <= fadeFrom ? 1 : 1 - (t - fadeFrom) / (1 - fadeFrom);
    sprite->setAlpha(loop ? 1 : std::max(0.0f, fade));
  }
  if (selfDestroy && !loop && age_ >= life) engine().Destroy(gameObject());
}

}  // namespace content
