#include "engine/ui/screen_shake.h"

#include <algorithm>
#include <cmath>

namespace eng {

void ScreenShake::Kick(float amplitude, float duration) {
  if (duration <= 0) return;
  // A blow during a shake restarts it at the larger of the two strengths, never adds up.
  const float now = left_ > 0 ? amplitude_ * left_ / duration_ : 0;
  amplitude_ = std::max(amplitude, now);
  duration_ = duration;
  left_ = duration;
}

Vec2 ScreenShake::Advance(float dt) {
  if (left_ <= 0) {
    left_ = 0;
    return {};
  }
  left_ = std::max(0.0f, left_ - dt);
  phase_ += dt;
  const float k = left_ / duration_;  // linear decay to exactly zero
  const float a = amplitude_ * k * k;
  // Two unrelated frequencies, so the jolt wanders rather than swings on one line.
  return {a * std::sin(phase_ * 97.0f), a * std::sin(phase_ * 71.0f + 1.3f)};
}

}  // namespace eng
