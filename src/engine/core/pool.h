#pragma once
// ObjectPool: reuses copies of templates instead of building new ones.
//
// Spawn returns an inactive copy of the template when one is free (re-activated: OnEnable runs
// again, Start does not), or builds a new one. Despawn hides a copy and keeps it for later.
// A reused copy keeps what its last life left in its fields, so its OnEnable must reset them;
// for objects whose first frame must be that of a brand-new copy (the same random draws, no
// earlier state) build spares ahead instead of pooling them.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class GameObject;
struct Template;

class ObjectPool : public Component {
 public:
  /// A ready copy of `tmpl` at `position` (world units) and `rotation` (degrees).
  GameObject& Spawn(const Template& tmpl, Vec2 position, float rotation = 0);
  /// Hides `object` and keeps it for the next Spawn of its template. Objects this pool did not
  /// spawn are left alone (returns false).
  bool Despawn(GameObject& object);
  /// Despawns every copy currently out.
  void DespawnAll();
  bool IsSpawned(const GameObject& object) const;

  std::size_t spawnedCount() const;
  std::size_t freeCount(const Template& tmpl) const;

 protected:
  void OnDestroy() override;

 private:
  struct Entry {
    Handle<GameObject> object;
    const Template* tmpl;
    bool out;
  };
  /// The entry of `object`, or null when this pool did not spawn it.
  const Entry* EntryOf(const GameObject& object) const;

  std::vector<Entry> entries_;
  std::unordered_map<const Template*, std::vector<std::size_t>> free_;  // entry indices
  // Entry index by the registry slot of its object: a despawn finds its copy without walking
  // every copy (a crowded battle keeps hundreds of splashes out at once).
  std::unordered_map<std::uint32_t, std::size_t> bySlot_;
};

}  // namespace eng
