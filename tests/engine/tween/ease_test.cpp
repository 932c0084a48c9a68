// Easing curves against Penner's formulas, at sample times (values worked out by hand from the
// formulas, overshoot 1.70158 for the Back curves).
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace {

using eng::Ease;

struct EaseSample {
  Ease ease;
  float t;
  float expected;
};

constexpr EaseSample kSamples[] = {
    {Ease::Linear,    0.10f,  0.100000f},
    {Ease::Linear,    0.75f,  0.750000f},
    {Ease::OutQuad,   0.10f,  0.190000f},
    {Ease::OutQuad,   0.25f,  0.437500f},
    {Ease::OutQuad,   0.50f,  0.750000f},
    {Ease::OutQuad,   0.90f,  0.990000f},
    {Ease::OutBack,   0.10f,  0.408828f},
    {Ease::OutBack,   0.25f,  0.817410f},
    {Ease::OutBack,   0.50f,  1.087697f},  // past the end...
    {Ease::OutBack,   0.75f,  1.064137f},
    {Ease::OutBack,   0.90f,  1.014314f},  // ...settling back
    {Ease::InBack,    0.10f, -0.014314f},  // pulls back first
    {Ease::InBack,    0.50f, -0.087698f},
    {Ease::InBack,    0.75f,  0.182590f},
    {Ease::InBack,    0.90f,  0.591172f},
    {Ease::OutBounce, 0.10f,  0.075625f},  // first arc
    {Ease::OutBounce, 0.25f,  0.472656f},
    {Ease::OutBounce, 0.50f,  0.765625f},  // second arc, a bounce top
    {Ease::OutBounce, 0.75f,  0.972656f},  // third arc
    {Ease::OutBounce, 0.90f,  0.988125f},
    {Ease::OutBounce, 0.95f,  0.984531f},  // last arc
    {Ease::InOutCirc, 0.10f,  0.010102f},
    {Ease::InOutCirc, 0.25f,  0.066987f},
    {Ease::InOutCirc, 0.50f,  0.500000f},
    {Ease::InOutCirc, 0.75f,  0.933013f},
    {Ease::InOutCirc, 0.90f,  0.989898f},
};

TEST(Ease, MatchesItsFormulaAtSampleTimes) {
  for (const EaseSample& s : kSamples) {
    SCOPED_TRACE(testing::Message() << eng::EaseName(s.ease) << " at " << s.t);
    EXPECT_NEAR(eng::Evaluate(s.ease, s.t), s.expected, 2e-6f);
  }
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsOutside) {
  for (int i = 0; i < eng::kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(eng::EaseName(ease));
    EXPECT_EQ(eng::Evaluate(ease, 0), 0);
    EXPECT_EQ(eng::Evaluate(ease, 1), 1);
    EXPECT_EQ(eng::Evaluate(ease, -0.5f), 0);
    EXPECT_EQ(eng::Evaluate(ease, 1.5f), 1);
    // Continuous at the ends: a tween does not pop on its first or last frame.
    EXPECT_NEAR(eng::Evaluate(ease, 1e-4f), 0, 0.02f);
    EXPECT_NEAR(eng::Evaluate(ease, 1 - 1e-4f), 1, 0.02f);
  }
}

}  // namespace
