/*
 * Turns successive clock marks into frame lengths, so n marks leave n - 1 of them, and writes
 * those out as text.
 */
#include "app/frame_times.h"

#include <cstdio>

namespace app {

void FrameTimes::Mark(std::chrono::steady_clock::time_point now) {
  if (started_) seconds_.push_back(std::chrono::duration<double>(now - last_).count());
  started_ = true;
  last_ = now;
}

bool FrameTimes::Write(const std::string& path) const {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  bool ok = true;
  for (const double s : seconds_) ok = std::fprintf(f, "%.6f\n", s) > 0 && ok;
  // fclose flushes what is still buffered, so a full disk may show only here.
  return std::fclose(f) == 0 && ok;
}

}  // namespace app
