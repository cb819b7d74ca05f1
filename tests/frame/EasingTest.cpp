/*
 * Checks the easing equations against known values, both through DoEquation, which picks a curve
 * by its enum value, and through direct calls to single curves. The table gives each curve at five
 * points, and one loop tests the one-argument form on 0..1 and the four-argument form with a
 * start, a change and a duration. The later tests cover input outside the range, where the two
 * forms differ, and unknown enum values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "frame/Easer.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::MathUtils::Easer;
using E = Easer::Equations;

// Values worked out from the closed forms, e.g. QuadEaseOut(0.25) = 1 - 0.75^2 = 0.4375,
// ExpoEaseOut(0.25) = 1 - 2^-2.5, SineEaseInOut(0.25) = (1 - cos(pi / 4)) / 2,
// ElasticEaseIn(0) = -2^-10 sin(-1.075 * 2pi / 0.3) = -2^-11, BounceEaseOut(0.25) =
// 7.5625 / 16, BackEaseIn(0.5) = 0.25 * (2.70158 * 0.5 - 1.70158), and the out-in forms as
// Out(2t) / 2 and In(2t - 1) / 2 + 1/2 of these.
struct Curve {
    E type;
    // Needs all five entries, since the loop indexes them without checking the length.
    std::vector<double> at;  // at t = 0, 0.25, 0.5, 0.75, 1
};

const std::vector<Curve>& Curves() {
    static const std::vector<Curve> kCurves{
        {E::Linear, {0.0, 0.25, 0.5, 0.75, 1.0}},
        {E::QuadEaseOut, {0, 0.4375, 0.75, 0.9375, 1}},
        {E::QuadEaseIn, {0, 0.0625, 0.25, 0.5625, 1}},
        {E::QuadEaseInOut, {0, 0.125, 0.5, 0.875, 1}},
        {E::QuadEaseOutIn, {0, 0.375, 0.5, 0.625, 1}},
        {E::ExpoEaseOut, {0, 0.823223304703, 0.96875, 0.994475728272, 1}},
        {E::ExpoEaseIn, {0, 0.00552427172802, 0.03125, 0.176776695297, 1}},
        {E::ExpoEaseInOut, {0, 0.015625, 0.5, 0.984375, 1}},
        {E::ExpoEaseOutIn, {0, 0.484375, 0.5, 0.515625, 1}},
        {E::CubicEaseOut, {0, 0.578125, 0.875, 0.984375, 1}},
        {E::CubicEaseIn, {0, 0.015625, 0.125, 0.421875, 1}},
        {E::CubicEaseInOut, {0, 0.0625, 0.5, 0.9375, 1}},
        {E::CubicEaseOutIn, {0, 0.4375, 0.5, 0.5625, 1}},
        {E::QuartEaseOut, {0, 0.68359375, 0.9375, 0.99609375, 1}},
        {E::QuartEaseIn, {0, 0.00390625, 0.0625, 0.31640625, 1}},
        {E::QuartEaseInOut, {0, 0.03125, 0.5, 0.96875, 1}},
        {E::QuartEaseOutIn, {0, 0.46875, 0.5, 0.53125, 1}},
        {E::QuintEaseOut, {0, 0.7626953125, 0.96875, 0.9990234375, 1}},
        {E::QuintEaseIn, {0, 0.0009765625, 0.03125, 0.2373046875, 1}},
        {E::QuintEaseInOut, {0, 0.015625, 0.5, 0.984375, 1}},
        {E::QuintEaseOutIn, {0, 0.484375, 0.5, 0.515625, 1}},
        {E::CircEaseOut, {0, 0.661437827766, 0.866025403784, 0.968245836552, 1}},
        {E::CircEaseIn, {-0, 0.0317541634481, 0.133974596216, 0.338562172234, 1}},
        {E::CircEaseInOut, {-0, 0.0669872981078, 0.5, 0.933012701892, 1}},
        {E::CircEaseOutIn, {0, 0.433012701892, 0.5, 0.566987298108, 1}},
        {E::SineEaseOut, {0, 0.382683432365, 0.707106781187, 0.923879532511, 1}},
        {E::SineEaseIn, {0, 0.0761204674887, 0.292893218813, 0.617316567635, 1}},
        {E::SineEaseInOut, {0, 0.146446609407, 0.5, 0.853553390593, 1}},
        {E::SineEaseOutIn, {0, 0.353553390593, 0.5, 0.646446609407, 1}},
        {E::ElasticEaseOut, {0, 0.911611652352, 1.015625, 1.00552427173, 1}},
        {E::ElasticEaseIn, {-0.00048828125, -0.00552427172802, -0.015625, 0.0883883476483, 1}},
        {E::ElasticEaseInOut, {8.47891492514e-05, 0.0119694444237, 0.5, 0.988030555576, 1}},
        {E::ElasticEaseOutIn, {0, 0.5078125, 0.499755859375, 0.4921875, 1}},
        {E::BounceEaseOut, {0, 0.47265625, 0.765625, 0.97265625, 1}},
        {E::BounceEaseIn, {0, 0.02734375, 0.234375, 0.52734375, 1}},
        {E::BounceEaseInOut, {0, 0.1171875, 0.5, 0.8828125, 1}},
        {E::BounceEaseOutIn, {0, 0.3828125, 0.5, 0.6171875, 1}},
        {E::BackEaseOut, {2.22044604925e-16, 0.8174096875, 1.0876975, 1.0641365625, 1}},
        {E::BackEaseIn, {-0, -0.0641365625, -0.0876975, 0.1825903125, 1}},
        {E::BackEaseInOut, {-0, -0.09968184375, 0.5, 1.09968184375, 1}},
        {E::BackEaseOutIn, {1.11022302463e-16, 0.54384875, 0.5, 0.45615125, 1}},
    };
    return kCurves;
}

TEST(EasingTest, EveryEquationMatchesItsHandComputedValues) {
    // Linear plus ten families of four forms each: out, in, in-out and out-in. A new equation
    // needs a row here and a new count.
    ASSERT_EQ(Curves().size(), 41u);
    const double ts[] = {0, 0.25, 0.5, 0.75, 1};
    for (const Curve& c : Curves()) {
        for (size_t i = 0; i < 5; ++i) {
            const double v = Easer::DoEquation(ts[i], c.type);
            // The table is written to about twelve digits, so the tolerance is wider than the
            // rounding of its entries yet far below any real change in a curve.
            EXPECT_NEAR(v, c.at[i], 1e-9)
                << "equation " << static_cast<int>(c.type) << " at " << ts[i];
            // The four-argument form: b + c * E(t / d).
            EXPECT_NEAR(Easer::DoEquation(ts[i] * 4, 10, -2, 4, c.type), 10 - 2 * c.at[i], 1e-9)
                << "equation " << static_cast<int>(c.type) << " at " << ts[i];
        }
    }
}

TEST(EasingTest, TheListedDifferencesAndEdges) {
    struct Row {
        E type;
        // May lie outside 0..1. The rows beyond the ends expect the end value itself: 1.2 gives 1
        // and -0.1 gives 0.
        double t;
        double expected;
    };
    const std::vector<Row> rows{
        {E::CircEaseIn, 1.2, 1.0},
        {E::CircEaseIn, -0.1, 0.0},
        {E::ElasticEaseOut, 1.2, 1.0},
        {E::ElasticEaseIn, 1.5, 1.0},
        {E::ElasticEaseInOut, 1.2, 1.0},
        {E::ElasticEaseOutIn, 1.2, 1.0},
        {E::BounceEaseOut, 1.0, 1.0},
        // (1 - cos(pi / 4)) / 2 and sin(pi / 4) / 2.
        {E::SineEaseInOut, 0.25, (1 - std::cos(std::numbers::pi / 4)) / 2},
        {E::SineEaseOutIn, 0.25, std::sin(std::numbers::pi / 4) / 2},
        // Back In: t^2 (2.70158 t - 1.70158), lowest near t = 0.42.
        {E::BackEaseIn, 0.42, 0.42 * 0.42 * (2.70158 * 0.42 - 1.70158)},
        {E::BackEaseOut, 0.58, 1 + (-0.42) * (-0.42) * (2.70158 * -0.42 + 1.70158)},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(Easer::DoEquation(r.t, r.type), r.expected, 1e-12)
            << static_cast<int>(r.type) << " at " << r.t;
    // Back leaves the 0..1 range by about a tenth: 0.1764 * (1.1346636 - 1.70158) is about -0.1,
    // and the out form mirrors it to about 1.1. Callers must accept values outside the range.
    EXPECT_LT(Easer::DoEquation(0.42, E::BackEaseIn), -0.099);
    EXPECT_GT(Easer::DoEquation(0.58, E::BackEaseOut), 1.099);
    // Elastic In does not start at exactly 0, so a movement using it begins with a tiny offset.
    EXPECT_NEAR(Easer::ElasticEaseIn(0), -std::pow(2.0, -11), 1e-15);
    EXPECT_NEAR(Easer::ElasticEaseInOut(0), 0.000085, 1e-6);
    // Outside 0..1 the bare Circ formulas have no real value.
    EXPECT_TRUE(std::isnan(Easer::CircEaseOut(2.5)));
    // 1.6 falls in the second half, where In receives 2 * 1.6 - 1 = 2.2. The root of 1 - 2.2^2 =
    // -3.84 is not real, so the limit seen for CircEaseIn at 1.2 does not carry over to this form.
    EXPECT_TRUE(std::isnan(Easer::CircEaseOutIn(1.6)));
    // The four-argument form keeps the published guards.
    EXPECT_TRUE(std::isnan(Easer::CircEaseIn(2.4, 0, 1, 2)));
    // 2.4 of 2 is the same 1.2 that gives exactly 1 in the table above, but here the curve runs on
    // past its end. Only a time equal to the duration gives the exact end value.
    EXPECT_NE(Easer::ElasticEaseOut(2.4, 0, 1, 2), 1.0);
    EXPECT_DOUBLE_EQ(Easer::ElasticEaseOut(2, 0, 1, 2), 1.0);
    EXPECT_DOUBLE_EQ(Easer::QuadEaseOut(0.25), Easer::DoEquation(0.25, E::QuadEaseOut));
}

using zxtest::EngineTest;

TEST_F(EngineTest, AnUnknownEquationIsLoggedAndLinear) {
    // The fallback returns the time unchanged, and the message goes out at the plain log level.
    EXPECT_DOUBLE_EQ(Easer::DoEquation(0.3, static_cast<E>(41)), 0.3);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Log, "Equation 41 not recognised"));
    // Linear again, now with start 2, change 4 and half the duration gone: 2 + 4 * 0.5 = 4. This
    // form reports at warning level.
    EXPECT_DOUBLE_EQ(Easer::DoEquation(1, 2, 4, 2, static_cast<E>(-1)), 4.0);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Equation -1 not recognised"));
}

}  // namespace
