/*
 * Turns presses, moves and lifts, and object presses by slot, into handler calls on the registered
 * clickables and into gesture events. A press is hit-tested through the view and object
 * transforms, then stored in its slot as a weak handle; later moves and releases work from that
 * slot and do not pick again. Slot state is updated before the matching handler runs, so a handler
 * that calls back in sees the new state. The canvas size has to match the pixels passed in,
 * because both hit tests and reported positions go through it.
 */
#include "engine/ui/pointer_input.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/clickable.h"
#include "engine/ui/view.h"

namespace eng {
namespace {

bool ValidSlot(int slot) { return slot >= 0 && slot < PointerInput::kSlotCount; }

// Shown, with a handler, but its collider off: it refuses presses rather than letting them by.
bool LockedButton(const Clickable& c) {
  // With neither handler set the item does not count as locked, so a press passes through to what
  // lies below.
  return !c.colliderEnabled && (c.onClick || c.onRelease) && c.isActiveAndEnabled() && !c.gameObject().isDestroying();
}

// Higher ranks draw later, so they are on top.
auto Rank(const Clickable& c) {
  // Tuples compare left to right, so space decides first: a HUD item on layer 0, (1, 0, ...),
  // beats a world item on layer 50, (0, 50, ...). The sequence number settles what is still equal.
  return std::make_tuple(c.EffectiveSpace() == DrawSpace::Hud ? 1 : 0, c.EffectiveLayer(), c.EffectiveOrder(),
                         c.sequence());
}

// Calls `which` handler of `c` with `target`. The handler may change the item (even its own
// handler), so it is not called in place; it is moved out for the call rather than copied (a copy
// of a handler that captures more than two pointers is a heap allocation on every press), and put
// back unless the handler set another or the item went away meanwhile.
void Call(Clickable& c, Clickable::Handler Clickable::*which, GameObject& target) {
  // The handle is taken before the call because the handler may destroy the item; `c` must not be
  // touched afterwards except through it.
  const Handle<Clickable> item(c);
  Clickable::Handler handler = std::move(c.*which);
  handler(target);
  if (Clickable* still = item.get(); still && !(still->*which)) still->*which = std::move(handler);
}

}  // namespace

PointerInput::CallScope::CallScope(PointerInput& input, const PointerCall& call) : input_(input) {
  // The depth is raised before the observer runs, so calls the observer makes are not reported
  // either. A Press that first ends an old press reports only the Press: the inner ReleaseSlot
  // finds the depth at 1.
  if (input_.callDepth_++ == 0 && input_.observer_) input_.observer_(call);
}

PointerInput::PointerInput(Engine& engine) : engine_(engine) { clickables_.reserve(128); }

PointerInput& PointerInput::Get(Engine& engine) {
  if (auto* input = engine.Service<PointerInput>()) return *input;
  return engine.Provide(std::make_unique<PointerInput>(engine));
}

void PointerInput::Register(Clickable* clickable) {
  // A second registration is ignored, so one Unregister is enough to remove the pointer.
  if (std::find(clickables_.begin(), clickables_.end(), clickable) == clickables_.end())
    clickables_.push_back(clickable);
}

void PointerInput::Unregister(Clickable* clickable) {
  clickables_.erase(std::remove(clickables_.begin(), clickables_.end(), clickable), clickables_.end());
}

GameObject* PointerInput::Pick(Vec2 pixel) const {
  const Affine toWorld = ComputeView(engine_, DrawSpace::World, canvasSize_).toCanvas.Inverse();
  const Affine toHud = ComputeView(engine_, DrawSpace::Hud, canvasSize_).toCanvas.Inverse();
  const Vec2 worldPoint = toWorld.Apply(pixel), hudPoint = toHud.Apply(pixel);
  const Clickable* best = nullptr;
  for (const Clickable* c : clickables_) {
    if (!c->Pickable()) continue;
    const Vec2 point = c->EffectiveSpace() == DrawSpace::Hud ? hudPoint : worldPoint;
    // The point is carried back into the object's own space, so rotation and scale are handled by
    // the inverse transform and Contains tests an unturned shape.
    const Vec2 local = WorldTransform(c->gameObject()).Inverse().Apply(point);
    if (!c->Contains(local)) continue;
    if (!best || Rank(*best) < Rank(*c)) best = c;
  }
  return best ? &best->gameObject() : nullptr;
}

const Clickable* PointerInput::LockedAbove(Vec2 pixel, const GameObject* over) const {
  // With nothing pickable below, any locked button under the point qualifies; otherwise it must
  // rank strictly higher, so a locked button behind a live one does not block it.
  const Clickable* below = over ? PickableOn(*over) : nullptr;
  const Affine toWorld = ComputeView(engine_, DrawSpace::World, canvasSize_).toCanvas.Inverse();
  const Affine toHud = ComputeView(engine_, DrawSpace::Hud, canvasSize_).toCanvas.Inverse();
  const Clickable* best = nullptr;
  for (const Clickable* c : clickables_) {
    if (!LockedButton(*c)) continue;
    const Vec2 point = (c->EffectiveSpace() == DrawSpace::Hud ? toHud : toWorld).Apply(pixel);
    if (!c->Contains(WorldTransform(c->gameObject()).Inverse().Apply(point))) continue;
    if (below && !(Rank(*below) < Rank(*c))) continue;
    if (!best || Rank(*best) < Rank(*c)) best = c;
  }
  return best;
}

bool PointerInput::RefuseIfLocked(int slot, GameObject& object) {
  for (const Clickable* c : clickables_)
    if (&c->gameObject() == &object && LockedButton(*c)) {
      const Affine toCanvas = ComputeView(engine_, c->EffectiveSpace(), canvasSize_).toCanvas;
      // The slot number is only passed on in the gesture; no slot changes state here.
      refused_.Raise(TouchGesture{Handle<GameObject>(object), toCanvas.Apply(WorldTransform(object).Apply(c->offset)), slot});
      return true;
    }
  return false;
}

Clickable* PointerInput::PickableOn(const GameObject& object) const {
  for (Clickable* c : clickables_)
    if (&c->gameObject() == &object && c->Pickable()) return c;
  return nullptr;
}

void PointerInput::Begin(int slot, GameObject* picked, Vec2 pixel) {
  slots_[slot].down = true;
  // Stored before onClick runs, so IsHeld is already true inside the handler.
  slots_[slot].held = picked;
  if (picked) {
    Clickable* c = PickableOn(*picked);
    if (c && c->onClick) Call(*c, &Clickable::onClick, *picked);
  }
  touchDown_.Raise(TouchGesture{Handle<GameObject>(picked), pixel, slot});
}

void PointerInput::Press(int pointer, Vec2 pixel) {
  const CallScope scope(*this, {PointerCall::Kind::Press, pointer, pixel, nullptr});
  if (pointer < 0 || pointer >= kMaxPointers) return;
  if (slots_[pointer].down) ReleaseSlot(pointer);  // a lost release: end the old press first
  GameObject* picked = Pick(pixel);
  if (const Clickable* locked = LockedAbove(pixel, picked)) {
    // The slot is down but holds nothing, so a later move or lift of this pointer runs no handler.
    slots_[pointer].down = true;
    slots_[pointer].held.Reset();
    refused_.Raise(TouchGesture{Handle<GameObject>(&locked->gameObject()), pixel, pointer});
    touchDown_.Raise(TouchGesture{Handle<GameObject>(), pixel, pointer});
    return;
  }
  Begin(pointer, picked, pixel);
}

void PointerInput::Move(int pointer, Vec2 pixel) {
  const CallScope scope(*this, {PointerCall::Kind::Move, pointer, pixel, nullptr});
  if (pointer < 0 || pointer >= kMaxPointers || !slots_[pointer].down) return;
  GameObject* held = slots_[pointer].held.get();
  // Once a hold has ended by sliding off, sliding back does not restore it; that takes a new
  // press.
  if (!held) return;
  Clickable* c = PickableOn(*held);
  const Affine toUnits =
      ComputeView(engine_, c ? c->EffectiveSpace() : DrawSpace::Hud, canvasSize_).toCanvas.Inverse();
  if (c && c->Contains(WorldTransform(*held).Inverse().Apply(toUnits.Apply(pixel)))) return;
  // Dropped before onRelease, so the lift that follows cannot run the handler a second time.
  slots_[pointer].held.Reset();
  if (c && c->onRelease) Call(*c, &Clickable::onRelease, *held);
}

void PointerInput::Release(int pointer) {
  const CallScope scope(*this, {PointerCall::Kind::Release, pointer, {}, nullptr});
  if (pointer < 0 || pointer >= kMaxPointers) return;
  ReleaseSlot(pointer);
}

bool PointerInput::PressObject(int slot, GameObject& object) {
  const CallScope scope(*this, {PointerCall::Kind::PressObject, slot, {}, &object});
  const Clickable* c = ValidSlot(slot) ? PickableOn(object) : nullptr;
  // A refused press leaves the slot's current hold untouched, since the old press is ended only
  // after this check.
  if (!c) return false;
  if (slots_[slot].down) ReleaseSlot(slot);
  // Report the press where the item is on screen, as if a finger had touched its centre.
  const Affine toCanvas = ComputeView(engine_, c->EffectiveSpace(), canvasSize_).toCanvas;
  Begin(slot, &object, toCanvas.Apply(WorldTransform(object).Apply(c->offset)));
  return true;
}

void PointerInput::ReleaseSlot(int slot) {
  const CallScope scope(*this, {PointerCall::Kind::ReleaseSlot, slot, {}, nullptr});
  if (!ValidSlot(slot) || !slots_[slot].down) return;
  GameObject* held = slots_[slot].held.get();
  // Cleared first, so a handler that releases the same slot again returns at the check above
  // instead of recursing.
  slots_[slot] = Slot{};
  if (!held) return;
  for (Clickable* c : clickables_)
    if (&c->gameObject() == held && c->onRelease) {
      Call(*c, &Clickable::onRelease, *held);
      // Leaving at once also matters because the handler may register or unregister clickables,
      // which would invalidate this loop's iterators.
      break;
    }
}

void PointerInput::ReleaseAll() {
  const CallScope scope(*this, {PointerCall::Kind::ReleaseAll, 0, {}, nullptr});
  for (int i = 0; i < kSlotCount; ++i) ReleaseSlot(i);
}

bool PointerInput::IsHeld(const GameObject& object) const {
  for (const Slot& s : slots_)
    if (s.down && s.held.get() == &object) return true;
  return false;
}

// Tells whether the slot is pressed, not whether it holds something: it stays true after a slide
// off or a refused press, until the release.
bool PointerInput::IsDown(int pointer) const { return ValidSlot(pointer) && slots_[pointer].down; }

}  // namespace eng
