#pragma once

#include <cstdint>

namespace Zandrix::MathUtils {

/// The easing equations (Robert Penner's, plus an out-in variant of each family), normalised:
/// t is the progress from 0 to 1 and the result the eased progress, 0 at t = 0 and 1 at t = 1
/// (Back and Elastic leave 0..1 on the way). Double precision; callers narrow to float.
class Easer {
public:
    /// Within each family the order is Out, In, InOut, OutIn.
    enum class Equations : int32_t {
        Linear = 0,
        QuadEaseOut,
        QuadEaseIn,
        QuadEaseInOut,
        QuadEaseOutIn,
        ExpoEaseOut,
        ExpoEaseIn,
        ExpoEaseInOut,
        ExpoEaseOutIn,
        CubicEaseOut,
        CubicEaseIn,
        CubicEaseInOut,
        CubicEaseOutIn,
        QuartEaseOut,
        QuartEaseIn,
        QuartEaseInOut,
        QuartEaseOutIn,
        QuintEaseOut,
        QuintEaseIn,
        QuintEaseInOut,
        QuintEaseOutIn,
        CircEaseOut,
        CircEaseIn,
        CircEaseInOut,
        CircEaseOutIn,
        SineEaseOut,
        SineEaseIn,
        SineEaseInOut,
        SineEaseOutIn,
        ElasticEaseOut,
        ElasticEaseIn,
        ElasticEaseInOut,
        ElasticEaseOutIn,
        BounceEaseOut,
        BounceEaseIn,
        BounceEaseInOut,
        BounceEaseOutIn,
        BackEaseOut,
        BackEaseIn,
        BackEaseInOut,
        BackEaseOutIn,
    };

    /// The chosen equation at t, neither clamped nor rescaled. An unknown value logs
    /// "Equation <value> not recognised" and returns t.
    static double DoEquation(double t, Equations easeType);
    /// Penner's four-argument form b + c * E(t / d) (time, begin, change, duration). An unknown
    /// value logs the same text as a warning and returns b + c * t / d.
    static double DoEquation(double t, double b, double c, double d, Equations easeType);

    // One function per equation, normalised.
    static double Linear(double t);
    static double QuadEaseOut(double t);
    static double QuadEaseIn(double t);
    static double QuadEaseInOut(double t);
    static double QuadEaseOutIn(double t);
    static double ExpoEaseOut(double t);
    static double ExpoEaseIn(double t);
    static double ExpoEaseInOut(double t);
    static double ExpoEaseOutIn(double t);
    static double CubicEaseOut(double t);
    static double CubicEaseIn(double t);
    static double CubicEaseInOut(double t);
    static double CubicEaseOutIn(double t);
    static double QuartEaseOut(double t);
    static double QuartEaseIn(double t);
    static double QuartEaseInOut(double t);
    static double QuartEaseOutIn(double t);
    static double QuintEaseOut(double t);
    static double QuintEaseIn(double t);
    static double QuintEaseInOut(double t);
    static double QuintEaseOutIn(double t);
    /// Circ In limits t to 0..1 first; the other Circ forms do not.
    static double CircEaseOut(double t);
    static double CircEaseIn(double t);
    static double CircEaseInOut(double t);
    static double CircEaseOutIn(double t);
    static double SineEaseOut(double t);
    static double SineEaseIn(double t);
    /// (1 - cos(pi t)) / 2.
    static double SineEaseInOut(double t);
    static double SineEaseOutIn(double t);
    /// The Elastic forms return exactly 1 for every t >= 1; In and InOut have no special case
    /// at t = 0 (about -0.000488 and +0.000085 there).
    static double ElasticEaseOut(double t);
    static double ElasticEaseIn(double t);
    static double ElasticEaseInOut(double t);
    static double ElasticEaseOutIn(double t);
    static double BounceEaseOut(double t);
    static double BounceEaseIn(double t);
    static double BounceEaseInOut(double t);
    static double BounceEaseOutIn(double t);
    static double BackEaseOut(double t);
    static double BackEaseIn(double t);
    static double BackEaseInOut(double t);
    static double BackEaseOutIn(double t);

    // The same in the four-argument form; the Elastic forms are exact (b + c) only at t == d and
    // Circ In has no limit on t.
    static double Linear(double t, double b, double c, double d);
    static double QuadEaseOut(double t, double b, double c, double d);
    static double QuadEaseIn(double t, double b, double c, double d);
    static double QuadEaseInOut(double t, double b, double c, double d);
    static double QuadEaseOutIn(double t, double b, double c, double d);
    static double ExpoEaseOut(double t, double b, double c, double d);
    static double ExpoEaseIn(double t, double b, double c, double d);
    static double ExpoEaseInOut(double t, double b, double c, double d);
    static double ExpoEaseOutIn(double t, double b, double c, double d);
    static double CubicEaseOut(double t, double b, double c, double d);
    static double CubicEaseIn(double t, double b, double c, double d);
    static double CubicEaseInOut(double t, double b, double c, double d);
    static double CubicEaseOutIn(double t, double b, double c, double d);
    static double QuartEaseOut(double t, double b, double c, double d);
    static double QuartEaseIn(double t, double b, double c, double d);
    static double QuartEaseInOut(double t, double b, double c, double d);
    static double QuartEaseOutIn(double t, double b, double c, double d);
    static double QuintEaseOut(double t, double b, double c, double d);
    static double QuintEaseIn(double t, double b, double c, double d);
    static double QuintEaseInOut(double t, double b, double c, double d);
    static double QuintEaseOutIn(double t, double b, double c, double d);
    static double CircEaseOut(double t, double b, double c, double d);
    static double CircEaseIn(double t, double b, double c, double d);
    static double CircEaseInOut(double t, double b, double c, double d);
    static double CircEaseOutIn(double t, double b, double c, double d);
    static double SineEaseOut(double t, double b, double c, double d);
    static double SineEaseIn(double t, double b, double c, double d);
    static double SineEaseInOut(double t, double b, double c, double d);
    static double SineEaseOutIn(double t, double b, double c, double d);
    static double ElasticEaseOut(double t, double b, double c, double d);
    static double ElasticEaseIn(double t, double b, double c, double d);
    static double ElasticEaseInOut(double t, double b, double c, double d);
    static double ElasticEaseOutIn(double t, double b, double c, double d);
    static double BounceEaseOut(double t, double b, double c, double d);
    static double BounceEaseIn(double t, double b, double c, double d);
    static double BounceEaseInOut(double t, double b, double c, double d);
    static double BounceEaseOutIn(double t, double b, double c, double d);
    static double BackEaseOut(double t, double b, double c, double d);
    static double BackEaseIn(double t, double b, double c, double d);
    static double BackEaseInOut(double t, double b, double c, double d);
    static double BackEaseOutIn(double t, double b, double c, double d);
};

}  // namespace Zandrix::MathUtils
