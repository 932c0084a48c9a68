#pragma once
// Easing curves: map a tween's normalized time 0..1 to its progress (0 at the start, 1 at the end;
// the Back curves overshoot past 0 or 1 on the way).

#include <cstdint>

namespace eng {

enum class Ease : std::uint8_t {
  Linear,
  OutQuad,    // the default: fast start, soft landing
  OutBack,    // overshoots the end by about 10 %, then settles
  InBack,     // pulls back by about 9 % before leaving
  OutBounce,  // lands and bounces three times
  InOutCirc,  // slow, a quick middle, slow
};

inline constexpr int kEaseCount = 6;

/// Progress of `ease` at normalized time `t` (0..1; clamped). 0 at t = 0 and 1 at t = 1.
float Evaluate(Ease ease, float t);

/// The curve's name as written in code ("OutBack"), for logs and tests.
const char* EaseName(Ease ease);

}  // namespace eng
