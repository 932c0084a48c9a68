#pragma once
// A plain event: subscribers are called in subscription order with copies of the arguments.
//
// A subscriber may name an owner object; it is skipped (and dropped) once that owner is gone, so
// an event never calls into a destroyed component.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/handle.h"

namespace eng {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  /// Adds `fn`; returns the id to unsubscribe with.
  int Subscribe(Fn fn, const Object* owner = nullptr) {
    const int id = ++lastId_;
    Sub sub{id, owner ? owner->objectId() : ObjectId{}, owner != nullptr, std::move(fn)};
    if (count_ < kInline)
      inline_[count_] = std::move(sub);
    else
      more_.push_back(std::move(sub));
    ++count_;
    return id;
  }
  void Unsubscribe(int id) {
    for (std::size_t i = 0; i < count_; ++i)
      if (At(i).id == id) At(i).fn = nullptr;
    dirty_ = true;
  }
  void Clear() {
    for (std::size_t i = 0; i < count_; ++i) At(i).fn = nullptr;
    dirty_ = true;
  }
  /// Calls every subscriber. Subscribers added during the call wait for the next one.
  void Raise(Args... args) {
    ++raising_;
    const std::size_t n = count_;
    for (std::size_t i = 0; i < n; ++i) {
      Sub& s = At(i);
      if (!s.fn) continue;
      if (s.owned && !ObjectRegistry::Resolve(s.owner)) {
        s.fn = nullptr;
        dirty_ = true;
        continue;
      }
      Fn fn = s.fn;  // the list may change during the call
      fn(args...);
    }
    if (--raising_ == 0 && dirty_) Compact();
  }
  std::size_t subscriberCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < count_; ++i) n += At(i).fn ? 1 : 0;
    return n;
  }

 private:
  struct Sub {
    int id = 0;
    ObjectId owner;
    bool owned = false;
    Fn fn;
  };
  // Most events have one or two subscribers (a skeleton's callbacks, a button's click): those
  // are kept in place, so a new enemy wiring its skeleton allocates nothing; the rest follow in
  // the vector, in subscription order.
  static constexpr std::size_t kInline = 2;

  Sub& At(std::size_t i) { return i < kInline ? inline_[i] : more_[i - kInline]; }
  const Sub& At(std::size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }
  void Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
      if (!At(i).fn) continue;
      if (kept != i) {
        At(kept) = std::move(At(i));
        At(i).fn = nullptr;
      }
      ++kept;
    }
    more_.erase(more_.begin() + static_cast<std::ptrdiff_t>(kept > kInline ? kept - kInline : 0), more_.end());
    count_ = kept;
    dirty_ = false;
  }

  std::array<Sub, kInline> inline_;
  std::vector<Sub> more_;
  std::size_t count_ = 0;
  int lastId_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace eng
