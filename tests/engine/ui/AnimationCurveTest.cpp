/*
 * Samples straight, eased and hand-built curves between, at and beyond their keys.
 */
#include <gtest/gtest.h>

#include "engine/ui/AnimationCurve.h"

namespace {

TEST(AnimationCurveTest, EvaluatesLinesEasesAndHoldsItsEnds) {
    const auto line = zx::AnimationCurve::Linear(0, 0, 2, 1);
    // The ease follows 3t² - 2t³: at 0.1 that is 0.03 - 0.002 = 0.028.
    const auto ease = zx::AnimationCurve::EaseInOut(0, 0, 1, 1);
    struct Case {
        const zx::AnimationCurve& curve;
        float t, value;
    };
    const Case cases[] = {{line, -1, 0},       {line, 0.5f, 0.25f}, {line, 1, 0.5f},
                          {line, 3, 1},        {ease, 0.5f, 0.5f},  {ease, 0.1f, 0.028f},
                          {ease, 0.9f, 0.972f}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.value, 1e-3f) << c.t;

    zx::AnimationCurve fade;
    EXPECT_FLOAT_EQ(fade.Evaluate(0.5f), 0.0f);
    // Keys are added out of order and kept sorted by time, so 0.5 ends up at index 1. From there
    // the curve falls from 1 to 0, passing 0.5 at time 0.75.
    fade.AddKey({1, 0});
    fade.AddKey({0, 1});
    fade.AddKey({0.5f, 1});  // a hold, then out
    EXPECT_FLOAT_EQ(fade.keys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(fade.Evaluate(0.25f), 1.0f);
    EXPECT_NEAR(fade.Evaluate(0.75f), 0.5f, 1e-4f);
}

}  // namespace
