/*
 * Hands out copies of templates and takes them back for reuse. Entries are appended and not
 * removed, which keeps the indices held by free_ and bySlot_ valid. Spawn pops an index from its
 * template's free list or builds a copy and adds an entry; Despawn pushes the index back, and out
 * tells whether the copy is handed out.
 */
#include "engine/core/pool.h"

#include "engine/core/engine.h"

namespace eng {

GameObject& ObjectPool::Spawn(const Template& tmpl, Vec2 position, float rotation) {
  auto& freeList = free_[&tmpl];
  while (!freeList.empty()) {
    const std::size_t index = freeList.back();
    freeList.pop_back();
    Entry& e = entries_[index];
    GameObject* o = e.object.get();
    if (!o || o->isDestroying()) continue;  // destroyed by someone else while parked
    e.out = true;
    // Placed before it is activated, so OnEnable sees the new position and rotation.
    o->transform().setPosition(position);
    o->transform().setRotation(rotation);
    o->SetActive(true);
    return *o;
  }
  GameObject& o = engine().Instantiate(tmpl, position, rotation);
  bySlot_[o.objectId().index] = entries_.size();  // a slot reused by a newer copy points at it
  entries_.push_back({Handle<GameObject>(o), &tmpl, true});
  return o;
}

const ObjectPool::Entry* ObjectPool::EntryOf(const GameObject& object) const {
  const auto it = bySlot_.find(object.objectId().index);
  if (it == bySlot_.end()) return nullptr;
  const Entry& e = entries_[it->second];
  // The slot may since have passed to another object, so the full id must match too.
  return e.object.id() == object.objectId() ? &e : nullptr;
}

bool ObjectPool::Despawn(GameObject& object) {
  const Entry* found = EntryOf(object);
  if (!found) return false;
  const auto i = static_cast<std::size_t>(found - entries_.data());
  Entry& e = entries_[i];
  // A repeated Despawn must not push the index twice, or two Spawns would share one copy.
  if (!e.out) return true;
  e.out = false;
  object.SetActive(false);
  free_[e.tmpl].push_back(i);
  return true;
}

void ObjectPool::DespawnAll() {
  for (auto& e : entries_)
    if (e.out)
      if (GameObject* o = e.object.get()) Despawn(*o);
}

bool ObjectPool::IsSpawned(const GameObject& object) const {
  const Entry* e = EntryOf(object);
  return e && e->out;
}

std::size_t ObjectPool::spawnedCount() const {
  std::size_t n = 0;
  // Entries outlast their objects, so a copy destroyed while out is skipped.
  for (const auto& e : entries_)
    if (e.out && e.object) ++n;
  return n;
}

std::size_t ObjectPool::freeCount(const Template& tmpl) const {
  auto it = free_.find(&tmpl);
  if (it == free_.end()) return 0;
  std::size_t n = 0;
  for (std::size_t i : it->second)
    if (entries_[i].object) ++n;
  return n;
}

void ObjectPool::OnDestroy() {
  // Parked copies belong to the pool and go with it; copies still out live on in the scene.
  for (auto& e : entries_)
    if (!e.out)
      if (GameObject* o = e.object.get()) engine().Destroy(*o);
}

}  // namespace eng
