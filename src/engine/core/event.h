#pragma once
// A plain event: subscribers are called in subscription order with copies of the arguments.
//
// A subscriber may name an owner object; it is skipped (and dropped) once that owner is gone, so
// an event never calls into a destroyed component.

#include <algorithm>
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
    subscribers_.push_back({id, owner ? owner->objectId() : ObjectId{}, owner != nullptr, std::move(fn)});
    return id;
  }
  void Unsubscribe(int id) {
    for (auto& s : subscribers_)
      if (s.id == id) s.fn = nullptr;
    dirty_ = true;
  }
  void Clear() {
    for (auto& s : subscribers_) s.fn = nullptr;
    dirty_ = true;
  }
  /// Calls every subscriber. Subscribers added during the call wait for the next one.
  void Raise(Args... args) {
    ++raising_;
    const std::size_t n = subscribers_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!subscribers_[i].fn) continue;
      if (subscribers_[i].owned && !ObjectRegistry::Resolve(subscribers_[i].owner)) {
        subscribers_[i].fn = nullptr;
        dirty_ = true;
        continue;
      }
      Fn fn = subscribers_[i].fn;  // the list may change during the call
      fn(args...);
    }
    if (--raising_ == 0 && dirty_) Compact();
  }
  std::size_t subscriberCount() const {
    return static_cast<std::size_t>(std::count_if(subscribers_.begin(), subscribers_.end(),
                                                  [](const Sub& s) { return static_cast<bool>(s.fn); }));
  }

 private:
  struct Sub {
    int id;
    ObjectId owner;
    bool owned;
    Fn fn;
  };
  void Compact() {
    subscribers_.erase(std::remove_if(subscribers_.begin(), subscribers_.end(), [](const Sub& s) { return !s.fn; }),
                       subscribers_.end());
    dirty_ = false;
  }

  std::vector<Sub> subscribers_;
  int lastId_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace eng
