#pragma once
// Sequence: tweens and callbacks laid out on one timeline that plays, loops and completes as a
// whole. Build it right after creating it, in the same frame: once it has started it takes no
// more items.
//
//   Sequence s = Tweens().CreateSequence();
//   s.Insert(0, Tweens().MoveY(table, -6, 0.25f, {.ease = Ease::OutBack, .from = true}));
//   s.Insert(1.0f, Tweens().ScaleX(tabCenter, 1, 0.25f, {.ease = Ease::Linear}));
//   s.OnComplete([this, s] { openCallback(s); });
//
// - Append puts an item at the current end of the timeline, Join at the start time of the item
//   added last, Insert at a given time. A tween handed to a sequence leaves the manager's own
//   list: only the sequence moves it from then on, on the sequence's time (scaled or not).
// - A nested tween reads its start value when the playhead first reaches it, so it starts from
//   where the items before it left the object. Nested infinite loops play once.
// - Callbacks run when the playhead passes their time, in either direction (Yoyo).
// - Kill(true) sets every tween to where the timeline ends and runs the sequence's onComplete,
//   but not the callbacks on the way.
// - The sequence dies, silently, with any of its tweens' targets and with its own `link`.

#include <functional>

#include "engine/tween/tween.h"

namespace eng {

/// How a sequence runs; a call site names only what differs from these defaults.
struct SequenceDef {
  /// Seconds before the timeline starts.
  float delay = 0;
  /// Number of passes over the timeline; -1 loops forever.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  /// Runs on real time, so it plays at time scale 0.
  bool unscaled = false;
  /// Also kill the sequence, silently, when this object or component is destroyed.
  Handle<Object> link{};
  /// Called once when the last pass ends (or by Kill(true)).
  std::function<void()> onComplete{};
  /// Called after every step of the timeline.
  std::function<void()> onUpdate{};
};

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : Tween(id) {}

  /// Adds `tween` at the end of the timeline.
  const Sequence& Append(Tween tween) const;
  /// Adds `tween` at the start time of the item added last (0 for the first).
  const Sequence& Join(Tween tween) const;
  /// Adds `tween` at `atSeconds` from the start of the timeline.
  const Sequence& Insert(float atSeconds, Tween tween) const;
  /// Lengthens the timeline by `seconds` of nothing.
  const Sequence& AppendInterval(float seconds) const;
  /// Adds a callback at the end of the timeline.
  const Sequence& AppendCallback(std::function<void()> callback) const;
  /// Adds a callback at `atSeconds` from the start of the timeline.
  const Sequence& InsertCallback(float atSeconds, std::function<void()> callback) const;

  /// Length of one pass of the timeline so far, in seconds.
  float duration() const;
};

}  // namespace eng
