/*
 * Keeps the process-wide default store pointer and a store held in plain vectors, searched from
 * the front. Begin copies the committed entries into a staged set, and until Commit or Rollback
 * all reads and writes go to that copy, so a transaction sees its own writes. Commit puts the copy
 * in place of the committed entries; Rollback drops it.
 */
#include "engine/store/key_value_store.h"

#include "engine/core/log.h"

namespace eng {
namespace {
KeyValueStore* g_default = nullptr;
}

KeyValueStore* KeyValueStore::Default() { return g_default; }
// Only the pointer is kept, so the caller must keep the store alive while Default() can still
// return it.
void KeyValueStore::SetDefault(KeyValueStore* store) { g_default = store; }

// The result points into the vector: adding a key may invalidate it.
MemoryStore::Value* MemoryStore::Find(Map& map, std::string_view key) {
  for (auto& [k, v] : map)
    if (k == key) return &v;
  return nullptr;
}

bool MemoryStore::HasKey(std::string_view key) { return Find(Live(), key) != nullptr; }

std::optional<int> MemoryStore::GetInt(std::string_view key) {
  const Value* v = Find(Live(), key);
  if (!v || v->isArray) return std::nullopt;
  return v->number;
}

std::optional<std::vector<int>> MemoryStore::GetIntArray(std::string_view key) {
  const Value* v = Find(Live(), key);
  if (!v || !v->isArray) return std::nullopt;
  return v->array;
}

bool MemoryStore::SetInt(std::string_view key, int value) {
  Value nv;
  nv.number = value;
  // The whole Value is replaced, so an int written over an array also changes the kind and drops
  // the old elements.
  if (Value* v = Find(Live(), key))
    *v = std::move(nv);
  else
    Live().emplace_back(std::string(key), std::move(nv));
  return true;
}

bool MemoryStore::SetIntArray(std::string_view key, std::span<const int> values) {
  Value nv;
  nv.isArray = true;
  nv.array.assign(values.begin(), values.end());
  if (Value* v = Find(Live(), key))
    *v = std::move(nv);
  else
    Live().emplace_back(std::string(key), std::move(nv));
  return true;
}

bool MemoryStore::Begin() {
  if (inTransaction_) {
    log::Warn("memory store: a transaction is already open");
    return false;
  }
  staged_ = committed_;
  inTransaction_ = true;
  return true;
}

bool MemoryStore::Commit() {
  if (!inTransaction_) return false;
  committed_ = std::move(staged_);
  staged_.clear();
  inTransaction_ = false;
  return true;
}

void MemoryStore::Rollback() {
  staged_.clear();
  inTransaction_ = false;
}

}  // namespace eng
