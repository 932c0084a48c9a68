#include "engine/core/handle.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
  std::uint32_t nextFree = 0;  // index + 1 of the next free slot; 0 ends the list
};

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
  t.firstFree = id.index + 1;
  --t.live;
}

Object* ObjectRegistry::Resolve(ObjectId id) {
  const Table& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return table().live; }

}  // namespace eng
