/*
 * Passes a component's timers, routines and enable changes to the engine, reached through its game
 * object. Calls that use engine() or transform() therefore need an attached component; setEnabled
 * and isActiveAndEnabled check for the missing object themselves.
 */
#include "engine/core/component.h"

#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, or under an inactive object, only the flag changes and the engine is not told.
  if (!gameObject_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
  if (enabled)
    engine().EnableComponent(*this);
  else
    engine().DisableComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

// `method` points at Invoke's own parameter, valid only during this call; the thunk turns those
// bytes back into the typed member pointer.
void Component::InvokeThunk(std::string_view name, float delay, void (*thunk)(Component*, const void*),
                            const void* method, std::size_t size) {
  engine().AddInvoke(*this, name, delay, thunk, method, size);
}

void Component::CancelInvoke(std::string_view name) { engine().CancelInvokes(*this, name, false); }
void Component::CancelInvoke() { engine().CancelInvokes(*this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return engine().HasInvoke(*this, name); }

void Component::StartRoutine(std::string_view name, Routine routine) {
  engine().AddRoutine(*this, name, std::move(routine));
}
void Component::StopRoutine(std::string_view name) { engine().StopRoutines(*this, name, false); }
void Component::StopAllRoutines() { engine().StopRoutines(*this, {}, true); }

}  // namespace eng
