/*
 * Shapes normalized time into progress through a table with one curve per Ease value. Evaluate
 * answers the two ends itself and sends only times strictly between 0 and 1 to a curve, so the
 * curves need no range checks and rounding cannot shift the ends. A static_assert ties the table
 * order to the enum, because Row finds a curve by its index.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace eng {
namespace {

// Penner's curves; the Back overshoot 1.70158 gives a 10 % overshoot.
constexpr float kBack = 1.70158f;
constexpr float kBackCube = kBack + 1;

float Linear(float t) { return t; }
float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }
float OutBack(float t) {
  const float u = t - 1;
  return 1 + kBackCube * u * u * u + kBack * u * u;
}
float InBack(float t) { return kBackCube * t * t * t - kBack * t * t; }
// Four parabolas that meet at 1: at t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the
// second, centred on 1.5/2.75, dips to 0.75 and returns.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InOutCirc(float t) {
  if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
  const float u = 2 - 2 * t;
  return (std::sqrt(1 - u * u) + 1) / 2;
}

struct EaseRow {
  Ease ease;
  const char* name;
  float (*curve)(float);
};

// One row per Ease, in enum order.
constexpr EaseRow kEases[kEaseCount] = {
    {Ease::Linear,    "Linear",    Linear},
    {Ease::OutQuad,   "OutQuad",   OutQuad},
    {Ease::OutBack,   "OutBack",   OutBack},
    {Ease::InBack,    "InBack",    InBack},
    {Ease::OutBounce, "OutBounce", OutBounce},
    {Ease::InOutCirc, "InOutCirc", InOutCirc},
};

constexpr bool RowsInEnumOrder() {
  for (int i = 0; i < kEaseCount; ++i)
    if (static_cast<int>(kEases[i].ease) != i) return false;
  return true;
}
static_assert(RowsInEnumOrder(), "kEases rows must follow the Ease enum");

const EaseRow& Row(Ease ease) {
  const auto i = static_cast<unsigned>(ease);
  // A value outside the enum falls back to row 0, Linear.
  return kEases[i < static_cast<unsigned>(kEaseCount) ? i : 0];
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return Row(ease).curve(t);
}

const char* EaseName(Ease ease) { return Row(ease).name; }

}  // namespace eng
