#pragma once
// Component: a piece of behaviour attached to a GameObject.
//
// Lifecycle, each hook called by the engine:
// - Awake: once, when the object is first active after its builder has wired every field.
// - OnEnable / OnDisable: each time the component becomes (in)active: its flag, its object or an
//   ancestor. When a scene or template is built, every object is created and enabled before any
//   component starts.
// - Start: once, at the start of the first frame after the component was first enabled.
// - FixedUpdate: every fixed 0.02 s step of scaled time, before physics.
// - Update, LateUpdate: every frame once started, while enabled.
// - OnDestroy: once, at the end of the frame the object or component was destroyed in (only if
//   Awake ran).
// - OnTriggerEnter2D / OnCollisionEnter2D: when a physics contact with `other` begins.
// - OnApplicationPause(true/false), OnApplicationQuit: from the platform, to every live component.

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace eng {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  /// Enables or disables this component; OnEnable / OnDisable follow when its object is active.
  void setEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // --- Timed invocation by name (scaled game time) ------------------------------------------
  /// Calls `method` on this component after `delay` seconds of game time. `name` is the key for
  /// CancelInvoke and IsInvoking. Pending invocations end with the component.
  template <class C>
  void Invoke(std::string_view name, float delay, void (C::*method)()) {
    static_assert(std::is_base_of_v<Component, C>);
    InvokeThunk(name, delay, [](Component* self, const void* storage) {
      auto m = *static_cast<void (C::* const*)()>(storage);
      (static_cast<C*>(self)->*m)();
    }, &method, sizeof(method));
  }
  /// Cancels every pending invocation of `name` on this component.
  void CancelInvoke(std::string_view name);
  /// Cancels every pending invocation on this component.
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // --- Delayed routines --------------------------------------------------------------------
  /// Starts a coroutine owned by this component; it runs now up to its first wait.
  void StartRoutine(std::string_view name, Routine routine);
  void StartRoutine(Routine routine) { StartRoutine({}, std::move(routine)); }
  /// Stops the routines started under `name`.
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  // Physics and platform notifications are public so that those facilities can deliver them.
  virtual void OnTriggerEnter2D(GameObject& /*other*/) {}
  virtual void OnCollisionEnter2D(GameObject& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  friend class GameObject;

  void InvokeThunk(std::string_view name, float delay, void (*thunk)(Component*, const void*), const void* method,
                   std::size_t size);

  GameObject* gameObject_ = nullptr;
  std::size_t behaviourSlot_ = 0;  // its place in the engine's list of components
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  bool started_ = false;
  bool destroying_ = false;
  // Routines of this component still in the engine's list: disabling a component that has none
  // (most of them) then skips the walk of every routine.
  std::uint32_t liveRoutines_ = 0;
};

}  // namespace eng
