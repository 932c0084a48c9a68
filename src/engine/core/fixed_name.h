#pragma once
// A short name stored inline, so that timed invocations and routines allocate nothing per call.

#include <cassert>
#include <cstring>
#include <string_view>

namespace eng {

class FixedName {
 public:
  static constexpr std::size_t kCapacity = 47;

  FixedName() = default;
  FixedName(std::string_view name) {
    assert(name.size() <= kCapacity && "name too long for a FixedName");
    size_ = static_cast<unsigned char>(name.size() < kCapacity ? name.size() : kCapacity);
    if (size_ != 0) std::memcpy(text_, name.data(), size_);
    text_[size_] = '\0';
  }
  std::string_view view() const { return {text_, size_}; }
  bool operator==(std::string_view other) const { return view() == other; }
  bool empty() const { return size_ == 0; }

 private:
  char text_[kCapacity + 1] = {};
  unsigned char size_ = 0;
};

}  // namespace eng
