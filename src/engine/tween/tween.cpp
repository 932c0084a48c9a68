/*
 * Looks the manager up again on each call instead of keeping a pointer, so a handle that outlives
 * its manager tests inactive and its other calls do nothing, while the setters still return the
 * handle for chaining.
 */
#include "engine/tween/tween.h"

#include <utility>

#include "engine/tween/tween_manager.h"

namespace eng {

bool Tween::IsActive() const {
  const TweenManager* m = TweenManager::Find(id_);
  return m && m->IsActive(id_);
}

void Tween::Kill(bool complete) const {
  if (TweenManager* m = TweenManager::Find(id_)) m->Kill(id_, complete);
}

const Tween& Tween::OnComplete(std::function<void()> callback) const {
  if (TweenManager* m = TweenManager::Find(id_)) m->SetOnComplete(id_, std::move(callback));
  return *this;
}

const Tween& Tween::OnUpdate(std::function<void()> callback) const {
  if (TweenManager* m = TweenManager::Find(id_)) m->SetOnUpdate(id_, std::move(callback));
  return *this;
}

}  // namespace eng
