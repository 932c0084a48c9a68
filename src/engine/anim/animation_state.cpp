/*
 * Moves one clip's time forward and turns the stretch it passed into queued events and
 * completions, each stamped with the current generation. Apply only reads the time that Update
 * left.
 */
#include "engine/anim/animation_state.h"

#include <cmath>

#include "engine/anim/skeleton.h"

namespace eng {

bool AnimationState::SetAnimation(const AnimationClip* clip, bool loop, bool restart) {
  if (clip && clip == clip_ && !restart) {
    // A finished one-shot stays finished, so its looping flag is left alone.
    if (!done_) loop_ = loop;
    return false;
  }
  clip_ = clip;
  loop_ = loop;
  done_ = false;
  passTime_ = 0;
  loops_ = 0;
  ++generation_;
  return true;
}

void AnimationState::QueueEvents(double from, double to, bool includeEnd) {
  for (const AnimationEvent& e : clip_->events) {
    const double t = e.time;
    if (t < from) continue;
    // An event exactly at `to` waits for the next update, which starts there.
    if (t > to || (t == to && !includeEnd)) break;  // events are in time order
    Queue({clip_, &e, e.time, loops_, generation_});
  }
}

void AnimationState::Update(float dt) {
  if (!clip_ || done_ || !(dt > 0)) return;
  const double duration = clip_->duration;
  double from = passTime_;
  double to = passTime_ + dt;
  int passes = 0;
  // At 0.9 in a 1 s loop, a step of 0.3 queues up to 1.0, then 0 to 0.2.
  while (to >= duration) {
    QueueEvents(from, duration, true);
    if (!loop_) {
      Queue({clip_, nullptr, clip_->duration, loops_ + 1, generation_});
      passTime_ = duration;
      done_ = true;
      return;
    }
    ++loops_;
    Queue({clip_, nullptr, clip_->duration, loops_, generation_});
    to -= duration;
    from = 0;
    if (++passes >= kMaxPassesPerUpdate) {
      to = std::fmod(to, duration);
      break;
    }
  }
  QueueEvents(from, to, false);
  passTime_ = to;
}

void AnimationState::Apply(Skeleton& skeleton) const {
  if (clip_)
    skeleton.ApplyClip(*clip_, static_cast<float>(passTime_));
  else
    skeleton.SetToSetupPose();
}

}  // namespace eng
