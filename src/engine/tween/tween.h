#pragma once
// Tweens: a property of a GameObject's transform (or any float through a setter) moving from
// its value at the start to a target over a duration, with an ease, loops and callbacks.
//
// Usage (the manager of the current engine is eng::Tweens(), from tween_manager.h):
//
//   // Slide a button to local height -0.9 in 0.25 s, linear.
//   Tweens().LocalMoveY(btnMusic, -0.9f, 0.25f, {.ease = Ease::Linear});
//
//   // Bob a tutorial hand forever, also while the game is paused (time scale 0).
//   Tweens().MoveY(hand, 3.2f, 0.5f,
//                  {.ease = Ease::Linear, .loops = -1, .loopType = LoopType::Yoyo, .unscaled = true});
//
//   // One pacing leg of the dog, then the next; the handle kills it early.
//   _tweenMove = Tweens().MoveX(gameObject(), x, 1.5f,
//                               {.ease = Ease::Linear, .onComplete = [this] { FlipMove(); }});
//   _tweenMove.Kill();
//
//   // The boss sinks by 2.5 in 1 s; a window comes up from -6 to where the scene put it.
//   Tweens().MoveY(boss, -2.5f, 1, {.relative = true});
//   Tweens().MoveY(table, -6, 0.25f, {.ease = Ease::OutBack, .from = true});
//
//   // A fade through a setter: dies with `gameObject()`, the owner of the sprite.
//   Tweens().Value(1, 0, 0.3f, [this](float a) { sprite->setAlpha(a); }, {.link = this});
//
// Contract:
// - Times are seconds of scaled game time, or of real time with `unscaled`. A tween takes its
//   first time step in the engine frame after (or during) the one it was created in; while it
//   is created inside another tween's callback, it waits for the next frame.
// - The start value is read when the delay is over (for a tween inside a sequence, when the
//   sequence reaches it), so a tween moves from wherever the object is then. `from` reverses
//   this: the current value becomes the end, and the object jumps to the given value at once.
// - `relative`: the given value is an offset from the start (from the current value with `from`).
// - Loops: `loops` passes (-1 forever). Restart jumps back to the start value each pass; Yoyo
//   plays every other pass backwards. onComplete runs once, after the last pass; by then the
//   tween already tests inactive, so the callback may start the next one on the same target.
// - A tween dies with its target and with its `link` (object or component): once either is
//   destroyed it is killed without calling back, its handle tests inactive, nothing dangles.
// - Kill() stops a tween where it is, without callbacks; Kill(true) jumps to the end value and
//   runs onComplete. A tween inside a sequence belongs to it: killing the tween kills the sequence.
// - Handles are small values (generation-checked ids); a stale or default handle is inactive and
//   Kill on it does nothing.

#include <cstdint>
#include <functional>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"

namespace eng {

enum class LoopType : std::uint8_t {
  Restart,  // each pass starts again from the start value
  Yoyo,     // every second pass plays backwards, back to the start value
};

/// How a tween runs; a call site names only what differs from these defaults.
struct TweenDef {
  Ease ease = Ease::OutQuad;
  /// Seconds before the tween starts (and reads its start value).
  float delay = 0;
  /// Number of passes; -1 loops forever (a tween inside a sequence plays once instead).
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  /// The given value is an offset from the start value.
  bool relative = false;
  /// The given value is the start; the tween runs to the current value (read at creation).
  bool from = false;
  /// Runs on real time, so it plays at time scale 0 (paused panels, tutorial hands).
  bool unscaled = false;
  /// Also kill the tween, silently, when this object or component is destroyed: the owner of
  /// the callbacks when it is not the target, and the owner of a Value tween's setter.
  Handle<Object> link{};
  /// Called once when the last pass ends (or by Kill(true)).
  std::function<void()> onComplete{};
  /// Called after every step that changed the value.
  std::function<void()> onUpdate{};
};

/// Identifies a tween or sequence slot of one manager.
struct TweenId {
  std::uint32_t manager = 0;     // serial of the manager; 0 is the null id
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr bool operator==(const TweenId&) const = default;
};

/// A handle to a running tween or sequence. Copy it freely; it never dangles. Its operations are
/// const: they act on the tween, not on the handle, so a lambda can capture the handle by copy.
class Tween {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : id_(id) {}

  /// True from creation until the tween completes, is killed, or its target is destroyed.
  bool IsActive() const;
  /// Stops the tween. With `complete`, first jumps to the end value and runs onComplete.
  void Kill(bool complete = false) const;
  /// Replaces the completion callback (for callbacks that need the handle itself).
  const Tween& OnComplete(std::function<void()> callback) const;
  /// Replaces the per-step callback.
  const Tween& OnUpdate(std::function<void()> callback) const;

  TweenId id() const { return id_; }
  bool operator==(const Tween&) const = default;

 private:
  TweenId id_;
};

}  // namespace eng
