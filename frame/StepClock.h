#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "frame/Easer.h"

namespace Zandrix {

/// The clock most interface animations step on: one physics step at real speed. The game keeps
/// the step at 0.02 s times the time scale, so each step counts 0.02 s also in slow motion.
struct StepClock {
    /// Real seconds one physics step stands for.
    static float Delta() { return zx::Time::fixedDeltaTime() / zx::Time::timeScale(); }
    /// Adds one step to elapsed (seconds) and returns elapsed / duration, 1 for a duration of
    /// 0 or less.
    static float Advance(float& elapsed, float duration) {
        elapsed += Delta();
        return duration > 0.0f ? elapsed / duration : 1.0f;
    }
    /// The eased fraction limited to 0..1, as the routine builders blend: a NaN (a zero
    /// duration) counts as the end.
    static float Blend(float fraction, MathUtils::Easer::Equations easer) {
        const double e = MathUtils::Easer::DoEquation(fraction, easer);
        return std::isnan(e) ? 1.0f : std::clamp(static_cast<float>(e), 0.0f, 1.0f);
    }
};

}  // namespace Zandrix
