#pragma once
// The engine: owns every GameObject, runs the frame, and hosts the facilities (physics,
// animation, tweens, audio) as systems and services.
//
// [SECTION] index
//   Engine access      Current(): the engine of this process (one at a time)
//   Objects            CreateObject, Instantiate, Destroy, Find*, DontDestroyOnLoad
//   Frame              Step(): starts, fixed steps, Update, invokes, routines, LateUpdate, end
//   Facilities         AddSystem (per-frame hooks), Provide/Service (one instance per type)
//
// One frame, in order:
//   1. Start of every component enabled since the last frame
//   2. fixed steps of 0.02 s scaled time (FixedUpdate, then systems' FixedStep: physics)
//   3. Update of every started, active component
//   4. timed invocations that are due, then routines whose wait is over
//   5. systems' Update (tweens, animation), LateUpdate of components, systems' LateUpdate
//   6. end of frame: due delayed destroys, destruction, then a pending scene load

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/fixed_name.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace eng {

class Camera;
class Drawable;

/// A facility's per-frame hooks. Systems run in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Every fixed step, after components' FixedUpdate. `dt` is 0.02 s of scaled time.
  virtual void FixedStep(float /*dt*/) {}
  /// Every frame, after components' Update, invokes and routines.
  virtual void Update(const Time& /*time*/) {}
  /// Every frame, after components' LateUpdate.
  virtual void LateUpdate(const Time& /*time*/) {}
  /// Before objects are destroyed at the end of a frame (bodies, tweens can let go of them).
  virtual void BeforeDestroy(GameObject& /*object*/) {}
};

/// A facility's shared state, one instance per type, found with Engine::Service<T>().
class EngineService {
 public:
  virtual ~EngineService() = default;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this process. Exactly one exists while the game or a test runs.
  static Engine& Current();
  static bool HasCurrent();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Resources& resources() { return resources_; }
  SceneManager& scenes() { return scenes_; }

  // --- Objects -------------------------------------------------------------------------
  /// Creates an empty object, active, at the origin (or local origin under `parent`).
  GameObject& CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
  /// Builds `tmpl`, places it at `position` (local to `parent` when given) and activates it.
  GameObject& Instantiate(const Template& tmpl, Vec2 position = {}, float rotation = 0,
                          GameObject* parent = nullptr);
  /// Destroys the object and its children at the end of this frame, or after `delay` seconds
  /// of game time.
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(GameObject* object, float delay = 0) { if (object) Destroy(*object, delay); }
  /// Removes one component at the end of this frame.
  void Destroy(Component& component);
  /// Keeps the root of `object` alive across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  /// The first active object with `tag`, or null. Indexed: no scan of every object.
  GameObject* FindWithTag(std::string_view tag) const;
  /// Every active object with `tag`, appended to `out`.
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  /// The first active object named `name`, or null.
  GameObject* Find(std::string_view name) const;
  /// Every object, active or not (tests, tools).
  const std::vector<GameObject*>& objects() const { return objectList_; }
  std::size_t objectCount() const { return objectList_.size(); }

  /// While a build scope is open, new objects and components wait with Awake and OnEnable
  /// until the outermost scope closes; then all are activated in creation order.
  class BuildScope {
   public:
    explicit BuildScope(Engine& e) : engine_(e) { ++engine_.buildDepth_; }
    ~BuildScope() { engine_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

  // --- Frame -----------------------------------------------------------------------------
  /// Runs one frame of `realSeconds` (1/60 headless).
  void Step(float realSeconds);
  /// Runs frames of `frameSeconds` until `seconds` of real time have passed.
  void RunFor(float seconds, float frameSeconds = 1.0f / 60.0f);
  /// Loads the scene now (tests and the first scene); normally use scenes().LoadScene.
  bool LoadSceneNow(std::string_view name);

  /// Application focus: sends OnApplicationPause(paused) to every live component.
  void NotifyApplicationPause(bool paused);
  /// Sends OnApplicationQuit to every live component.
  void NotifyApplicationQuit();

  // --- Facilities ------------------------------------------------------------------------
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  template <class S>
  S& Provide(std::unique_ptr<S> service) {
    S& ref = *service;
    const std::size_t slot = ServiceSlot<S>();
    if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1, nullptr);
    serviceSlots_[slot] = service.get();
    services_[std::type_index(typeid(S))] = std::move(service);
    serviceOrder_.push_back({std::type_index(typeid(S)), slot});
    return ref;
  }
  template <class S>
  S* Service() const {
    const std::size_t slot = ServiceSlot<S>();
    return slot < serviceSlots_.size() ? static_cast<S*>(serviceSlots_[slot]) : nullptr;
  }

  /// Every drawable component alive (the renderer filters and sorts them).
  const std::vector<Drawable*>& drawables() const { return drawables_; }
  void RegisterDrawable(Drawable* d);
  void UnregisterDrawable(Drawable* d);
  /// Every camera component alive, in creation order (the renderer and picking choose from them).
  const std::vector<Camera*>& cameras() const { return cameras_; }
  void RegisterCamera(Camera* c);
  void UnregisterCamera(Camera* c);

  // --- Used by Component -------------------------------------------------------------------
  void AddInvoke(Component& owner, std::string_view name, float delay, void (*thunk)(Component*, const void*),
                 const void* method, std::size_t size);
  void CancelInvokes(const Component& owner, std::string_view name, bool all);
  bool HasInvoke(const Component& owner, std::string_view name) const;
  void AddRoutine(Component& owner, std::string_view name, Routine routine);
  void StopRoutines(const Component& owner, std::string_view name, bool all);
  std::size_t routineCount() const;
  std::size_t invokeCount() const;

 private:
  friend class GameObject;
  friend class Component;

  struct InvokeEntry {
    ObjectId owner;
    FixedName name;
    double due = 0;
    std::uint64_t sequence = 0;
    void (*thunk)(Component*, const void*) = nullptr;
    alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
    bool live = false;
  };
  struct RoutineEntry {
    ObjectId owner;
    FixedName name;
    Routine::Handle handle;
    bool running = false;
    bool killed = false;
  };
  struct DelayedDestroy {
    Handle<GameObject> object;
    double due;
  };

  void EndBuild();
  void OnObjectCreated(GameObject& object);
  void OnComponentAttached(Component& component);
  void Activate(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void PropagateActive(GameObject& object, bool becameActive);
  // Names and tags to the objects that bear them; hashed, as the game looks names up every frame.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameIndex = std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>>;
  void IndexAdd(NameIndex& index, const std::string& key, GameObject* o);
  void IndexRemove(NameIndex& index, const std::string& key, GameObject* o);
  /// The objects indexed under `tag`, or null when none ever bore it.
  const std::vector<GameObject*>* TagList(std::string_view tag) const;

  void RunStarts();
  void RunInvokes();
  void RunRoutines();
  void ResumeRoutine(RoutineEntry& entry);
  void EndOfFrame();
  void DestroyNow(GameObject& object);
  void MarkDestroying(GameObject& root);
  /// Takes `c` out of the list of components that get callbacks (its slot goes null).
  void ForgetBehaviour(Component& c);
  void ApplySceneLoad();
  void SweepComponents();
  // Components in creation order, less those whose step of this kind is the empty one; beside
  // them, a bit for each telling whether it is started and enabled, so that the hidden pooled
  // copies (most of a battle's entries) are passed over 64 at a time.
  struct StepList {
    std::vector<Component*> items;
    std::vector<std::uint64_t> live;  // bit i % 64 of word i / 64: items[i] is stepped
    std::size_t holes = 0;            // null items, closed up once they are many

    void Add(Component* c) {
      if (items.size() % 64 == 0) live.push_back(0);
      items.push_back(c);
    }
    bool IsLive(std::size_t i) const { return (live[i / 64] >> (i % 64)) & 1u; }
    void SetLive(std::size_t i, bool on) {
      const std::uint64_t bit = std::uint64_t{1} << (i % 64);
      live[i / 64] = on ? live[i / 64] | bit : live[i / 64] & ~bit;
    }
  };
  /// Steps every component of `list` with `step`; one that turns out to have no such step leaves.
  void StepAll(StepList& list, void (Component::*step)(), std::uint8_t unused, std::size_t Component::*slot);
  /// Copies whether `c` is started and enabled into its step lists.
  void NoteLive(Component& c);
  /// The three step lists, each with the component's field that holds its place there.
  std::array<std::pair<StepList*, std::size_t Component::*>, 3> StepLists();

  Time time_;
  Resources resources_;
  SceneManager scenes_;
  float fixedAccumulator_ = 0;

  std::vector<std::unique_ptr<GameObject>> objectsOwned_;
  std::vector<GameObject*> objectList_;
  std::vector<Component*> behaviours_;  // every attached component, creation order; null = removed
  std::size_t behaviourHoles_ = 0;
  // The same order, less the components whose step of that kind is the empty one.
  StepList fixedSteppers_, updateSteppers_, lateSteppers_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> startScratch_;
  std::vector<GameObject*> pendingActivation_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  // The other halves of the two queues while they are worked through, and the object trees of
  // teardowns: kept so that their room is reused, frame after frame.
  std::vector<GameObject*> destroying_;
  std::vector<Component*> destroyingComponents_;
  std::vector<std::vector<GameObject*>> spareTrees_;
  std::vector<DelayedDestroy> delayedDestroys_;
  NameIndex tagIndex_;
  NameIndex nameIndex_;
  // The index never erases an entry, so a tag's list stays where it is: the last tags looked up
  // are kept with their lists, and asking again for one ("Player", "Enemy", "Boss", many times a
  // frame) compares a few bytes kept here rather than hashing the tag and walking to its node.
  struct TagMemo {
    std::array<char, 23> text{};  // the tag; longer ones are not kept
    std::uint8_t size = 0;
    const std::vector<GameObject*>* list = nullptr;
  };
  mutable std::array<TagMemo, 4> tagMemo_{};
  mutable std::size_t nextTagMemo_ = 0;
  int buildDepth_ = 0;
  bool behavioursDirty_ = false;

  std::vector<InvokeEntry> invokes_;
  std::vector<std::size_t> dueScratch_;
  std::uint64_t invokeSequence_ = 0;
  std::vector<RoutineEntry> routines_;

  std::vector<EngineSystem*> systems_;
  std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
  std::vector<std::pair<std::type_index, std::size_t>> serviceOrder_;  // with each one's slot
  // The services again, by a number each type draws on first use: a look-up (several a spawn)
  // is an index, where the table above hashes the type's name.
  std::vector<EngineService*> serviceSlots_;
  static std::size_t NewServiceSlot();
  template <class S>
  static std::size_t ServiceSlot() {
    static const std::size_t slot = NewServiceSlot();
    return slot;
  }
  std::vector<Drawable*> drawables_;
  std::vector<Camera*> cameras_;
};

// Free functions for the game's code, on the current engine.
inline Time& GameTime() { return Engine::Current().time(); }
inline GameObject* FindWithTag(std::string_view tag) { return Engine::Current().FindWithTag(tag); }
inline void Destroy(GameObject& object, float delay = 0) { Engine::Current().Destroy(object, delay); }

}  // namespace eng
