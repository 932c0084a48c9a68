/*
 * Passes each timeline call of a Sequence handle on to the manager its id names, so the handle
 * keeps nothing but that id. When Find returns null, building calls do nothing and the duration
 * reads 0. The building calls return the handle itself either way, so a chain keeps working.
 */
#include "engine/tween/sequence.h"

#include <utility>

#include "engine/tween/tween_manager.h"

namespace eng {

using Placement = TweenManager::Placement;

const Sequence& Sequence::Append(Tween tween) const {
  if (TweenManager* m = TweenManager::Find(id())) m->SequenceAdd(id(), Placement::End, 0, tween.id());
  return *this;
}

const Sequence& Sequence::Join(Tween tween) const {
  // The 0 is not used here: for WithLast, as for End, the manager takes the time from the
  // sequence's own slot.
  if (TweenManager* m = TweenManager::Find(id())) m->SequenceAdd(id(), Placement::WithLast, 0, tween.id());
  return *this;
}

const Sequence& Sequence::Insert(float atSeconds, Tween tween) const {
  if (TweenManager* m = TweenManager::Find(id())) m->SequenceAdd(id(), Placement::At, atSeconds, tween.id());
  return *this;
}

const Sequence& Sequence::AppendInterval(float seconds) const {
  if (TweenManager* m = TweenManager::Find(id())) m->SequenceAddInterval(id(), seconds);
  return *this;
}

const Sequence& Sequence::AppendCallback(std::function<void()> callback) const {
  if (TweenManager* m = TweenManager::Find(id()))
    m->SequenceAddCallback(id(), Placement::End, 0, std::move(callback));
  return *this;
}

const Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
  if (TweenManager* m = TweenManager::Find(id()))
    m->SequenceAddCallback(id(), Placement::At, atSeconds, std::move(callback));
  return *this;
}

float Sequence::duration() const {
  const TweenManager* m = TweenManager::Find(id());
  return m ? m->SequenceDuration(id()) : 0.0f;
}

}  // namespace eng
