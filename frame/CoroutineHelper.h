#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "frame/Easer.h"

namespace Zandrix {

/// Builders of timed routines. Each returns a routine that has not run yet; the caller starts
/// it on a component of its own (StartRoutine), and it ends with that component. Actions and
/// callbacks are required; an exception from one ends its routine (the engine logs it).
struct CoroutineHelper {
    /// After delay seconds (real seconds when realtime, else game seconds), action once; never
    /// within the call that starts the routine.
    static zx::Routine WaitAndDo(float delay, std::function<void()> action, bool realtime);
    /// At the end of the current frame, action once.
    static zx::Routine WaitForEndOfFrameAndDo(std::function<void()> action);
    /// action at once, then after every physics step, forever.
    static zx::Routine ContinuouslyDo(std::function<void()> action);
    /// action at once, then every step seconds of game time, forever.
    static zx::Routine DoEvery(float step, std::function<void()> action);

    /// Tweens from `from` to `to` over duration seconds (real seconds when useRealtime, else game
    /// seconds): each frame the eased value, limited to from..to (a NaN blend counts as 1), is
    /// delivered at the end of the frame; the last call is callback(to). percentOfWay > 0 starts
    /// that far along the time. duration <= 0 or percentOfWay >= 1: only callback(to), at once.
    static zx::Routine ChangeFloatBetween(float duration, float from, float to,
                                          std::function<void(float)> callback,
                                          MathUtils::Easer::Equations easer,
                                          bool useRealtime = false, float percentOfWay = 0.0f);
    /// Legs of period seconds from `from` to `to` (easerIn) and back (easerOut) until duration
    /// seconds of game time have passed at a leg's end, then callback(to). The largest float as
    /// duration never ends. percentOfWay applies to the first leg only.
    static zx::Routine ChangeFloatInPingPongBetween(
        float period, float from, float to, float duration, std::function<void(float)> callback,
        MathUtils::Easer::Equations easerIn, MathUtils::Easer::Equations easerOut,
        bool useRealtime = false, float percentOfWay = 0.0f);
    /// Counts from `from` to `to` over duration seconds of game time, each frame's value rounded
    /// up and delivered at the end of the frame; then callback(to), then post when given.
    static zx::Routine ChangeIntBetween(float duration, int from, int to,
                                        std::function<void(int)> callback,
                                        std::function<void()> post);
    /// The same without post.
    static zx::Routine ChangeIntBetween(float duration, int from, int to,
                                        std::function<void(int)> callback);
};

}  // namespace Zandrix
