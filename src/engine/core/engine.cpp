/*
 * Owns the game objects and drives them through each frame. Attached components enter one
 * creation-order list and three step lists, whose bits tell which entries to call; enabling a
 * component queues it for Start, and its bits are set just before Start runs. Destroy requests
 * made during a frame wait in queues that the end of the frame empties, leaving null slots for a
 * later sweep to close up. Invokes and routines hold their owner by id and run between the
 * components' Update and the systems' Update. While a build scope is open, Awake and OnEnable wait
 * until the outermost one closes.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <cstring>
#include <utility>

#include "engine/core/log.h"

namespace eng {
namespace {

Engine* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;  // frame times are sums of floats; don't miss a due time by a hair
constexpr int kMaxFixedStepsPerFrame = 8;

// Fills the gap with the last item, so removal moves only one pointer but does not keep the order:
// taking A from A, B, C leaves C, B. An item that is not found changes nothing.
template <class T>
void SwapRemove(std::vector<T*>& v, T* item) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it == v.end()) return;
  *it = v.back();
  v.pop_back();
}

// Puts a parent before its descendants; DestroyNow relies on the whole tree being gathered before
// it changes any links.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (GameObject* child : root.children()) CollectSubtree(*child, out);
}

}  // namespace

// [SECTION] Engine access ---------------------------------------------------------------------

Engine::Engine() {
  assert(!g_current && "only one Engine may exist at a time");
  g_current = this;
  objectsOwned_.reserve(1024);
  objectList_.reserve(1024);
  behaviours_.reserve(4096);
  for (StepList* list : {&fixedSteppers_, &updateSteppers_, &lateSteppers_}) {
    list->items.reserve(1024);
    list->live.reserve(1024 / 64);
  }
  invokes_.reserve(256);
  routines_.reserve(256);
}

// g_current is cleared last, so hooks and destructors that run during the teardown can still reach
// the engine through Current(). Systems are only dropped from the list, since the engine holds
// them by plain pointer, while services are owned and deleted here.
Engine::~Engine() {
  // Tear down every object as a scene unload would, then the facilities, newest first.
  while (!objectList_.empty()) {
    GameObject* root = &objectList_.back()->root();
    DestroyNow(*root);
  }
  // Destroying the objects has already stopped the routines of their components; this frees any
  // coroutine frame that is still held.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  systems_.clear();
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
    serviceSlots_[it->second] = nullptr;  // gone for its own destructor too, as from the table
    services_.erase(it->first);
  }
  g_current = nullptr;
}

Engine& Engine::Current() {
  assert(g_current && "no Engine exists");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// [SECTION] Objects ---------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *owned;
  o.engineIndex_ = objectsOwned_.size();
  objectsOwned_.push_back(std::move(owned));
  objectList_.push_back(&o);
  IndexAdd(nameIndex_, o.name_, &o);
  IndexAdd(tagIndex_, o.tag_, &o);
  // The parent is set before OnObjectCreated, so the object already has its place in the hierarchy
  // when it is marked for activation.
  if (parent) o.SetParent(parent);
  OnObjectCreated(o);
  return o;
}

void Engine::OnObjectCreated(GameObject& object) {
  if (buildDepth_ > 0)
    pendingActivation_.push_back(&object);
  else
    object.activated_ = true;
}

// Enters the component in all three step lists, whether or not it has such a step; StepAll drops
// it from a list after a first call shows the step to be the empty one. Its live bits start at 0,
// so nothing is stepped before RunStarts.
void Engine::OnComponentAttached(Component& c) {
  c.behaviourSlot_ = behaviours_.size();
  behaviours_.push_back(&c);
  for (auto [list, slot] : StepLists()) {
    c.*slot = list->items.size();
    list->Add(&c);
  }
  GameObject& o = c.gameObject();
  if (buildDepth_ > 0) {
    // An object can be queued several times, once for itself and once for each component. The
    // repeats do no harm, because Activate checks awoken_ and enabledCalled_ for each component.
    pendingActivation_.push_back(&o);
  } else if (o.activated_) {
    Activate(o);
  }
}

void Engine::EndBuild() {
  // Only the outermost scope activates: an Instantiate inside a scene builder brings the depth
  // from 2 to 1 and returns here, leaving its objects queued.
  if (--buildDepth_ > 0) return;
  // Awake and OnEnable for everything the build made, in creation order. Anything created by
  // those hooks activates at once (the depth is 0 again).
  std::vector<GameObject*> batch;
  batch.swap(pendingActivation_);
  for (GameObject* o : batch) {
    if (o->destroying_) continue;
    o->activated_ = true;
    Activate(*o);
  }
  // The list's room goes back for the next build (each enemy built would grow it anew), unless
  // a build opened by those hooks has queued objects meanwhile.
  if (pendingActivation_.empty()) {
    batch.clear();
    pendingActivation_.swap(batch);
  }
}

// Runs Awake once in a component's life and OnEnable each time it becomes enabled in an active
// object. It can be called repeatedly on the same object, and components that are already up are
// passed over.
void Engine::Activate(GameObject& o) {
  if (!o.activeInHierarchy_) return;  // Awake waits until the object is first shown
  // Index loop: Awake may add components to this very object.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroying_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    // Checked after Awake, which may have disabled the component or hidden its object.
    if (c.enabled_ && !c.enabledCalled_ && o.activeInHierarchy_) EnableComponent(c);
  }
}

// OnEnable runs at once, but Start waits for the next RunStarts. startQueued_ keeps a component
// that is switched on and off before then from being queued twice.
void Engine::EnableComponent(Component& c) {
  if (c.enabledCalled_) return;
  c.enabledCalled_ = true;
  // A step bit is only ever set for a started component, so one not yet started (every
  // component of an enemy coming onto the field) has nothing to note: its three list entries,
  // far apart in memory, stay untouched.
  if (c.started_) NoteLive(c);
  c.OnEnable();
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
}

// enabledCalled_ goes false first, so AddRoutine refuses any routine that OnDisable tries to
// start. Pending invokes are left alone: they still fire on a disabled component, and only
// destruction or an explicit cancel removes them.
void Engine::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  if (c.started_) NoteLive(c);  // as in EnableComponent
  StopRoutines(c, {}, true);
  c.OnDisable();
}

// Carries a change of visibility down the tree. An object still waiting in a build scope only has
// its flag set; EndBuild activates it later.
void Engine::PropagateActive(GameObject& o, bool becameActive) {
  o.activeInHierarchy_ = becameActive;
  if (becameActive) {
    if (o.activated_) Activate(o);
  } else {
    for (auto& c : o.components_) DisableComponent(*c);
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    GameObject& child = *o.children_[i];
    const bool childNow = becameActive && child.activeSelf_;
    // Goes down only where the state really changes. A child switched off by itself is inactive
    // before and after its parent is shown, so its whole subtree is skipped.
    if (childNow != child.activeInHierarchy_) PropagateActive(child, childNow);
  }
}

GameObject& Engine::Instantiate(const Template& tmpl, Vec2 position, float rotation, GameObject* parent) {
  // The scope stays open until the return, so parent, position and rotation are all set before
  // Awake can run. The parent comes first because the position and rotation are local to it.
  BuildScope scope(*this);
  GameObject& root = tmpl.build(*this);
  if (parent) root.SetParent(parent);
  root.transform().setLocalPosition(position);
  root.transform().setLocalRotation(rotation);
  return root;
}

// A delayed request leaves the object unmarked, so it stays findable and can still be destroyed
// sooner; the handle then yields null when the time comes. Without a delay the whole subtree is
// marked now, and later calls for any part of it return at the first line.
void Engine::Destroy(GameObject& object, float delay) {
  if (object.destroying_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({Handle<GameObject>(object), time_.time() + delay});
    return;
  }
  MarkDestroying(object);
  destroyQueue_.push_back(&object);
}

void Engine::MarkDestroying(GameObject& root) {
  root.destroying_ = true;
  for (GameObject* child : root.children()) MarkDestroying(*child);
}

// Sets the slots to null instead of erasing them, so that walks in progress and the slot numbers
// held by other components stay valid. Each slot is compared with the component first, since it
// may already have left that list.
void Engine::ForgetBehaviour(Component& c) {
  auto forget = [&](std::vector<Component*>& list, std::size_t slot, std::size_t& holes) {
    if (slot < list.size() && list[slot] == &c) {
      list[slot] = nullptr;
      ++holes;
      behavioursDirty_ = true;
    }
  };
  forget(behaviours_, c.behaviourSlot_, behaviourHoles_);
  for (auto [list, slot] : StepLists()) {
    // The bit must go with the entry: StepAll trusts a set bit and calls through the pointer
    // without a null check.
    if (c.*slot < list->items.size() && list->items[c.*slot] == &c) list->SetLive(c.*slot, false);
    forget(list->items, c.*slot, list->holes);
  }
}

std::array<std::pair<Engine::StepList*, std::size_t Component::*>, 3> Engine::StepLists() {
  return {{{&fixedSteppers_, &Component::fixedSlot_},
           {&updateSteppers_, &Component::updateSlot_},
           {&lateSteppers_, &Component::lateSlot_}}};
}

// Must follow every change of started_ or enabledCalled_ on a started component, because StepAll
// looks at the bits alone and never at those flags.
void Engine::NoteLive(Component& c) {
  const std::uint8_t live = c.started_ && c.enabledCalled_ ? 1 : 0;
  for (auto [list, slot] : StepLists())
    if (c.*slot < list->items.size() && list->items[c.*slot] == &c) list->SetLive(c.*slot, live != 0);
}

// Walks the live bits instead of the pointers. From i = 70 it takes word 1 shifted right by 6; if
// item 75 is the next live one, five zero bits come first and i becomes 75. If the rest of the
// word is empty, i jumps to 128, the start of word 2.
void Engine::StepAll(StepList& list, void (Component::*step)(), std::uint8_t unused, std::size_t Component::*slot) {
  const std::size_t n = list.items.size();  // those attached meanwhile start next frame
  for (std::size_t i = 0; i < n; ++i) {
    // Straight to the next live entry at or after i. The bits are read afresh as the loop gets
    // there: a step may start or stop the components after it.
    std::uint64_t bits = list.live[i / 64] >> (i % 64);
    while (bits == 0) {
      i = (i / 64 + 1) * 64;
      if (i >= n) return;
      bits = list.live[i / 64];
    }
    i += static_cast<std::size_t>(std::countr_zero(bits));
    if (i >= n) return;
    Component* c = list.items[i];
    (c->*step)();
    // The base class step is recognised by the flag in unusedSteps_ once it has been called. The
    // slot is checked again because the step itself may have changed the list.
    if ((c->unusedSteps_ & unused) && i < list.items.size() && list.items[i] == c) {
      list.items[i] = nullptr;
      list.SetLive(i, false);
      ++list.holes;
      // An index equal to the size fails the range checks in ForgetBehaviour and NoteLive. If the
      // list grows past it later, their comparison with the component still rejects it.
      c->*slot = list.items.size();  // no longer in this list
      behavioursDirty_ = true;
    }
  }
}

void Engine::Destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  componentDestroyQueue_.push_back(&component);
}

// The mark goes on the root because ApplySceneLoad looks only at roots; a mark on a child would
// not be seen.
void Engine::DontDestroyOnLoad(GameObject& object) { object.root().survivesLoad_ = true; }

void Engine::IndexAdd(NameIndex& index, const std::string& key, GameObject* o) {
  index[key].push_back(o);
}

// An emptied list stays in the index, since tagMemo_ may hold a pointer to it. The swap-remove
// also means that the first match in a list need not be the oldest object.
void Engine::IndexRemove(NameIndex& index, const std::string& key, GameObject* o) {
  auto it = index.find(key);
  if (it == index.end()) return;
  SwapRemove(it->second, o);
}

// Tries the four remembered tags before hashing. Adding other tags can rehash the index, but an
// unordered_map does not move its elements, so the remembered pointers stay good. A tag that is
// not in the index is not remembered, so it is found as soon as an object bears it.
const std::vector<GameObject*>* Engine::TagList(std::string_view tag) const {
  for (const TagMemo& m : tagMemo_)
    if (m.list && std::string_view(m.text.data(), m.size) == tag) return m.list;
  auto it = tagIndex_.find(tag);
  if (it == tagIndex_.end()) return nullptr;
  if (tag.size() <= TagMemo{}.text.size()) {
    TagMemo& m = tagMemo_[nextTagMemo_];
    std::copy(tag.begin(), tag.end(), m.text.begin());
    m.size = static_cast<std::uint8_t>(tag.size());
    m.list = &it->second;
    // The entries are replaced in turn, so a fifth tag takes the place of the first, however often
    // that one was used.
    nextTagMemo_ = (nextTagMemo_ + 1) % tagMemo_.size();
  }
  return &it->second;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  const std::vector<GameObject*>* list = TagList(tag);
  if (!list) return nullptr;
  for (GameObject* o : *list)
    if (o->activeInHierarchy_ && !o->destroying_) return o;
  return nullptr;
}

void Engine::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  const std::vector<GameObject*>* list = TagList(tag);
  if (!list) return;
  for (GameObject* o : *list)
    if (o->activeInHierarchy_ && !o->destroying_) out.push_back(o);
}

GameObject* Engine::Find(std::string_view name) const {
  auto it = nameIndex_.find(name);
  if (it == nameIndex_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (o->activeInHierarchy_ && !o->destroying_) return o;
  return nullptr;
}

// [SECTION] Frame -----------------------------------------------------------------------------

void Engine::Step(float realSeconds) {
  time_.BeginFrame(realSeconds);

  RunStarts();

  // Fixed steps, with capped catch-up so that a slow frame cannot snowball.
  fixedAccumulator_ += time_.deltaTime();
  int steps = 0;
  // At 1/60 s a frame and normal time scale, the first frame gathers 0.0167 and takes no step; the
  // second reaches 0.0333, takes one and keeps 0.0133. The small tolerance lets a sum that rounds
  // just below 0.02 count as full.
  while (fixedAccumulator_ + 1e-6f >= Time::kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    ++steps;
    StepAll(fixedSteppers_, &Component::FixedUpdate, Component::kNoFixedUpdate, &Component::fixedSlot_);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(Time::kFixedDeltaTime);
  }
  // Time that could not be caught up is dropped: with 0.25 s gathered, eight steps use 0.16, and
  // the remaining 0.09 would otherwise burden the next frames.
  if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > Time::kFixedDeltaTime) fixedAccumulator_ = 0;

  StepAll(updateSteppers_, &Component::Update, Component::kNoUpdate, &Component::updateSlot_);

  RunInvokes();
  RunRoutines();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update(time_);

  StepAll(lateSteppers_, &Component::LateUpdate, Component::kNoLateUpdate, &Component::lateSlot_);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate(time_);

  EndOfFrame();
  time_.EndFrame();
}

void Engine::RunFor(float seconds, float frameSeconds) {
  const double end = time_.unscaledTime() + seconds - kTimeEpsilon;
  while (time_.unscaledTime() < end) Step(frameSeconds);
}

// The queue is swapped out first, so a component enabled by another's Start waits for the next
// frame instead of lengthening this loop.
void Engine::RunStarts() {
  startScratch_.clear();
  startScratch_.swap(startQueue_);
  for (Component* c : startScratch_) {
    if (!c) continue;
    if (c->destroying_) continue;
    if (c->enabledCalled_) {
      // started_ is set before Start, so that a component disabling itself there has its step bits
      // cleared by DisableComponent.
      c->started_ = true;
      NoteLive(*c);
      c->Start();
    } else {
      startQueue_.push_back(c);  // disabled again before its first frame: start when re-enabled
    }
  }
  startScratch_.clear();
}

// Collects the indices of due entries and then calls them. Entries are erased only after the last
// call, so the indices hold, and an invoke added by one of the calls waits for a later frame even
// with no delay.
void Engine::RunInvokes() {
  dueScratch_.clear();
  const double now = time_.time() + kTimeEpsilon;
  for (std::size_t i = 0; i < invokes_.size(); ++i)
    if (invokes_[i].live && invokes_[i].due <= now) dueScratch_.push_back(i);
  if (dueScratch_.empty()) return;
  // Earlier due times go first, and equal ones in the order they were added, so the result does
  // not depend on how the sort treats ties.
  std::sort(dueScratch_.begin(), dueScratch_.end(), [this](std::size_t a, std::size_t b) {
    const InvokeEntry& x = invokes_[a];
    const InvokeEntry& y = invokes_[b];
    return x.due != y.due ? x.due < y.due : x.sequence < y.sequence;
  });
  for (std::size_t idx : dueScratch_) {
    if (!invokes_[idx].live) continue;  // cancelled by an earlier call this frame
    // Cleared before the call, so that during it HasInvoke no longer counts this entry and the
    // method can schedule itself anew.
    invokes_[idx].live = false;
    const ObjectId owner = invokes_[idx].owner;
    auto thunk = invokes_[idx].thunk;
    alignas(void*) unsigned char method[sizeof(InvokeEntry::method)];
    std::memcpy(method, invokes_[idx].method, sizeof(method));  // the vector may grow during the call
    auto* c = static_cast<Component*>(ObjectRegistry::Resolve(owner));
    if (c && !c->destroying_) thunk(c, method);
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return !e.live; }),
                 invokes_.end());
}

// Stores the method pointer as raw bytes, which the thunk is handed back when the time comes; it
// must fit in the space of two pointers. A negative delay counts as zero.
void Engine::AddInvoke(Component& owner, std::string_view name, float delay, void (*thunk)(Component*, const void*),
                       const void* method, std::size_t size) {
  assert(size <= sizeof(InvokeEntry::method));
  InvokeEntry e;
  e.owner = owner.objectId();
  e.name = FixedName(name);
  e.due = time_.time() + (delay > 0 ? delay : 0);
  e.sequence = invokeSequence_++;
  e.thunk = thunk;
  std::memcpy(e.method, method, size);
  e.live = true;
  invokes_.push_back(e);
}

// Only marks entries as dead, since this can be called from inside RunInvokes while it holds
// indices into the vector.
void Engine::CancelInvokes(const Component& owner, std::string_view name, bool all) {
  for (auto& e : invokes_)
    if (e.live && e.owner == owner.objectId() && (all || e.name == name)) e.live = false;
}

bool Engine::HasInvoke(const Component& owner, std::string_view name) const {
  for (const auto& e : invokes_)
    if (e.live && e.owner == owner.objectId() && e.name == name) return true;
  return false;
}

std::size_t Engine::invokeCount() const {
  return static_cast<std::size_t>(std::count_if(invokes_.begin(), invokes_.end(), [](auto& e) { return e.live; }));
}

// The routine runs at once, up to its first suspension, before this returns. The count is raised
// first because ResumeRoutine lowers it if the routine finishes in that first stretch.
void Engine::AddRoutine(Component& owner, std::string_view name, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  if (owner.destroying_ || !owner.enabledCalled_) {
    h.destroy();  // like a coroutine started on an inactive object: it never runs
    return;
  }
  routines_.push_back({owner.objectId(), FixedName(name), h, false, false});
  ++owner.liveRoutines_;
  ResumeRoutine(routines_.back());
}

// A routine that is stopped while it runs cannot have its frame destroyed under it. StopRoutines
// marks it as killed, and the frame is freed here once control comes back.
void Engine::ResumeRoutine(RoutineEntry& entry) {
  // The entry may move while the routine runs (it can start others), so find it again by index.
  const std::size_t index = static_cast<std::size_t>(&entry - routines_.data());
  Routine::Handle h = entry.handle;
  entry.running = true;
  h.resume();
  RoutineEntry& after = routines_[index];
  after.running = false;
  if (h.done() || after.killed) {
    h.destroy();
    after.handle = {};
    if (auto* owner = static_cast<Component*>(ObjectRegistry::Resolve(after.owner))) --owner->liveRoutines_;
  }
}

void Engine::RunRoutines() {
  // Routines started during this pass lie beyond n; they have already had their first stretch in
  // AddRoutine.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.handle || e.running) continue;
    const auto& p = e.handle.promise();
    // Both conditions must hold: the frame number has to be reached even when the waiting time is
    // already over. GameTime waits follow scaled time, RealTime waits the unscaled clock.
    bool ready = time_.frameCount() >= p.resumeFrame;
    if (p.waitKind == Routine::WaitKind::GameTime) ready = ready && time_.time() + kTimeEpsilon >= p.resumeAt;
    if (p.waitKind == Routine::WaitKind::RealTime)
      ready = ready && time_.unscaledTime() + kTimeEpsilon >= p.resumeAt;
    if (ready) ResumeRoutine(e);
  }
}

// The owner's count spares the search for components without routines. A stopped entry keeps its
// place with an empty handle, so indices in use further up the call stack stay right; EndOfFrame
// removes it.
void Engine::StopRoutines(const Component& owner, std::string_view name, bool all) {
  if (owner.liveRoutines_ == 0) return;
  for (auto& e : routines_) {
    if (!e.handle || e.owner != owner.objectId() || !(all || e.name == name)) continue;
    if (e.running) {
      e.killed = true;  // destroyed as soon as it suspends
    } else {
      e.handle.destroy();
      e.handle = {};
      --const_cast<Component&>(owner).liveRoutines_;
    }
  }
}

std::size_t Engine::routineCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return static_cast<bool>(e.handle); }));
}

void Engine::EndOfFrame() {
  // Delayed destroys that are due.
  if (!delayedDestroys_.empty()) {
    const double now = time_.time() + kTimeEpsilon;
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
      if (delayedDestroys_[i].due <= now) {
        if (GameObject* o = delayedDestroys_[i].object.get()) Destroy(*o);
        // The last entry takes this place, so i stays put and the moved entry is checked next.
        delayedDestroys_[i] = delayedDestroys_.back();
        delayedDestroys_.pop_back();
      } else {
        ++i;
      }
    }
  }

  // Single components first, then whole objects; OnDestroy may queue more, so loop until empty.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    // The scratch list is empty at this point, so the swap leaves an empty queue for requests made
    // by the hooks, and the next round of the outer loop handles those.
    destroyingComponents_.swap(componentDestroyQueue_);
    for (Component* c : destroyingComponents_) {
      GameObject& o = c->gameObject();
      if (o.destroying_) continue;  // goes with its object below
      DisableComponent(*c);
      if (c->awoken_) c->OnDestroy();
      CancelInvokes(*c, {}, true);
      StopRoutines(*c, {}, true);
      ForgetBehaviour(*c);
      std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
      behavioursDirty_ = true;
      auto& list = o.components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
    destroyingComponents_.clear();
    destroying_.swap(destroyQueue_);
    for (GameObject* o : destroying_) DestroyNow(*o);
    destroying_.clear();
  }

  SweepComponents();

  if (!routines_.empty())
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineEntry& e) { return !e.handle && !e.running; }),
                    routines_.end());

  ApplySceneLoad();
}

// Works in passes over the whole tree: mark, disable, call OnDestroy, and only then unlink and
// free. Hooks of one object can therefore still reach the others in the tree, as none is freed
// until all hooks have run.
void Engine::DestroyNow(GameObject& root) {
  std::vector<GameObject*> tree;
  if (!spareTrees_.empty()) {
    tree = std::move(spareTrees_.back());
    spareTrees_.pop_back();
  }
  CollectSubtree(root, tree);
  for (GameObject* o : tree) o->destroying_ = true;
  // Disable the whole tree, then destroy it, as a player would see it vanish at once.
  for (GameObject* o : tree)
    if (o->activeInHierarchy_)
      for (auto& c : o->components_) DisableComponent(*c);
  for (GameObject* o : tree) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeDestroy(*o);
    for (auto& cp : o->components_) {
      Component& c = *cp;
      c.destroying_ = true;
      if (c.awoken_) c.OnDestroy();
      CancelInvokes(c, {}, true);
      StopRoutines(c, {}, true);
    }
  }
  // Only the root needs taking out of a children list, because the parents of the others go with
  // the tree.
  if (root.parent_) {
    auto& siblings = root.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root), siblings.end());
    root.parent_ = nullptr;
  }
  for (GameObject* o : tree) {
    for (auto& cp : o->components_) {
      ForgetBehaviour(*cp);
      if (cp->startQueued_ && !cp->started_)
        std::replace(startQueue_.begin(), startQueue_.end(), cp.get(), static_cast<Component*>(nullptr));
    }
    behavioursDirty_ = true;
    IndexRemove(nameIndex_, o->name_, o);
    IndexRemove(tagIndex_, o->tag_, o);
    std::replace(pendingActivation_.begin(), pendingActivation_.end(), o, static_cast<GameObject*>(nullptr));
    pendingActivation_.erase(std::remove(pendingActivation_.begin(), pendingActivation_.end(), nullptr),
                             pendingActivation_.end());
    // An OnDestroy of this teardown may have queued it (a pool letting go of its parked copies).
    destroyQueue_.erase(std::remove(destroyQueue_.begin(), destroyQueue_.end(), o), destroyQueue_.end());
    // Swap-remove from the object lists, keeping the moved object's index right.
    const std::size_t idx = o->engineIndex_;
    std::unique_ptr<GameObject> owned = std::move(objectsOwned_[idx]);
    // With five objects and index 1 removed, the object at 4 moves to 1 and its engineIndex_
    // follows. When the removed object is itself the last, there is nothing to move.
    if (idx + 1 != objectsOwned_.size()) {
      objectsOwned_[idx] = std::move(objectsOwned_.back());
      objectList_[idx] = objectList_.back();
      objectsOwned_[idx]->engineIndex_ = idx;
    }
    objectsOwned_.pop_back();
    objectList_.pop_back();
    o->children_.clear();
    // Parents are freed before their children here, so a child's link would otherwise point to an
    // object that is gone.
    o->parent_ = nullptr;
    owned.reset();
  }
  tree.clear();
  spareTrees_.push_back(std::move(tree));
}

// With 1000 entries a list closes up at 250 holes, not at 249. Slots change when it does, so this
// must not run while a list is being walked.
void Engine::SweepComponents() {
  if (!behavioursDirty_) return;
  // A list closes up only once a quarter of it is holes: a frame that ends a spark or a damage
  // number leaves one, and every walk passes over holes anyway. Closing up keeps the order.
  auto due = [](std::size_t holes, std::size_t size) { return holes > 0 && holes * 4 >= size; };
  if (due(behaviourHoles_, behaviours_.size())) {
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourSlot_ = i;
    behaviourHoles_ = 0;
  }
  for (auto [list, slot] : StepLists()) {
    if (!due(list->holes, list->items.size())) continue;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list->items.size(); ++i) {
      Component* c = list->items[i];
      if (!c) continue;
      const bool live = list->IsLive(i);  // kept <= i: the bit is read before it can be overwritten
      list->items[kept] = c;
      list->SetLive(kept, live);
      c->*slot = kept++;
    }
    list->items.resize(kept);
    // Keeping 130 entries needs (130 + 63) / 64 = 3 words, and the mask for the last one is 3,
    // leaving bits 0 and 1. Add relies on the bits past the end being 0, as it opens a new word
    // only at multiples of 64.
    list->live.resize((kept + 63) / 64);
    if (kept % 64 != 0) list->live.back() &= (std::uint64_t{1} << (kept % 64)) - 1;  // no bits past the end
    list->holes = 0;
  }
  startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), nullptr), startQueue_.end());
  behavioursDirty_ = false;
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!scenes_.LoadScene(name)) return false;
  ApplySceneLoad();
  return true;
}

// Called with nothing pending, as at the end of most frames, it returns at once. An unknown name
// clears the request and leaves the current scene as it is.
void Engine::ApplySceneLoad() {
  if (scenes_.pending_.empty()) return;
  auto it = scenes_.scenes_.find(scenes_.pending_);
  scenes_.pending_.clear();
  if (it == scenes_.scenes_.end()) return;

  // Everything of the old scene goes, except the roots marked to survive.
  std::vector<GameObject*> roots;
  // The roots are gathered first because DestroyNow reorders objectList_ as it removes objects.
  for (GameObject* o : objectList_)
    if (!o->parent_ && !o->survivesLoad_) roots.push_back(o);
  for (GameObject* r : roots) DestroyNow(*r);
  // Requests for objects that went with the old scene are dropped; those for surviving objects
  // keep running.
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](const DelayedDestroy& d) { return !d.object; }),
                         delayedDestroys_.end());
  SweepComponents();

  scenes_.active_ = it->second.name;
  log::Debug("scene \"", scenes_.active_, "\" loading");
  // Closes when the function returns, so the scene's objects wake only after the builder has made
  // all of them.
  BuildScope scope(*this);
  it->second.builder(*this);
}

// Disabled components are told too, provided they have had their Awake. Those attached during the
// calls lie beyond n and are not reached.
void Engine::NotifyApplicationPause(bool paused) {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = behaviours_[i]; c && c->awoken_ && !c->destroying_) c->OnApplicationPause(paused);
}

void Engine::NotifyApplicationQuit() {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = behaviours_[i]; c && c->awoken_ && !c->destroying_) c->OnApplicationQuit();
}

// [SECTION] Facilities ------------------------------------------------------------------------

std::size_t Engine::NewServiceSlot() {
  static std::atomic<std::size_t> next{0};  // per process: a type keeps its number in every engine
  return next++;
}

void Engine::AddSystem(EngineSystem* system) {
  // Adding a system twice has no effect, so its hooks run once a frame.
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// Drawables may change order on removal because the renderer sorts them anyway; cameras are erased
// in place to keep creation order.
void Engine::RegisterDrawable(Drawable* d) { drawables_.push_back(d); }
void Engine::UnregisterDrawable(Drawable* d) { SwapRemove(drawables_, d); }
void Engine::RegisterCamera(Camera* c) { cameras_.push_back(c); }
void Engine::UnregisterCamera(Camera* c) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
}

}  // namespace eng
