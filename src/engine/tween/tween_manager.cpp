/*
 * Runs tweens and sequences in slots addressed by index and generation. A create call fills a
 * slot, and Update steps each live root, writing eased values to a transform or a setter. A
 * sequence drives its nested tweens itself: it moves a playhead over time-sorted items and seeks
 * the tweens it touches. A slot ends in two stages: MarkDead makes its handles inactive at once,
 * and Release recycles it at the end of an Update, so a callback may kill or create tweens while
 * its own slot is still being stepped.
 */
#include "engine/tween/tween_manager.h"

// [SECTION] index
//   Properties     how each tweened property is read and written on a Transform
//   Manager        creation on first use, handles, slots
//   Creation       the transform tweens, Value, CreateSequence
//   Frame          Update: advance each live tween once, then release what died
//   Tweens         start values, loops, progress
//   Sequences      the timeline: passes, segments, nested tweens and callbacks
//   Killing        Kill, KillTweensOf, KillAll, death with the target

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

#include "engine/core/log.h"

namespace eng {
namespace {

// A clock this close to the end counts as the end: float frame times summed over a second
// land a hair either side of it.
constexpr double kEndEpsilon = 1e-6;

// Starts at 1 because manager 0 in a TweenId is the null id. Each new manager takes its own
// serial, so an id from an earlier manager does not resolve in a later one.
std::uint32_t g_nextSerial = 1;

// [SECTION] Properties ---------------------------------------------------------------------
// One-axis properties keep their value in x.

Vec2 ReadPosition(const Transform& t) { return t.position(); }
Vec2 ReadPositionX(const Transform& t) { return {t.position().x, 0}; }
Vec2 ReadPositionY(const Transform& t) { return {t.position().y, 0}; }
Vec2 ReadLocal(const Transform& t) { return t.localPosition(); }
Vec2 ReadLocalX(const Transform& t) { return {t.localPosition().x, 0}; }
Vec2 ReadLocalY(const Transform& t) { return {t.localPosition().y, 0}; }
Vec2 ReadScale(const Transform& t) { return t.localScale(); }
Vec2 ReadScaleX(const Transform& t) { return {t.localScale().x, 0}; }
Vec2 ReadScaleY(const Transform& t) { return {t.localScale().y, 0}; }
Vec2 ReadRotation(const Transform& t) { return {t.rotation(), 0}; }

void WritePosition(Transform& t, Vec2 v) { t.setPosition(v); }
// The other axis is read at the moment of writing, not at the start of the tween, so an X tween
// and a Y tween can run on the same object together.
void WritePositionX(Transform& t, Vec2 v) { t.setPosition({v.x, t.position().y}); }
void WritePositionY(Transform& t, Vec2 v) { t.setPosition({t.position().x, v.x}); }
void WriteLocal(Transform& t, Vec2 v) { t.setLocalPosition(v); }
void WriteLocalX(Transform& t, Vec2 v) { t.setLocalPosition({v.x, t.localPosition().y}); }
void WriteLocalY(Transform& t, Vec2 v) { t.setLocalPosition({t.localPosition().x, v.x}); }
void WriteScale(Transform& t, Vec2 v) { t.setLocalScale(v); }
void WriteScaleX(Transform& t, Vec2 v) { t.setLocalScale({v.x, t.localScale().y}); }
void WriteScaleY(Transform& t, Vec2 v) { t.setLocalScale({t.localScale().x, v.x}); }
void WriteRotation(Transform& t, Vec2 v) { t.setRotation(v.x); }

struct PropertyRow {
  Vec2 (*read)(const Transform&);
  void (*write)(Transform&, Vec2);
};

// In the order of TweenManager::Property; Value and Sequence touch no transform.
constexpr PropertyRow kProperties[] = {
    {ReadPosition,  WritePosition},
    {ReadPositionX, WritePositionX},
    {ReadPositionY, WritePositionY},
    {ReadLocal,     WriteLocal},
    {ReadLocalX,    WriteLocalX},
    {ReadLocalY,    WriteLocalY},
    {ReadScale,     WriteScale},
    {ReadScaleX,    WriteScaleX},
    {ReadScaleY,    WriteScaleY},
    {ReadRotation,  WriteRotation},
    {nullptr,       nullptr},
    {nullptr,       nullptr},
};

// Tells a handle that was never set from one whose object has been destroyed: a null id is not
// gone. Without that check a Value tween, which has no target, would die at its first step.
template <class H>
bool Gone(const H& handle) {
  return !handle.id().IsNull() && !handle;
}

}  // namespace

// [SECTION] Manager ---------------------------------------------------------------------------

TweenManager::TweenManager() : serial_(g_nextSerial++) {
  free_.reserve(64);
  dead_.reserve(64);
  freshList_.reserve(64);
  scratch_.reserve(64);
}

TweenManager::~TweenManager() = default;

// Makes the engine's manager on first use. The engine owns it as a service and also gets it as a
// system.
TweenManager& TweenManager::Of(Engine& engine) {
  if (auto* m = engine.Service<TweenManager>()) return *m;
  auto& m = engine.Provide(std::make_unique<TweenManager>());
  engine.AddSystem(&m);
  return m;
}

// Only the current engine's manager can be found, and only when its serial matches the id, so
// callers treat null as an inactive handle.
TweenManager* TweenManager::Find(TweenId id) {
  if (id.manager == 0 || !Engine::HasCurrent()) return nullptr;
  auto* m = Engine::Current().Service<TweenManager>();
  return m && m->serial_ == id.manager ? m : nullptr;
}

TweenManager& Tweens() { return TweenManager::Of(Engine::Current()); }

std::uint32_t TweenManager::AllocateSlot() {
  std::uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    i = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[i];
  // The generation must survive the reset below: going back to the default could make an old
  // handle to this index match the new tween.
  const std::uint32_t generation = s.generation;
  std::vector<Item> items = std::move(s.items);  // keep its capacity for the next sequence
  items.clear();
  s = Slot{};
  s.index = i;
  s.generation = generation;
  s.items = std::move(items);
  s.state = SlotState::Live;
  ++liveCount_;
  // A recycled slot may lie ahead of the index Update has reached, so the bound taken at the start
  // of the pass is not enough to hold a new tween back until the next frame.
  if (updating_) {
    s.fresh = true;
    freshList_.push_back(i);
  }
  return i;
}

void TweenManager::Release(std::uint32_t index) {
  Slot& s = slots_[index];
  s.state = SlotState::Free;
  // Raising the generation makes the handles to the old tween stale. On wrap-around 0 is skipped,
  // so a live id never carries the generation of a default TweenId.
  if (++s.generation == 0) s.generation = 1;
  // Dropping the callbacks here also frees what they captured. That is why Release must not run
  // while one of them is still executing.
  s.setter = nullptr;
  s.onComplete = nullptr;
  s.onUpdate = nullptr;
  s.items.clear();
  s.target.Reset();
  s.link.Reset();
  free_.push_back(index);
}

TweenId TweenManager::IdOf(std::uint32_t index) const { return {serial_, index, slots_[index].generation}; }

// A dead slot that is not yet released resolves to null as well, so a handle already tests
// inactive inside its own onComplete.
TweenManager::Slot* TweenManager::Resolve(TweenId id) {
  if (id.manager != serial_ || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return s.generation == id.generation && s.state == SlotState::Live ? &s : nullptr;
}

const TweenManager::Slot* TweenManager::Resolve(TweenId id) const {
  return const_cast<TweenManager*>(this)->Resolve(id);
}

// Climbs from a nested tween to the sequence that owns it. SequenceAdd refuses sequences as items,
// so this takes one step at most.
std::uint32_t TweenManager::RootOf(std::uint32_t index) const {
  while (slots_[index].parent != kNone) index = slots_[index].parent;
  return index;
}

bool TweenManager::IsActive(TweenId id) const { return Resolve(id) != nullptr; }

void TweenManager::SetOnComplete(TweenId id, std::function<void()> callback) {
  if (Slot* s = Resolve(id)) s->onComplete = std::move(callback);
}

void TweenManager::SetOnUpdate(TweenId id, std::function<void()> callback) {
  if (Slot* s = Resolve(id)) s->onUpdate = std::move(callback);
}

// [SECTION] Creation ------------------------------------------------------------------------

Tween TweenManager::CreateTween(Property property, GameObject* target, Vec2 argument, float seconds,
                                TweenDef&& def) {
  static_assert(std::size(kProperties) == static_cast<std::size_t>(Property::Sequence) + 1,
                "kProperties needs one row per Property");
  const std::uint32_t i = AllocateSlot();
  Slot& s = slots_[i];
  s.property = property;
  s.ease = def.ease;
  s.loopType = def.loopType;
  s.unscaled = def.unscaled;
  s.relative = def.relative;
  // Any negative count becomes -1 and 0 becomes 1, so later code only tells "below 0" from "at
  // least 1".
  s.loops = def.loops < 0 ? -1 : std::max(def.loops, 1);
  s.delay = std::max(def.delay, 0.0f);
  s.duration = std::max(seconds, 0.0f);
  s.argument = argument;
  s.target = target;
  s.link = def.link;
  s.onComplete = std::move(def.onComplete);
  s.onUpdate = std::move(def.onUpdate);
  if (def.from && target) {
    // The object jumps to the given value now and runs back to where it is.
    const PropertyRow& row = kProperties[static_cast<int>(property)];
    const Vec2 current = row.read(target->transform());
    s.end = current;
    // For an object at y = 2 and an argument of -6, the tween runs from -6 to 2, or from -4 to 2
    // when relative.
    s.start = def.relative ? current + argument : argument;
    // Keeps Startup from reading the start value again, which would replace the pair set here.
    s.preset = true;
    row.write(target->transform(), s.start);
  }
  return Tween(IdOf(i));
}

Tween TweenManager::Move(GameObject& target, Vec2 to, float seconds, TweenDef def) {
  return CreateTween(Property::Position, &target, to, seconds, std::move(def));
}
Tween TweenManager::MoveX(GameObject& target, float to, float seconds, TweenDef def) {
  return CreateTween(Property::PositionX, &target, {to, 0}, seconds, std::move(def));
}
Tween TweenManager::MoveY(GameObject& target, float to, float seconds, TweenDef def) {
  return CreateTween(Property::PositionY, &target, {to, 0}, seconds, std::move(def));
}
Tween TweenManager::LocalMove(GameObject& target, Vec2 to, float seconds, TweenDef def) {
  return CreateTween(Property::LocalPosition, &target, to, seconds, std::move(def));
}
Tween TweenManager::LocalMoveX(GameObject& target, float to, float seconds, TweenDef def) {
  return CreateTween(Property::LocalPositionX, &target, {to, 0}, seconds, std::move(def));
}
Tween TweenManager::LocalMoveY(GameObject& target, float to, float seconds, TweenDef def) {
  return CreateTween(Property::LocalPositionY, &target, {to, 0}, seconds, std::move(def));
}
// The same factor goes to both axes, unlike the one-axis tweens, which leave y at 0.
Tween TweenManager::Scale(GameObject& target, float to, float seconds, TweenDef def) {
  return CreateTween(Property::Scale, &target, {to, to}, seconds, std::move(def));
}
Tween TweenManager::Scale(GameObject& target, Vec2 to, float seconds, TweenDef def) {
  return CreateTween(Property::Scale, &target, to, seconds, std::move(def));
}
Tween TweenManager::ScaleX(GameObject& target, float to, float seconds, TweenDef def) {
  return CreateTween(Property::ScaleX, &target, {to, 0}, seconds, std::move(def));
}
Tween TweenManager::ScaleY(GameObject& target, float to, float seconds, TweenDef def) {
  return CreateTween(Property::ScaleY, &target, {to, 0}, seconds, std::move(def));
}
Tween TweenManager::Rotate(GameObject& target, float degrees, float seconds, TweenDef def) {
  return CreateTween(Property::Rotation, &target, {degrees, 0}, seconds, std::move(def));
}

// Has no target, so only `link` can end it early through a destroyed object. Both ends are fixed
// here, so `from` and `relative` in the definition have no effect.
Tween TweenManager::Value(float from, float to, float seconds, std::function<void(float)> setter, TweenDef def) {
  Tween t = CreateTween(Property::Value, nullptr, {to, 0}, seconds, std::move(def));
  Slot& s = slots_[t.id().index];
  s.start = {from, 0};
  s.end = {to, 0};
  s.preset = true;
  s.setter = std::move(setter);
  return t;
}

// Starts with an empty timeline of length 0. If nothing is added, the sequence completes on its
// first step after the delay.
Sequence TweenManager::CreateSequence(SequenceDef def) {
  const std::uint32_t i = AllocateSlot();
  Slot& s = slots_[i];
  s.property = Property::Sequence;
  s.loopType = def.loopType;
  s.unscaled = def.unscaled;
  s.loops = def.loops < 0 ? -1 : std::max(def.loops, 1);
  s.delay = std::max(def.delay, 0.0f);
  s.link = def.link;
  s.onComplete = std::move(def.onComplete);
  s.onUpdate = std::move(def.onUpdate);
  return Sequence(IdOf(i));
}

// [SECTION] Frame -----------------------------------------------------------------------------

void TweenManager::Update(const Time& time) {
  // From here until it is cleared, AllocateSlot marks new slots as fresh.
  updating_ = true;
  // Slots added by callbacks during the pass are fresh and skipped; the deque keeps `s` valid.
  const std::size_t n = slots_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Slot& s = slots_[i];
    // Nested tweens are skipped because their sequence moves them; stepping them here too would
    // advance them twice.
    if (s.state != SlotState::Live || s.parent != kNone || s.fresh) continue;
    // Checked before the step, so no setter or callback runs for a tween whose target or link is
    // gone.
    if (!Alive(s)) {
      MarkDead(s);
      continue;
    }
    // Picked per root: a nested tween follows its sequence's clock, whatever its own `unscaled`
    // says.
    const double dt = s.unscaled ? time.unscaledDeltaTime() : time.deltaTime();
    if (s.property == Property::Sequence)
      AdvanceSequence(s, dt);
    else
      AdvanceTween(s, dt);
  }
  updating_ = false;
  // Cleared after the whole pass, so these slots take their first step in the next Update.
  for (std::uint32_t i : freshList_) slots_[i].fresh = false;
  freshList_.clear();
  // Released only now, so that no slot is reused while one of its callbacks may still run.
  for (std::uint32_t i : dead_) Release(i);
  dead_.clear();
}

// [SECTION] Tweens ----------------------------------------------------------------------------

double TweenManager::TotalSeconds(const Slot& s) {
  if (s.property == Property::Sequence) {
    return s.loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(s.length) * s.loops;
  }
  if (s.duration <= 0) return 0;
  return s.loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(s.duration) * s.loops;
}

// Fixes both ends of the tween, once, at the moment it begins to move. With `relative`, an object
// at 3 and an argument of -2.5 gives a run from 3 to 0.5.
void TweenManager::Startup(Slot& s) {
  s.started = true;
  if (s.preset) return;
  const PropertyRow& row = kProperties[static_cast<int>(s.property)];
  GameObject* go = s.target.get();
  if (!row.read || !go) return;
  s.start = row.read(go->transform());
  s.end = s.relative ? s.start + s.argument : s.argument;
}

// Turns time after the delay into eased progress. With a duration of 0.5 and three Yoyo passes,
// local 0.7 is 1.4 passes: pass 1 at fraction 0.4, which is odd and so is mirrored to 0.6 before
// easing.
float TweenManager::Progress(const Slot& s, double local) {
  const double total = TotalSeconds(s);
  if (local >= total - kEndEpsilon) {
    // An even number of Yoyo passes ends where it began.
    const bool backAtStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    return backAtStart ? 0.0f : 1.0f;
  }
  const double passes = local / s.duration;
  const double pass = std::floor(passes);
  double fraction = passes - pass;
  if (s.loopType == LoopType::Yoyo && static_cast<long long>(pass) % 2 == 1) fraction = 1 - fraction;
  return Evaluate(s.ease, static_cast<float>(fraction));
}

void TweenManager::ApplyProgress(Slot& s, float progress) {
  // Progress is not clamped, so the Back curves can overshoot: 1.1 on a run from 0 to 10 writes
  // 11.
  const Vec2 v = s.start + (s.end - s.start) * progress;
  if (s.property == Property::Value) {
    if (s.setter) s.setter(v.x);
    return;
  }
  if (GameObject* go = s.target.get()) kProperties[static_cast<int>(s.property)].write(go->transform(), v);
}

// Takes a clock that still includes the delay. A time inside the delay counts as 0 and so writes
// the start value.
void TweenManager::Apply(Slot& s, double clock) {
  ApplyProgress(s, Progress(s, std::max(0.0, clock - s.delay)));
}

void TweenManager::AdvanceTween(Slot& s, double dt) {
  const double clock = s.elapsed + dt;
  s.elapsed = clock;
  // During the delay only the clock moves. Time beyond it is kept: with a delay of 0.1, a clock of
  // 0.12 starts the tween 0.02 in.
  if (clock < s.delay) return;
  if (!s.started) Startup(s);
  Apply(s, clock);
  if (s.onUpdate) {
    s.onUpdate();
    // The callback may have killed this tween. Its slot is still there to read, but finishing it
    // now would run onComplete after a silent kill.
    if (s.state != SlotState::Live) return;
  }
  // An endless tween has loops of -1 and never finishes by itself.
  if (s.loops > 0 && clock - s.delay >= TotalSeconds(s) - kEndEpsilon) Finish(s);
}

// [SECTION] Sequences -------------------------------------------------------------------------
// A pass moves the playhead over [0, length] forwards (Yoyo: every other pass backwards). Each
// step of the playhead is a segment: the callbacks it crosses run, and the nested tweens whose
// span it touches are set to the playhead's time in their own clock. Going forwards items are
// visited in time order, backwards in reverse, so that the item nearest the playhead wins when
// several move the same property. A Restart pass begins by rewinding every tween to its start,
// latest first, without callbacks.

void TweenManager::InsertItem(Slot& sequence, Item item) {
  auto& items = sequence.items;
  // upper_bound places an item after those with an equal time, so items at the same time keep the
  // order in which they were added.
  auto at = std::upper_bound(items.begin(), items.end(), item.time,
                             [](float t, const Item& i) { return t < i.time; });
  items.insert(at, std::move(item));
}

void TweenManager::SequenceAdd(TweenId sequence, Placement where, float atSeconds, TweenId tween) {
  Slot* q = Resolve(sequence);
  Slot* c = Resolve(tween);
  if (!q || q->property != Property::Sequence || q->started) {
    log::Warn("tween: a sequence takes tweens only before it starts");
    return;
  }
  // Time spent in a delay counts as begun too, hence the test on `elapsed` beside `started`.
  if (!c || c == q || c->property == Property::Sequence || c->parent != kNone || c->started || c->elapsed > 0) {
    log::Warn("tween: only a new tween that is in no sequence can join one");
    return;
  }
  const float time = where == Placement::At ? std::max(atSeconds, 0.0f)
                     : where == Placement::End ? q->length
                                               : q->lastInsert;
  // Must come before TotalSeconds below, which would return infinity for an endless tween and make
  // the timeline infinitely long.
  if (c->loops < 0) c->loops = 1;
  // From now on Update skips this tween, and Kill on its handle reaches the sequence through
  // RootOf.
  c->parent = q->index;
  c->elapsed = 0;
  c->done = false;
  q->lastInsert = time;
  // A tween at 1.0 with a delay of 0.5 and two passes of 0.25 ends at 2.0. The length only grows,
  // so a tween that ends earlier leaves it alone.
  q->length = std::max(q->length, static_cast<float>(time + c->delay + TotalSeconds(*c)));
  InsertItem(*q, Item{time, c->index, {}});
}

void TweenManager::SequenceAddCallback(TweenId sequence, Placement where, float atSeconds,
                                       std::function<void()> callback) {
  Slot* q = Resolve(sequence);
  if (!q || q->property != Property::Sequence || q->started) {
    log::Warn("tween: a sequence takes callbacks only before it starts");
    return;
  }
  const float time = where == Placement::At ? std::max(atSeconds, 0.0f)
                     : where == Placement::End ? q->length
                                               : q->lastInsert;
  // A callback placed beyond the end stretches the timeline to its time, so the playhead can reach
  // it.
  q->length = std::max(q->length, time);
  InsertItem(*q, Item{time, kNone, std::move(callback)});
}

void TweenManager::SequenceAddInterval(TweenId sequence, float seconds) {
  Slot* q = Resolve(sequence);
  if (!q || q->property != Property::Sequence || q->started) return;
  // Adds no item, only length: after a 0.5 interval on a timeline of 1.0, the next Append lands at
  // 1.5.
  q->length += std::max(seconds, 0.0f);
}

float TweenManager::SequenceDuration(TweenId sequence) const {
  const Slot* q = Resolve(sequence);
  return q && q->property == Property::Sequence ? q->length : 0.0f;
}

// Sets a nested tween to `clock`, counted from its place on the timeline with its delay included.
// With `fire` false the value is still written, but onUpdate and onComplete stay quiet.
void TweenManager::SeekChild(Slot& c, double clock, bool fire) {
  if (!c.started) {
    // Not started and still in its delay: nothing is written and no start value is read, so items
    // before it can still move the object.
    if (clock < c.delay) {
      c.elapsed = clock;
      return;
    }
    Startup(c);
  }
  c.elapsed = clock;
  Apply(c, clock);
  if (fire && c.onUpdate) c.onUpdate();
  const bool atEnd = clock >= c.delay + TotalSeconds(c) - kEndEpsilon;
  // `done` makes onComplete run once per arrival at the end, although several segments may touch
  // that end. Moving away from the end clears it, so the next pass can report again.
  if (atEnd && !c.done) {
    c.done = true;
    if (fire && c.onComplete) c.onComplete();
  } else if (!atEnd) {
    c.done = false;
  }
}

// Moves the playhead from `from` to `to` and returns false as soon as the sequence is no longer
// live; callers must then stop stepping it.
bool TweenManager::Segment(Slot& seq, double from, double to, bool fire) {
  auto& items = seq.items;  // a started sequence takes no items: this does not reallocate
  const auto visit = [&](Item& it) {
    if (it.child == kNone) {
      if (!fire || !it.callback) return;
      const double t = it.time;
      // The starting point is left out and the end point included, so a callback at 1.0 runs in
      // the step from 0.9 to 1.0 and not again from 1.0 to 1.1. A Yoyo turn at the end also runs
      // it once. `inclusive` lets in a callback lying exactly at the start of a pass.
      const bool crossed = to >= from ? (t > from || (seq.inclusive && t == from)) && t <= to
                                      : t >= to && t < from;
      if (crossed) it.callback();
      return;
    }
    Slot& c = slots_[it.child];
    const double span = c.delay + TotalSeconds(c);
    const double lo = std::min(from, to), hi = std::max(from, to);
    // Tweens that the step does not touch keep their state, so ones still ahead have not read
    // their start value.
    if (it.time > hi || it.time + span < lo) return;
    // The clamp lands a passed tween exactly on its end: placed at 1.0 with a span of 0.5 and a
    // step from 1.4 to 1.7, it is set to 0.5, not 0.7.
    SeekChild(c, std::clamp(to - it.time, 0.0, span), fire);
  };
  if (to >= from) {
    for (std::size_t k = 0; k < items.size(); ++k) {
      visit(items[k]);
      if (seq.state != SlotState::Live) return false;
    }
  } else {
    for (std::size_t k = items.size(); k-- > 0;) {
      visit(items[k]);
      if (seq.state != SlotState::Live) return false;
    }
  }
  return true;
}

void TweenManager::AdvanceSequence(Slot& s, double dt) {
  const double clock = s.elapsed + dt;
  s.elapsed = clock;
  if (clock < s.delay) return;
  if (!s.started) {
    s.started = true;
    s.loop = 0;
    s.playhead = 0;
    // Without this, callbacks at time 0 would be missed, as the first step starts at 0 and leaves
    // out its starting point.
    s.inclusive = true;
  }
  const double length = s.length;
  if (length <= 0) {
    // Nothing but instants at 0: one pass, whatever the loops say.
    if (!Segment(s, 0, 0, true)) return;
    if (s.onUpdate) {
      s.onUpdate();
      if (s.state != SlotState::Live) return;
    }
    Finish(s);
    return;
  }
  const bool forever = s.loops < 0;
  const double total = TotalSeconds(s);
  // Capped at the total, so a long frame cannot run past the last pass.
  const double local = std::min(clock - s.delay, total);
  // One frame may cover several passes, and each is played to its end. With length 1, three
  // Restart loops and the playhead at 0.9, a local time of 2.2 finishes pass 0, plays all of pass
  // 1 and goes to 0.2 in pass 2.
  for (;;) {
    const double passStart = s.loop * length;
    const bool backward = s.loopType == LoopType::Yoyo && s.loop % 2 == 1;
    const bool lastPass = !forever && s.loop >= s.loops - 1;
    // The last pass is handled here even when its time is used up. Otherwise a Restart sequence
    // would be rewound to its start after its final pass.
    if (local < passStart + length || lastPass) {
      const double p = std::min(local - passStart, length);
      // On a backward pass of length 2, 0.5 s into the pass puts the playhead at 1.5.
      const double target = backward ? length - p : p;
      if (!Segment(s, s.playhead, target, true)) return;
      s.playhead = target;
      s.inclusive = false;
      break;
    }
    const double end = backward ? 0 : length;
    if (!Segment(s, s.playhead, end, true)) return;
    s.playhead = end;
    s.inclusive = false;
    ++s.loop;
    if (s.loopType == LoopType::Restart) {
      // Rewinds the nested tweens to their start values before the next pass, with `fire` false so
      // that no callback on the way runs.
      if (!Segment(s, length, 0, false)) return;
      s.playhead = 0;
      // The playhead sits at 0 again, so callbacks at 0 must run for the new pass too.
      s.inclusive = true;
    }
  }
  if (s.onUpdate) {
    s.onUpdate();
    if (s.state != SlotState::Live) return;
  }
  if (!forever && local >= total - kEndEpsilon) Finish(s);
}

// [SECTION] Killing ---------------------------------------------------------------------------

void TweenManager::MarkDead(Slot& s) {
  // Makes a second call harmless: liveCount_ drops once per slot, and the slot enters dead_ once,
  // so it is not put on the free list twice.
  if (s.state != SlotState::Live) return;
  s.state = SlotState::Dead;
  --liveCount_;
  dead_.push_back(s.index);
  // Nested tweens die with their sequence, without their own onComplete.
  for (const Item& it : s.items)
    if (it.child != kNone) MarkDead(slots_[it.child]);
}

void TweenManager::Finish(Slot& s) {
  // Dead before the callback: a callback that kills or completes it again does nothing, and
  // the slot (with the callback) stays until the end of the frame's Update.
  MarkDead(s);
  if (s.onComplete) s.onComplete();
}

void TweenManager::GotoEnd(Slot& s) {
  if (s.property != Property::Sequence) {
    // A tween killed with completion during its delay has no start or end value yet, so they are
    // read now.
    if (!s.started) Startup(s);
    // Forever loops end where a single pass would.
    const bool backAtStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    ApplyProgress(s, backAtStart ? 0.0f : 1.0f);
    return;
  }
  if (!s.started) {
    s.started = true;
    s.loop = 0;
    s.playhead = 0;
  }
  const double length = s.length;
  const bool backAtStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
  const double target = backAtStart ? 0.0 : length;
  // The playhead may be in any pass. With two Yoyo passes of length 2 and the playhead at 0.5, it
  // seeks forward to 2 and then back to 0.
  double head = s.playhead;
  // On a backward pass the forward one has already started the tweens, so the seek can go straight
  // to the target.
  if (!(s.loopType == LoopType::Yoyo && s.loop % 2 == 1)) {
    Segment(s, head, length, false);  // a forward pass first starts every tween in order
    head = length;
  }
  if (head != target) Segment(s, head, target, false);
  s.playhead = target;
}

void TweenManager::KillRoot(std::uint32_t root, bool complete) {
  Slot& s = slots_[root];
  // Callers may hold a list of roots, and the onComplete of an earlier one may have killed this
  // one already.
  if (s.state != SlotState::Live) return;
  if (complete) {
    GotoEnd(s);
    // GotoEnd runs the setters of Value tweens, and such a setter may kill this root. It then ends
    // without onComplete.
    if (s.state == SlotState::Live) Finish(s);
  } else {
    MarkDead(s);
  }
}

// Acts on the root, so killing a nested tween kills or completes its whole sequence.
void TweenManager::Kill(TweenId id, bool complete) {
  if (!Resolve(id)) return;
  KillRoot(RootOf(id.index), complete);
}

// One destroyed target or link among the nested tweens is enough to end the whole sequence.
bool TweenManager::Alive(const Slot& s) const {
  if (Gone(s.target) || Gone(s.link)) return false;
  for (const Item& it : s.items) {
    if (it.child == kNone) continue;
    const Slot& c = slots_[it.child];
    if (Gone(c.target) || Gone(c.link)) return false;
  }
  return true;
}

// Tests a root together with its nested tweens. `viaLink` also counts links to the object itself
// or to a component on it.
bool TweenManager::Touches(const Slot& s, const GameObject& object, bool viaLink) const {
  const ObjectId id = object.objectId();
  const auto hits = [&](const Slot& x) {
    if (x.target.id() == id) return true;
    if (!viaLink || x.link.id().IsNull()) return false;
    if (x.link.id() == id) return true;
    // A link may name a component instead of the object, so its owner is compared as well. A link
    // that no longer resolves gives null and does not match.
    const auto* component = dynamic_cast<const Component*>(x.link.get());
    return component && &component->gameObject() == &object;
  };
  if (hits(s)) return true;
  for (const Item& it : s.items)
    if (it.child != kNone && hits(slots_[it.child])) return true;
  return false;
}

// Kills through targets and links alike. MarkDead runs no callback, so slots_ cannot change during
// this loop.
void TweenManager::BeforeDestroy(GameObject& object) {
  if (liveCount_ == 0) return;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (s.state == SlotState::Live && s.parent == kNone && Touches(s, object, true)) MarkDead(s);
  }
}

int TweenManager::KillTweensOf(const GameObject& target, bool complete) {
  // Collected first: completion callbacks may start new tweens on the same target, and those
  // live on. The swap keeps a nested call from clobbering the list.
  std::vector<std::uint32_t> roots;
  roots.swap(scratch_);
  roots.clear();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    // Links do not count here: a tween that only has this object as its `link` goes on running.
    if (s.state == SlotState::Live && s.parent == kNone && Touches(s, target, false))
      roots.push_back(static_cast<std::uint32_t>(i));
  }
  for (std::uint32_t i : roots) KillRoot(i, complete);
  // Counts roots, so a sequence with three tweens on the target adds one.
  const int count = static_cast<int>(roots.size());
  roots.clear();
  // Hands the larger buffer back for reuse; a nested call may have left one of its own in
  // scratch_.
  if (roots.capacity() > scratch_.capacity()) roots.swap(scratch_);
  return count;
}

// Works on a list taken before the first kill, so tweens started by completion callbacks stay
// alive.
void TweenManager::KillAll(bool complete) {
  std::vector<std::uint32_t> roots;
  roots.swap(scratch_);
  roots.clear();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (s.state == SlotState::Live && s.parent == kNone) roots.push_back(static_cast<std::uint32_t>(i));
  }
  for (std::uint32_t i : roots) KillRoot(i, complete);
  roots.clear();
  if (roots.capacity() > scratch_.capacity()) roots.swap(scratch_);
}

}  // namespace eng
