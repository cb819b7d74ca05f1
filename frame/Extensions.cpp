/*
 * Runs caller-supplied actions after a wait, next to a few small text and object helpers. The
 * calls that start something build a routine and have the owner host it; the routine waits, then
 * hands the action to RunGuarded, which looks at the owner only at that moment. Game time and real
 * time have separate routines because they treat a missing or zero delay differently.
 */
#include "frame/Extensions.h"

#include <cctype>
#include <charconv>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Zandrix {
namespace {

// The null test comes first, so enabled() is reached only through a live reference. Both catch
// clauses end in the log, so nothing thrown by the action leaves the routine.
void RunGuarded(const zx::Ref<zx::Component>& owner, const std::function<void()>& action) {
    if (!owner || !owner->enabled()) {
        zx::Log::Warning(Extensions::kWaitAndDoSkipped);
        return;
    }
    try {
        action();
    } catch (const std::exception& e) {
        zx::Log::Exception(e.what());
    } catch (...) {
        zx::Log::Exception("Unknown exception in a delayed action");
    }
}

// Parameters are taken by value because a coroutine keeps its own copies across the wait;
// references could dangle by the time it resumes.
zx::Routine GuardedAfterGameTime(zx::Ref<zx::Component> owner, std::optional<float> seconds,
                                 std::function<void()> action) {
    // Presence is tested, not the value: 0 still goes through WaitSeconds, and only an absent
    // delay selects the physics step.
    if (seconds)
        co_await zx::WaitSeconds{*seconds};
    else
        co_await zx::NextFixedStep{};
    RunGuarded(owner, action);
}

zx::Routine GuardedAfterRealTime(zx::Ref<zx::Component> owner, std::optional<float> seconds,
                                 std::function<void()> action) {
    if (seconds && *seconds > 0.0f)
        co_await zx::WaitRealSeconds{*seconds};
    RunGuarded(owner, action);
}

}  // namespace

// Not a coroutine itself, so the empty-action test and the conversion of owner to a Ref happen
// during the call, before any waiting.
zx::Routine Extensions::WaitAndDoCoroutine(zx::Component& owner, std::optional<float> seconds,
                                           std::function<void()> action) {
    if (!action)
        return {};
    return GuardedAfterGameTime(&owner, seconds, std::move(action));
}

zx::Routine Extensions::WaitAndDoCoroutineIgnoringTimeScale(zx::Component& owner,
                                                            std::optional<float> seconds,
                                                            std::function<void()> action) {
    if (!action)
        return {};
    return GuardedAfterRealTime(&owner, seconds, std::move(action));
}

zx::RoutineHandle Extensions::WaitAndDo(zx::Component& owner, float seconds,
                                        std::function<void()> action) {
    if (!action)
        return {};
    if (seconds > 0.0f)
        return owner.StartRoutine(WaitAndDoCoroutine(owner, seconds, std::move(action)));
    action();
    return {};
}

zx::RoutineHandle Extensions::WaitAndDoIgnoringTimeScale(zx::Component& owner, float seconds,
                                                         std::function<void()> action) {
    if (!action)
        return {};
    if (seconds > 0.0f)
        return owner.StartRoutine(
            WaitAndDoCoroutineIgnoringTimeScale(owner, seconds, std::move(action)));
    action();
    return {};
}

// The nullopt picks the physics-step wait. The handle is dropped, so callers cannot cancel through
// it.
void Extensions::WaitFrameAndDo(zx::Component& owner, std::function<void()> action) {
    if (!action)
        return;
    owner.StartRoutine(WaitAndDoCoroutine(owner, std::nullopt, std::move(action)));
}

// Trims a view, without copying: " +1.5 " shrinks to "1.5" before parsing.
bool Extensions::IsNumeric(std::string_view text) {
    // The cast matters: isspace is undefined for negative char values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // from_chars does not accept a leading plus, so one is removed here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    double value = 0.0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must also use up the text: "12a" stops at the a and fails, and "1e999" fails as
    // out of range.
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

void Extensions::ChangeX(zx::GameObject& object, int newX) {
    zx::Vec3 p = object.transform().position();
    p.x = static_cast<float>(newX);
    object.transform().SetPosition(p);
}

std::string Extensions::URLAntiCacheRandomizer(std::string_view url) {
    // Both numbers have seven digits, so 1234567 and 7000000 give "?p=12345677000000".
    const int first = zx::Random::Range(1000000, 8000000);
    const int second = zx::Random::Range(1000000, 8000000);
    return std::string(url) + "?p=" + std::to_string(first) + std::to_string(second);
}

}  // namespace Zandrix
