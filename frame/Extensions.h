#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Zandrix {

/// Delayed actions guarded by their owner, and a few small utilities. A guarded action runs
/// only when its owner still exists and is enabled when the wait ends; otherwise it is skipped
/// with the warning kWaitAndDoSkipped. An exception from a guarded action is caught and logged.
struct Extensions {
    /// The warning of a skipped delayed action.
    static constexpr const char* kWaitAndDoSkipped =
        "WaitAndDoCoroutine can't be executed because its object was ether disabled or destroyed";

    /// After seconds of game time, the guarded action, hosted by owner; the handle stops it.
    /// seconds <= 0 runs action inside the call (no guard, no catching) and returns no handle;
    /// no action does nothing.
    static zx::RoutineHandle WaitAndDo(zx::Component& owner, float seconds,
                                       std::function<void()> action);
    /// The same after seconds of real time.
    static zx::RoutineHandle WaitAndDoIgnoringTimeScale(zx::Component& owner, float seconds,
                                                        std::function<void()> action);
    /// After one physics step, the guarded action, hosted by owner.
    static void WaitFrameAndDo(zx::Component& owner, std::function<void()> action);
    /// A routine, not started: after seconds of game time (one physics step when absent), the
    /// guarded action. No action gives an empty routine.
    static zx::Routine WaitAndDoCoroutine(zx::Component& owner, std::optional<float> seconds,
                                          std::function<void()> action);
    /// A routine, not started: after seconds of real time (no wait when absent or <= 0), the
    /// guarded action. No action gives an empty routine.
    static zx::Routine WaitAndDoCoroutineIgnoringTimeScale(zx::Component& owner,
                                                           std::optional<float> seconds,
                                                           std::function<void()> action);

    /// Whether text, without surrounding blanks, is a decimal number (sign, point and exponent
    /// allowed).
    static bool IsNumeric(std::string_view text);
    /// Sets the x of the object's world position, keeping y and z.
    static void ChangeX(zx::GameObject& object, int newX);
    /// Calls action on each element in order.
    template <class Sequence, class Action>
    static void ForEach(Sequence&& sequence, Action&& action) {
        for (auto&& item : sequence)
            action(item);
    }
    /// The address with a cache-busting query: url + "?p=" + two random numbers from 1000000 to
    /// 7999999, written one after the other (14 digits).
    static std::string URLAntiCacheRandomizer(std::string_view url);
};

}  // namespace Zandrix
