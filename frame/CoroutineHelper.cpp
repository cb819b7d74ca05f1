/*
 * Builds coroutines that run an action after a wait, repeat it, or feed a callback with values
 * moving between two ends. The tweens add up frame time, turn it into a share of the duration and
 * deliver the result at the end of the frame. Both the ping-pong and the shorter integer form work
 * by awaiting another routine here.
 */
#include "frame/CoroutineHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace Zandrix {
namespace {

// Game seconds since start, in double precision (the physics step's own time inside it).
double GameTime() {
    const zx::TimeState& t = zx::Engine::Current().time();
    return t.inFixedStep ? t.fixedTime : t.time;
}

}  // namespace

zx::Routine CoroutineHelper::WaitAndDo(float delay, std::function<void()> action, bool realtime) {
    // The routine holds its own copy of action, as it is taken by value, so the caller's may be
    // gone when the wait ends.
    if (realtime)
        co_await zx::WaitRealSeconds{delay};
    else
        co_await zx::WaitSeconds{delay};
    action();
}

zx::Routine CoroutineHelper::WaitForEndOfFrameAndDo(std::function<void()> action) {
    co_await zx::EndOfFrame{};
    action();
}

zx::Routine CoroutineHelper::ContinuouslyDo(std::function<void()> action) {
    for (;;) {
        action();
        co_await zx::NextFixedStep{};
    }
}

zx::Routine CoroutineHelper::DoEvery(float step, std::function<void()> action) {
    for (;;) {
        action();
        // The wait starts after action returns, so step is the gap between calls.
        co_await zx::WaitSeconds{step};
    }
}

zx::Routine CoroutineHelper::ChangeFloatBetween(float duration, float from, float to,
                                                std::function<void(float)> callback,
                                                MathUtils::Easer::Equations easer, bool useRealtime,
                                                float percentOfWay) {
    float elapsed = percentOfWay > 0.0f ? percentOfWay * duration : 0.0f;
    // A duration of 0 or less skips the loop, so elapsed / duration never divides by zero.
    while (elapsed < duration) {
        elapsed += useRealtime ? zx::Time::unscaledDeltaTime() : zx::Time::deltaTime();
        float blend = static_cast<float>(MathUtils::Easer::DoEquation(elapsed / duration, easer));
        // Circ curves past the end have no real value; such a blend means the end.
        if (std::isnan(blend))
            blend = 1.0f;
        // The clamp also flattens curves that overshoot: a Back blend of 1.09 is delivered as
        // `to`.
        const float value = from + (to - from) * std::clamp(blend, 0.0f, 1.0f);
        co_await zx::EndOfFrame{};
        callback(value);
    }
    // The last step can pass the end, where a curve may turn back: QuadEaseOut at 1.1 gives 0.99.
    // This call makes the final value exact.
    callback(to);
}

zx::Routine CoroutineHelper::ChangeFloatInPingPongBetween(float period, float from, float to,
                                                          float duration,
                                                          std::function<void(float)> callback,
                                                          MathUtils::Easer::Equations easerIn,
                                                          MathUtils::Easer::Equations easerOut,
                                                          bool useRealtime, float percentOfWay) {
    bool firstTime = percentOfWay > 0.0f;
    bool going = true;
    // The total is measured in game time even when useRealtime makes the legs follow real time.
    const double start = GameTime();
    // Tested only between legs, so a leg is never cut short: with period 1 and duration 1.5, two
    // legs run.
    while (GameTime() - start < duration) {
        if (going) {
            co_await ChangeFloatBetween(period, from, to, callback, easerIn, useRealtime,
                                        firstTime ? percentOfWay : 0.0f);
            going = false;
            firstTime = false;
        } else {
            co_await ChangeFloatBetween(period, to, from, callback, easerOut, useRealtime, 0.0f);
            going = true;
        }
        // A leg of no length ends without waiting; without this the loop would never let
        // game time pass.
        if (!(period > 0.0f))
            co_await zx::NextFrame{};
    }
    // After an even number of legs the value stands at `from`, so this call jumps it to `to`.
    callback(to);
}

zx::Routine CoroutineHelper::ChangeIntBetween(float duration, int from, int to,
                                              std::function<void(int)> callback,
                                              std::function<void()> post) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += zx::Time::deltaTime();
        const float exact = static_cast<float>(from) +
                            static_cast<float>(to - from) * std::min(1.0f, elapsed / duration);
        // From 0 to 10 over 2 s, 0.5 s in gives 2.5, delivered as 3. Counting down from 10 to 0,
        // the same moment gives 7.5, delivered as 8.
        const int value = static_cast<int>(std::ceil(exact));
        co_await zx::EndOfFrame{};
        callback(value);
    }
    callback(to);
    if (post)
        post();
}

zx::Routine CoroutineHelper::ChangeIntBetween(float duration, int from, int to,
                                              std::function<void(int)> callback) {
    // The null post becomes an empty function, which the longer form tests for and skips.
    co_await ChangeIntBetween(duration, from, to, std::move(callback), nullptr);
}

}  // namespace Zandrix
