/*
 * Computes easing curves: a share of time goes in, a share of the way comes out. Each family has
 * small formulas for its In, Out and InOut shapes, and OutIn is assembled from the first two.
 * Evaluate picks the formula for an enumerator, and every public function goes through it. The
 * one-argument functions pass the share straight in; the four-argument ones divide time by
 * duration first, then scale and shift the result. Form travels along because the two kinds differ
 * for Circ In and Elastic outside the range.
 */
#include "frame/Easer.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"

namespace Zandrix::MathUtils {
namespace {

using E = Easer::Equations;
constexpr double kPi = std::numbers::pi;
// Sets how far the Back curves run outside the range.
constexpr double kBack = 1.70158;

// The normalised form clamps Circ In and keeps Elastic at 1 past the end; the four-argument
// form keeps Penner's own guards (no clamp, Elastic exact only at the end).
enum class Form { Normalised, FourArg };

double QuadOut(double t) {
    return -t * (t - 2);
}
double QuadIn(double t) {
    return t * t;
}
double QuadInOut(double t) {
    t *= 2;
    if (t < 1)
        return 0.5 * t * t;
    t -= 1;
    return -0.5 * (t * (t - 2) - 1);
}

double ExpoOut(double t) {
    // The bare formula reaches only 1 - 2^-10, about 0.999, at the end, so the exact end is
    // returned separately.
    return t == 1 ? 1 : -std::pow(2, -10 * t) + 1;
}
double ExpoIn(double t) {
    // Likewise at the start, where the power is still about 0.001 rather than 0.
    return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
}
double ExpoInOut(double t) {
    // Both ends are tested before t is doubled; afterwards the end would be 2.
    if (t == 0)
        return 0;
    if (t == 1)
        return 1;
    t *= 2;
    if (t < 1)
        return 0.5 * std::pow(2, 10 * (t - 1));
    t -= 1;
    return 0.5 * (-std::pow(2, -10 * t) + 2);
}

double CubicOut(double t) {
    t -= 1;
    return t * t * t + 1;
}
double CubicIn(double t) {
    return t * t * t;
}
double CubicInOut(double t) {
    t *= 2;
    if (t < 1)
        return 0.5 * t * t * t;
    // Moves the second half to -1..0, so the curve flattens as t reaches 0: an input of 0.75
    // becomes -0.5 and gives 0.9375.
    t -= 2;
    return 0.5 * (t * t * t + 2);
}

double QuartOut(double t) {
    t -= 1;
    // An even power loses the sign of t, so the result is negated, unlike in the cubic and quintic
    // forms: 0.5 gives 1 - 0.0625 = 0.9375.
    return -(t * t * t * t - 1);
}
double QuartIn(double t) {
    return t * t * t * t;
}
double QuartInOut(double t) {
    t *= 2;
    if (t < 1)
        return 0.5 * t * t * t * t;
    t -= 2;
    return -0.5 * (t * t * t * t - 2);
}

double QuintOut(double t) {
    t -= 1;
    return t * t * t * t * t + 1;
}
double QuintIn(double t) {
    return t * t * t * t * t;
}
double QuintInOut(double t) {
    t *= 2;
    if (t < 1)
        return 0.5 * t * t * t * t * t;
    t -= 2;
    return 0.5 * (t * t * t * t * t + 2);
}

// A quarter circle. The root is real only for t from 0 to 2; beyond that the result is NaN, which
// callers must handle.
double CircOut(double t) {
    t -= 1;
    return std::sqrt(1 - t * t);
}
double CircIn(double t, Form form) {
    // Without the clamp, an input just past 1 would take the root of a negative number.
    if (form == Form::Normalised)
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return -(std::sqrt(1 - t * t) - 1);
}
double CircInOut(double t) {
    t *= 2;
    if (t < 1)
        return -0.5 * (std::sqrt(1 - t * t) - 1);
    t -= 2;
    return 0.5 * (std::sqrt(1 - t * t) + 1);
}

double SineOut(double t) {
    return std::sin(t * (kPi / 2));
}
double SineIn(double t) {
    return -std::cos(t * (kPi / 2)) + 1;
}
double SineInOut(double t) {
    return -0.5 * (std::cos(kPi * t) - 1);
}

// At 1.2 the normalised form already counts as ended, while the four-argument form goes on with
// the formula.
bool ElasticAtEnd(double t, Form form) {
    return form == Form::Normalised ? t >= 1 : t == 1;
}
double ElasticOut(double t, Form form) {
    if (ElasticAtEnd(t, form))
        return 1;
    // s shifts the sine by a quarter of its period p, so at t = 0 it is -1 and the curve starts at
    // exactly 0.
    const double p = 0.3, s = p / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}
double ElasticIn(double t, Form form) {
    if (ElasticAtEnd(t, form))
        return 1;
    const double p = 0.3, s = p / 4;
    t -= 1;
    return -(std::pow(2, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}
double ElasticInOut(double t, Form form) {
    t *= 2;
    // t is already doubled here, so the end is 2 and ElasticAtEnd, which compares with 1, does not
    // fit.
    if (form == Form::Normalised ? t >= 2 : t == 2)
        return 1;
    const double p = 0.3 * 1.5, s = p / 4;
    if (t < 1) {
        t -= 1;
        return -0.5 * (std::pow(2, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
    }
    t -= 1;
    return std::pow(2, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5 + 1;
}

// Four parabolas of equal steepness, each shifted so that its lowest point lies inside its own
// piece. The added constants lift those low points to 0.75, 0.9375 and 0.984375, and neighbouring
// pieces meet at 1. A change to one constant breaks the joins.
double BounceOut(double t) {
    if (t < 1 / 2.75)
        return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
double BounceIn(double t) {
    // In is Out turned around in both time and value.
    return 1 - BounceOut(1 - t);
}
double BounceInOut(double t) {
    if (t < 0.5)
        return BounceIn(t * 2) * 0.5;
    return BounceOut(t * 2 - 1) * 0.5 + 0.5;
}

double BackOut(double t) {
    t -= 1;
    // Overshoots before settling: 0.5 gives about 1.088, and BackIn mirrors it with about -0.088.
    // Callers that need 0..1 must clamp.
    return t * t * ((kBack + 1) * t + kBack) + 1;
}
double BackIn(double t) {
    return t * t * ((kBack + 1) * t - kBack);
}
double BackInOut(double t) {
    // The larger factor applies to both halves, which still meet at 0.5.
    const double s = kBack * 1.525;
    t *= 2;
    if (t < 1)
        return 0.5 * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

// First half the family's Out, second half its In, each over half the range.
template <class Out, class In>
double OutIn(double t, Out out, In in) {
    // With QuadOut, 0.25 gives 0.75 / 2 = 0.375. The halves join at 0.5 because Out ends at 1 and
    // In starts at or near 0.
    if (t < 0.5)
        return out(2 * t) / 2;
    return in(2 * t - 1) / 2 + 0.5;
}

// The equation at t; known is cleared for a value without a member.
double Evaluate(E type, double t, Form f, bool& known) {
    known = true;
    // Only Circ In itself is limited to 0..1; its out-in form uses the bare formula.
    auto bareCircIn = [](double x) { return CircIn(x, Form::FourArg); };
    // OutIn calls its curves with one argument, so these lambdas carry the form along.
    auto elasticOut = [f](double x) { return ElasticOut(x, f); };
    auto elasticIn = [f](double x) { return ElasticIn(x, f); };
    // There is no default label: a number that matches no enumerator drops out of the switch to
    // the lines below it.
    switch (type) {
        case E::Linear:
            return t;
        case E::QuadEaseOut:
            return QuadOut(t);
        case E::QuadEaseIn:
            return QuadIn(t);
        case E::QuadEaseInOut:
            return QuadInOut(t);
        case E::QuadEaseOutIn:
            return OutIn(t, QuadOut, QuadIn);
        case E::ExpoEaseOut:
            return ExpoOut(t);
        case E::ExpoEaseIn:
            return ExpoIn(t);
        case E::ExpoEaseInOut:
            return ExpoInOut(t);
        case E::ExpoEaseOutIn:
            return OutIn(t, ExpoOut, ExpoIn);
        case E::CubicEaseOut:
            return CubicOut(t);
        case E::CubicEaseIn:
            return CubicIn(t);
        case E::CubicEaseInOut:
            return CubicInOut(t);
        case E::CubicEaseOutIn:
            return OutIn(t, CubicOut, CubicIn);
        case E::QuartEaseOut:
            return QuartOut(t);
        case E::QuartEaseIn:
            return QuartIn(t);
        case E::QuartEaseInOut:
            return QuartInOut(t);
        case E::QuartEaseOutIn:
            return OutIn(t, QuartOut, QuartIn);
        case E::QuintEaseOut:
            return QuintOut(t);
        case E::QuintEaseIn:
            return QuintIn(t);
        case E::QuintEaseInOut:
            return QuintInOut(t);
        case E::QuintEaseOutIn:
            return OutIn(t, QuintOut, QuintIn);
        case E::CircEaseOut:
            return CircOut(t);
        case E::CircEaseIn:
            return CircIn(t, f);
        case E::CircEaseInOut:
            return CircInOut(t);
        case E::CircEaseOutIn:
            return OutIn(t, CircOut, bareCircIn);
        case E::SineEaseOut:
            return SineOut(t);
        case E::SineEaseIn:
            return SineIn(t);
        case E::SineEaseInOut:
            return SineInOut(t);
        case E::SineEaseOutIn:
            return OutIn(t, SineOut, SineIn);
        case E::ElasticEaseOut:
            return elasticOut(t);
        case E::ElasticEaseIn:
            return elasticIn(t);
        case E::ElasticEaseInOut:
            return ElasticInOut(t, f);
        case E::ElasticEaseOutIn:
            return OutIn(t, elasticOut, elasticIn);
        case E::BounceEaseOut:
            return BounceOut(t);
        case E::BounceEaseIn:
            return BounceIn(t);
        case E::BounceEaseInOut:
            return BounceInOut(t);
        case E::BounceEaseOutIn:
            return OutIn(t, BounceOut, BounceIn);
        case E::BackEaseOut:
            return BackOut(t);
        case E::BackEaseIn:
            return BackIn(t);
        case E::BackEaseInOut:
            return BackInOut(t);
        case E::BackEaseOutIn:
            return OutIn(t, BackOut, BackIn);
    }
    known = false;
    // An unknown equation thus acts as Linear, and the caller decides whether to report it.
    return t;
}

std::string NotRecognised(E type) {
    return "Equation " + std::to_string(static_cast<int32_t>(type)) + " not recognised";
}

double Normalised(E type, double t) {
    bool known = true;
    // known is ignored because the named functions pass only fixed enumerators that have a case.
    return Evaluate(type, t, Form::Normalised, known);
}

double FourArg(E type, double t, double b, double c, double d) {
    bool known = true;
    // b is the start, c the change (not the end value) and d the duration, which must not be 0.
    // QuadEaseIn with t 1, b 10, c 20, d 2 gives 10 + 20 * 0.25 = 15.
    return b + c * Evaluate(type, t / d, Form::FourArg, known);
}

}  // namespace

double Easer::DoEquation(double t, Equations easeType) {
    bool known = true;
    const double v = Evaluate(easeType, t, Form::Normalised, known);
    // Logged on every call, so a tween given an unknown equation logs once for each step.
    if (!known)
        zx::Log::Info(NotRecognised(easeType));
    return v;
}

double Easer::DoEquation(double t, double b, double c, double d, Equations easeType) {
    bool known = true;
    const double v = b + c * Evaluate(easeType, t / d, Form::FourArg, known);
    if (!known)
        zx::Log::Warning(NotRecognised(easeType));
    return v;
}

// Defines both overloads of one named curve. Name serves as function name and enumerator alike, so
// the two must be spelled the same. A new curve needs an enumerator, a case in Evaluate, its
// declarations in the class and a line below.
#define ZANDRIX_EASER_FORMS(Name)                                \
    double Easer::Name(double t) {                               \
        return Normalised(E::Name, t);                           \
    }                                                            \
    double Easer::Name(double t, double b, double c, double d) { \
        return FourArg(E::Name, t, b, c, d);                     \
    }

// A declared curve left out of this list still compiles and fails only at link time, once
// something calls it.
ZANDRIX_EASER_FORMS(Linear)
ZANDRIX_EASER_FORMS(QuadEaseOut)
ZANDRIX_EASER_FORMS(QuadEaseIn)
ZANDRIX_EASER_FORMS(QuadEaseInOut)
ZANDRIX_EASER_FORMS(QuadEaseOutIn)
ZANDRIX_EASER_FORMS(ExpoEaseOut)
ZANDRIX_EASER_FORMS(ExpoEaseIn)
ZANDRIX_EASER_FORMS(ExpoEaseInOut)
ZANDRIX_EASER_FORMS(ExpoEaseOutIn)
ZANDRIX_EASER_FORMS(CubicEaseOut)
ZANDRIX_EASER_FORMS(CubicEaseIn)
ZANDRIX_EASER_FORMS(CubicEaseInOut)
ZANDRIX_EASER_FORMS(CubicEaseOutIn)
ZANDRIX_EASER_FORMS(QuartEaseOut)
ZANDRIX_EASER_FORMS(QuartEaseIn)
ZANDRIX_EASER_FORMS(QuartEaseInOut)
ZANDRIX_EASER_FORMS(QuartEaseOutIn)
ZANDRIX_EASER_FORMS(QuintEaseOut)
ZANDRIX_EASER_FORMS(QuintEaseIn)
ZANDRIX_EASER_FORMS(QuintEaseInOut)
ZANDRIX_EASER_FORMS(QuintEaseOutIn)
ZANDRIX_EASER_FORMS(CircEaseOut)
ZANDRIX_EASER_FORMS(CircEaseIn)
ZANDRIX_EASER_FORMS(CircEaseInOut)
ZANDRIX_EASER_FORMS(CircEaseOutIn)
ZANDRIX_EASER_FORMS(SineEaseOut)
ZANDRIX_EASER_FORMS(SineEaseIn)
ZANDRIX_EASER_FORMS(SineEaseInOut)
ZANDRIX_EASER_FORMS(SineEaseOutIn)
ZANDRIX_EASER_FORMS(ElasticEaseOut)
ZANDRIX_EASER_FORMS(ElasticEaseIn)
ZANDRIX_EASER_FORMS(ElasticEaseInOut)
ZANDRIX_EASER_FORMS(ElasticEaseOutIn)
ZANDRIX_EASER_FORMS(BounceEaseOut)
ZANDRIX_EASER_FORMS(BounceEaseIn)
ZANDRIX_EASER_FORMS(BounceEaseInOut)
ZANDRIX_EASER_FORMS(BounceEaseOutIn)
ZANDRIX_EASER_FORMS(BackEaseOut)
ZANDRIX_EASER_FORMS(BackEaseIn)
ZANDRIX_EASER_FORMS(BackEaseInOut)
ZANDRIX_EASER_FORMS(BackEaseOutIn)

#undef ZANDRIX_EASER_FORMS

}  // namespace Zandrix::MathUtils
