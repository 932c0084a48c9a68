#pragma once
// FlatMap: a hash map in one array (open addressing, linear probing, backward-shift erase), for
// hot paths that look keys up every frame. Its array only grows, so once it has held the most
// keys a scene needs, inserts and erases allocate nothing. Keys and values are small and
// copyable; pointers into it are invalidated by any insert.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

template <class K, class V, class Hash>
class FlatMap {
 public:
  explicit FlatMap(std::size_t capacity = 16) { Rehash(RoundUp(capacity * 2)); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  /// The value under `key`, or null.
  V* Find(const K& key) {
    for (std::size_t i = Home(key);; i = Next(i)) {
      Slot& s = slots_[i];
      if (!s.used) return nullptr;
      if (s.key == key) return &s.value;
    }
  }
  const V* Find(const K& key) const { return const_cast<FlatMap*>(this)->Find(key); }

  /// The value under `key`, made from `fresh` when the key was missing; second is true then.
  std::pair<V*, bool> Insert(const K& key, const V& fresh) {
    if ((size_ + 1) * 2 > slots_.size()) Rehash(slots_.size() * 2);
    for (std::size_t i = Home(key);; i = Next(i)) {
      Slot& s = slots_[i];
      if (!s.used) {
        s = Slot{key, fresh, true};
        ++size_;
        return {&s.value, true};
      }
      if (s.key == key) return {&s.value, false};
    }
  }

  /// Removes `key`; false when it was not there.
  bool Erase(const K& key) {
    std::size_t hole = Home(key);
    for (;; hole = Next(hole)) {
      if (!slots_[hole].used) return false;
      if (slots_[hole].key == key) break;
    }
    // Shift later members of the run back into the hole where their home allows it, so finds
    // never need markers for erased keys.
    for (std::size_t i = Next(hole);; i = Next(i)) {
      Slot& s = slots_[i];
      if (!s.used) break;
      const std::size_t home = Home(s.key);
      const bool homeAfterHole = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
      if (homeAfterHole) continue;
      slots_[hole] = s;
      hole = i;
    }
    slots_[hole].used = false;
    --size_;
    return true;
  }

  void Clear() {
    for (Slot& s : slots_) s.used = false;
    size_ = 0;
  }

 private:
  struct Slot {
    K key{};
    V value{};
    bool used = false;
  };

  static std::size_t RoundUp(std::size_t n) {
    std::size_t p = 8;
    while (p < n) p *= 2;
    return p;
  }
  std::size_t Home(const K& key) const { return Hash{}(key) & (slots_.size() - 1); }
  std::size_t Next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

  void Rehash(std::size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    size_ = 0;
    for (const Slot& s : old)
      if (s.used) Insert(s.key, s.value);
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

/// Mixes the bits of a pointer-sized number so that aligned addresses and packed ids spread.
inline std::size_t MixBits(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return static_cast<std::size_t>(x);
}

}  // namespace eng
