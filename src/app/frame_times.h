#pragma once
// The length of every frame of a window run, for pacing budgets (--frame-times PATH).

#include <chrono>
#include <string>
#include <vector>

namespace app {

class FrameTimes {
 public:
  /// Room for an hour at 60 frames a second, so a long run does not allocate per frame.
  static constexpr std::size_t kReserved = 60 * 60 * 60;

  FrameTimes() { seconds_.reserve(kReserved); }

  /// The top of a frame: records the seconds since the previous mark (none for the first).
  void Mark() { Mark(std::chrono::steady_clock::now()); }
  void Mark(std::chrono::steady_clock::time_point now);

  const std::vector<double>& seconds() const { return seconds_; }

  /// Writes one frame length in seconds per line; false when the file cannot be written.
  bool Write(const std::string& path) const;

 private:
  std::vector<double> seconds_;
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
};

}  // namespace app
