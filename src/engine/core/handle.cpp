/*
 * Hands out ids from a table of reusable slots. Unregistering bumps the slot's generation, so
 * older ids stop matching, and pushes it on a free list that Register draws from before growing
 * the table.
 */
#include "engine/core/handle.h"

#include <vector>

namespace eng {
namespace {

using Slot = ObjectRegistry::Slot;

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
  std::uint32_t firstFree = 0;
  std::size_t live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

ObjectId ObjectRegistry::Register(Object* object) {
  Table& t = table();
  std::uint32_t index;
  if (t.firstFree != 0) {
    index = t.firstFree - 1;
    t.firstFree = t.slots[index].nextFree;
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
    // Growing may move the storage, so the view that Resolve reads must be renewed here.
    slots_ = t.slots.data();
    slotCount_ = static_cast<std::uint32_t>(t.slots.size());
  }
  Slot& s = t.slots[index];
  s.object = object;
  s.nextFree = 0;
  ++t.live;
  return {index, s.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  Table& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return;
  Slot& s = t.slots[id.index];
  if (s.generation != id.generation) return;
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;  // never hand out the null generation
  s.nextFree = t.firstFree;
  // Stored as index + 1: freeing slot 5 stores 6, and the next Register takes 5.
  t.firstFree = id.index + 1;
  --t.live;
}

std::size_t ObjectRegistry::LiveCount() { return table().live; }

}  // namespace eng
