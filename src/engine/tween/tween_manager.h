#pragma once
// TweenManager: owns and runs every tween and sequence of one engine.
//
// It is an engine service and system: eng::Tweens() creates it on first use and registers it, and
// the engine updates it every frame after components' Update, invokes and routines (before
// LateUpdate), with scaled or unscaled delta time per tween. Storage is a slot pool: a finished
// tween's slot is reused, so a steady game allocates nothing per frame here.
//
// See tween.h for the semantics and usage, sequence.h for timelines.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace eng {

class TweenManager final : public EngineSystem, public EngineService {
 public:
  TweenManager();
  ~TweenManager() override;

  /// The manager of `engine`, created and registered as a system on first use.
  static TweenManager& Of(Engine& engine);
  /// The manager that issued `id`, if it still exists in the current engine.
  static TweenManager* Find(TweenId id);

  // --- Transform tweens on `target` (seconds, world units, degrees) -------------------------
  /// World position to `to`.
  Tween Move(GameObject& target, Vec2 to, float seconds, TweenDef def = {});
  /// World x to `to`.
  Tween MoveX(GameObject& target, float to, float seconds, TweenDef def = {});
  /// World y to `to`.
  Tween MoveY(GameObject& target, float to, float seconds, TweenDef def = {});
  /// Position local to the parent to `to`.
  Tween LocalMove(GameObject& target, Vec2 to, float seconds, TweenDef def = {});
  Tween LocalMoveX(GameObject& target, float to, float seconds, TweenDef def = {});
  Tween LocalMoveY(GameObject& target, float to, float seconds, TweenDef def = {});
  /// Local scale to (`to`, `to`).
  Tween Scale(GameObject& target, float to, float seconds, TweenDef def = {});
  /// Local scale to `to`.
  Tween Scale(GameObject& target, Vec2 to, float seconds, TweenDef def = {});
  Tween ScaleX(GameObject& target, float to, float seconds, TweenDef def = {});
  Tween ScaleY(GameObject& target, float to, float seconds, TweenDef def = {});
  /// World z rotation to `degrees`, counted straight (no shortest path): from 0 to -360 is one
  /// full clockwise turn.
  Tween Rotate(GameObject& target, float degrees, float seconds, TweenDef def = {});

  /// A float from `from` to `to`, handed to `setter` every step (colours, alpha, clip values).
  /// Set `def.link` to the owner of what the setter touches.
  Tween Value(float from, float to, float seconds, std::function<void(float)> setter, TweenDef def = {});

  /// An empty timeline; fill it in the same frame (sequence.h).
  Sequence CreateSequence(SequenceDef def = {});

  /// Kills every tween moving `target`, and every sequence with a tween on it. Returns how many.
  int KillTweensOf(const GameObject& target, bool complete = false);
  /// Kills every tween and sequence.
  void KillAll(bool complete = false);

  /// Live tweens and sequences, the tweens inside sequences included.
  std::size_t activeCount() const { return liveCount_; }
  /// Slots of storage, live or free (tests: a steady game stops growing it).
  std::size_t slotCount() const { return slots_.size(); }

  // --- Behind the handles (Tween, Sequence) ---------------------------------------------------
  bool IsActive(TweenId id) const;
  void Kill(TweenId id, bool complete);
  void SetOnComplete(TweenId id, std::function<void()> callback);
  void SetOnUpdate(TweenId id, std::function<void()> callback);
  enum class Placement : std::uint8_t { At, End, WithLast };
  void SequenceAdd(TweenId sequence, Placement where, float atSeconds, TweenId tween);
  void SequenceAddCallback(TweenId sequence, Placement where, float atSeconds, std::function<void()> callback);
  void SequenceAddInterval(TweenId sequence, float seconds);
  float SequenceDuration(TweenId sequence) const;

  // --- EngineSystem ---------------------------------------------------------------------------
  void Update(const Time& time) override;
  void BeforeDestroy(GameObject& object) override;

 private:
  static constexpr std::uint32_t kNone = 0xffffffffu;

  enum class Property : std::uint8_t {
    Position, PositionX, PositionY, LocalPosition, LocalPositionX, LocalPositionY,
    Scale, ScaleX, ScaleY, Rotation, Value, Sequence,
  };
  enum class SlotState : std::uint8_t { Free, Live, Dead };

  struct Item {
    float time = 0;                 // seconds from the start of the timeline
    std::uint32_t child = kNone;    // a tween slot, or kNone for a callback
    std::function<void()> callback;
  };

  struct Slot {
    std::uint32_t index = 0;
    std::uint32_t generation = 1;
    SlotState state = SlotState::Free;
    Property property = Property::Value;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    bool preset = false;    // start and end were set at creation (`from`, Value)
    bool started = false;   // past its delay once: start and end values are read
    bool fresh = false;     // created during this Update: waits for the next frame
    bool done = false;      // nested: the playhead is at or past its end
    bool inclusive = false; // sequence: callbacks exactly at the playhead still fire
    int loops = 1;
    float delay = 0;
    float duration = 0;
    double elapsed = 0;     // seconds since creation, delay included (nested: since its insert time)
    Vec2 argument;          // the value the call site gave
    Vec2 start, end;
    Handle<GameObject> target;
    Handle<Object> link;
    std::uint32_t parent = kNone;
    std::function<void(float)> setter;
    std::function<void()> onComplete, onUpdate;
    // Sequences.
    std::vector<Item> items;  // sorted by time, insertion order among equals
    float length = 0;         // one pass, seconds
    float lastInsert = 0;
    int loop = 0;             // current pass
    double playhead = 0;      // position in the current pass, 0..length
  };

  Tween CreateTween(Property property, GameObject* target, Vec2 argument, float seconds, TweenDef&& def);
  std::uint32_t AllocateSlot();
  Slot* Resolve(TweenId id);
  const Slot* Resolve(TweenId id) const;
  TweenId IdOf(std::uint32_t index) const;
  std::uint32_t RootOf(std::uint32_t index) const;

  void AdvanceTween(Slot& s, double dt);
  void AdvanceSequence(Slot& s, double dt);
  void Startup(Slot& s);
  void Apply(Slot& s, double clock);
  void ApplyProgress(Slot& s, float progress);
  static float Progress(const Slot& s, double local);
  void SeekChild(Slot& child, double clock, bool fire);
  bool Segment(Slot& seq, double from, double to, bool fire);
  void GotoEnd(Slot& s);
  void Finish(Slot& s);
  void MarkDead(Slot& s);
  void Release(std::uint32_t index);
  static void InsertItem(Slot& sequence, Item item);
  void KillRoot(std::uint32_t root, bool complete);
  bool Alive(const Slot& s) const;
  bool Touches(const Slot& s, const GameObject& object, bool viaLink) const;
  static double TotalSeconds(const Slot& s);  // loops included, delay excluded; inf if forever

  std::uint32_t serial_;
  std::deque<Slot> slots_;  // a deque: callbacks may add slots while a slot is being run
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> dead_;   // killed, released at the end of the next Update
  std::vector<std::uint32_t> freshList_;
  std::vector<std::uint32_t> scratch_;
  std::size_t liveCount_ = 0;
  bool updating_ = false;
};

/// The tween manager of the current engine, created and registered on first use.
TweenManager& Tweens();

}  // namespace eng
