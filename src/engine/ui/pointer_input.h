#pragma once
// Pointer input: mouse and fingers press the topmost clickable under them.
//
// - Each pointer (0 the mouse, 1.. the fingers) is tracked on its own, so one thumb can hold a
//   walk button while another taps attack.
// - A press picks the topmost pickable item under the point: HUD items over world items, then
//   the higher sorting layer, order in layer and the later-made item. Its `onClick` runs, then
//   `touchDown` reports the gesture with the picked object (null when the press hit nothing).
// - A shown button whose collider is off (locked) stops a press that lands on it: nothing under
//   it is pressed, and `refused` reports it, so the game can say no. A locked item with no
//   handler (a list's frame) stays transparent.
// - The item stays held until the pointer lifts or slides off it; IsHeld answers for
//   hold-to-walk buttons. Keys and gamepads press items through the same path (ButtonInput).
//
// Positions are canvas pixels (origin top-left, y down) of the logical 16:9 view.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Clickable;
class GameObject;

/// One touch-down, as the gesture source reports it.
struct TouchGesture {
  Handle<GameObject> pickedObject;  // the object under the finger; null when none
  Vec2 position;                    // canvas pixels
  int pointer = 0;                  // 0 mouse, 1.. fingers, kFirstButtonSlot.. keys and pads
};

/// One outermost call into the pointer input, as a recorder sees it (calls that handlers make
/// from inside it are part of it and not reported again).
struct PointerCall {
  enum class Kind : std::uint8_t { Press, Move, Release, PressObject, ReleaseSlot, ReleaseAll };
  Kind kind = Kind::Press;
  int slot = 0;                        // pointer or button slot
  Vec2 pixel;                          // Press, Move: canvas pixels
  const GameObject* object = nullptr;  // PressObject: the pressed object
};

class PointerInput : public EngineService {
 public:
  static constexpr int kMaxPointers = 16;       // the mouse and 15 fingers
  static constexpr int kFirstButtonSlot = kMaxPointers;
  static constexpr int kSlotCount = kMaxPointers + 16;

  explicit PointerInput(Engine& engine);
  /// The pointer input of `engine`, made on first use.
  static PointerInput& Get(Engine& engine);
  static PointerInput& Get() { return Get(Engine::Current()); }

  /// Size of the canvas the positions refer to, in pixels (the platform sets it every frame).
  void setCanvasSize(Vec2 pixels) { canvasSize_ = pixels; }
  Vec2 canvasSize() const { return canvasSize_; }

  /// Pointer `pointer` (0..kMaxPointers-1) went down at `pixel`.
  void Press(int pointer, Vec2 pixel);
  /// Pointer `pointer` moved to `pixel`; leaving the held item's collider ends the hold.
  void Move(int pointer, Vec2 pixel);
  /// Pointer `pointer` lifted.
  void Release(int pointer);
  /// Presses `object` for slot `slot` (kFirstButtonSlot..kSlotCount-1) as if tapped, when it
  /// carries a pickable Clickable. Returns whether it did.
  bool PressObject(int slot, GameObject& object);
  /// Ends whatever slot `slot` holds (any slot: pointers or buttons).
  void ReleaseSlot(int slot);
  /// Lifts every pointer and button (focus lost).
  void ReleaseAll();

  /// The topmost pickable object under `pixel`, or null.
  GameObject* Pick(Vec2 pixel) const;
  /// True while any pointer or button holds `object`.
  bool IsHeld(const GameObject& object) const;
  bool IsDown(int pointer) const;

  /// Sees every outermost call before it acts (replays record and feed back the same calls).
  void setObserver(std::function<void(const PointerCall&)> observer) { observer_ = std::move(observer); }

  /// The touch-gesture source: one report per press.
  Event<TouchGesture>& touchDown() { return touchDown_; }
  /// One report per press a locked button refused (its object in `pickedObject`), whether a
  /// finger, a key or a pad pressed it.
  Event<TouchGesture>& refused() { return refused_; }
  /// Reports `object`'s refusal for slot `slot` when it is a shown, locked button; true if so.
  bool RefuseIfLocked(int slot, GameObject& object);

  // Clickables register while enabled.
  void Register(Clickable* clickable);
  void Unregister(Clickable* clickable);
  std::size_t clickableCount() const { return clickables_.size(); }
  /// The enabled clickables, in the order they registered.
  const std::vector<Clickable*>& clickables() const { return clickables_; }

 private:
  struct Slot {
    bool down = false;
    Handle<GameObject> held;
  };
  void Begin(int slot, GameObject* picked, Vec2 pixel);
  /// The topmost locked button under `pixel` that ranks above `over` (null: any), or null.
  const Clickable* LockedAbove(Vec2 pixel, const GameObject* over) const;
  Clickable* PickableOn(const GameObject& object) const;

  // Reports `call` when it is the outermost one; the depth unwinds when the scope ends.
  class CallScope {
   public:
    CallScope(PointerInput& input, const PointerCall& call);
    ~CallScope() { --input_.callDepth_; }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

   private:
    PointerInput& input_;
  };

  Engine& engine_;
  std::function<void(const PointerCall&)> observer_;
  int callDepth_ = 0;
  Vec2 canvasSize_{1280, 720};
  std::array<Slot, kSlotCount> slots_{};
  std::vector<Clickable*> clickables_;
  Event<TouchGesture> touchDown_;
  Event<TouchGesture> refused_;
};

}  // namespace eng
