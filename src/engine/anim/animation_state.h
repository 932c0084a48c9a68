#pragma once
// AnimationState: which clip plays on track 0, how far it is, and what it fired.
//
// Contract:
// - Update(dt) advances the clip and queues what it passed; nothing is called from inside it.
//   Dispatch later hands the queue over in time order: a clip's events, then its completion,
//   then the next pass's events when a looped clip wraps.
// - An event at time t fires once per pass, in the update whose span [from, to) holds t; the
//   span that ends a pass includes the clip's end. A long step that covers several events (or
//   several passes of a short loop) fires each of them, in order.
// - A looped clip completes once at the end of every pass; a one-shot completes once and then
//   holds its last pose, still current, until another clip is set.
// - Setting the clip that is current does not restart it (only its looping changes) unless
//   `restart` is asked for. Setting a different clip, or restarting, drops whatever the old
//   one had queued and not yet dispatched.

#include <cstdint>
#include <string_view>

#include "engine/anim/skeleton_data.h"
#include "engine/core/inline_list.h"

namespace eng {

class Skeleton;

/// What a callback learns about the clip that fired: copied, so safe to keep.
struct TrackEntry {
  const AnimationClip* clip = nullptr;
  int trackIndex = 0;
  bool loop = false;
  float time = 0;  // seconds into the pass at which it fired
  int loops = 0;   // passes completed before this callback (a completion counts its own)

  std::string_view name() const { return clip ? std::string_view(clip->name) : std::string_view(); }
};

class AnimationState {
 public:
  /// A frame's step can cross at most this many passes of a loop; the rest are skipped.
  static constexpr int kMaxPassesPerUpdate = 64;


  /// Plays `clip` from its start (null clears the track). Returns whether it started anew.
  bool SetAnimation(const AnimationClip* clip, bool loop, bool restart = false);
  void Clear() { SetAnimation(nullptr, false, true); }

  /// Advances by `dt` seconds (already scaled) and queues the events and completions passed.
  void Update(float dt);
  /// Poses `skeleton` at the current time (its setup pose when no clip plays).
  void Apply(Skeleton& skeleton) const;

  /// Calls `fn(const TrackEntry&, const AnimationEvent* eventOrNullForCompletion)` for each
  /// queued item, then empties the queue. `fn` may set another clip: the rest is then dropped.
  template <class Fn>
  void Dispatch(Fn&& fn) {
    for (std::size_t i = 0; i < fired_.size(); ++i) {
      const Fired f = fired_[i];
      if (f.generation != generation_) continue;
      const TrackEntry entry{f.clip, 0, loop_, f.time, f.loops};
      fn(entry, f.event);
    }
    fired_.clear();
  }
  std::size_t pendingCount() const { return fired_.size(); }

  const AnimationClip* clip() const { return clip_; }
  std::string_view name() const { return clip_ ? std::string_view(clip_->name) : std::string_view(); }
  bool loop() const { return loop_; }
  /// Seconds into the current pass.
  float time() const { return static_cast<float>(passTime_); }
  /// Passes of a looped clip completed since it started.
  int loops() const { return loops_; }
  /// A one-shot that has reached its end.
  bool isComplete() const { return done_; }
  /// Changes whenever a clip starts or restarts.
  std::uint32_t generation() const { return generation_; }

 private:
  struct Fired {
    const AnimationClip* clip = nullptr;
    const AnimationEvent* event = nullptr;  // null: completion
    float time = 0;
    int loops = 0;
    std::uint32_t generation = 0;
  };

  void QueueEvents(double from, double to, bool includeEnd);
  void Queue(const Fired& f) { fired_.push_back(f); }

  const AnimationClip* clip_ = nullptr;
  bool loop_ = false;
  bool done_ = false;
  double passTime_ = 0;
  int loops_ = 0;
  std::uint32_t generation_ = 0;
  // The queue: a frame fires one or two items, kept in place (a new skeleton's state allocates
  // nothing); a long step's many go on past them.
  InlineList<Fired, 8> fired_;
};

}  // namespace eng
