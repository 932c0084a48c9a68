#pragma once
// InlineList: a list whose first N items live in the object itself and the rest in a vector,
// for lists that nearly always hold a few items (an event's subscribers, an animation's fired
// events of a frame, an enemy's dressing): a new owner of one allocates nothing. Order is kept.
// Items past the size are reset to T{}, so a list never keeps a dropped item's resources.

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

template <class T, std::size_t N>
class InlineList {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T& operator[](std::size_t i) { return i < N ? inline_[i] : more_[i - N]; }
  const T& operator[](std::size_t i) const { return i < N ? inline_[i] : more_[i - N]; }

  void push_back(T item) {
    if (size_ < N)
      inline_[size_] = std::move(item);
    else
      more_.push_back(std::move(item));
    ++size_;
  }
  /// Keeps the first `n` items (n <= size()).
  void truncate(std::size_t n) {
    for (std::size_t i = n; i < size_ && i < N; ++i) inline_[i] = T{};
    more_.erase(more_.begin() + static_cast<std::ptrdiff_t>(n > N ? n - N : 0), more_.end());
    size_ = n;
  }
  void clear() { truncate(0); }

 private:
  std::array<T, N> inline_{};
  std::vector<T> more_;
  std::size_t size_ = 0;
};

}  // namespace eng
