#pragma once
// A plain event: subscribers are called in subscription order with copies of the arguments.
//
// A subscriber may name an owner object; it is skipped (and dropped) once that owner is gone, so
// an event never calls into a destroyed component.

#include <cstddef>
#include <functional>

#include "engine/core/handle.h"
#include "engine/core/inline_list.h"

namespace eng {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  /// Adds `fn`; returns the id to unsubscribe with.
  int Subscribe(Fn fn, const Object* owner = nullptr) {
    const int id = ++lastId_;
    subs_.push_back({id, owner ? owner->objectId() : ObjectId{}, owner != nullptr, std::move(fn)});
    return id;
  }
  void Unsubscribe(int id) {
    for (std::size_t i = 0; i < subs_.size(); ++i)
      if (subs_[i].id == id) subs_[i].fn = nullptr;
    dirty_ = true;
  }
  void Clear() {
    for (std::size_t i = 0; i < subs_.size(); ++i) subs_[i].fn = nullptr;
    dirty_ = true;
  }
  /// Calls every subscriber. Subscribers added during the call wait for the next one.
  void Raise(Args... args) {
    ++raising_;
    const std::size_t n = subs_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Sub& s = subs_[i];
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
    for (std::size_t i = 0; i < subs_.size(); ++i) n += subs_[i].fn ? 1 : 0;
    return n;
  }

 private:
  struct Sub {
    int id = 0;
    ObjectId owner;
    bool owned = false;
    Fn fn;
  };
  void Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < subs_.size(); ++i) {
      if (!subs_[i].fn) continue;
      if (kept != i) subs_[kept] = std::move(subs_[i]);
      ++kept;
    }
    subs_.truncate(kept);
    dirty_ = false;
  }

  // Most events have one or two subscribers (a skeleton's callbacks, a button's click): those
  // are kept in place, so a new enemy wiring its skeleton allocates nothing.
  InlineList<Sub, 2> subs_;
  int lastId_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace eng
