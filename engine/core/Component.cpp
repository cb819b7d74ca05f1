/*
 * Passes a component's enable switch, routines and named delayed calls on to the engine of its
 * object. Invoke and InvokeRepeating wrap the action in the DelayedCall coroutine and give it to
 * the routine scheduler under a name, by which CancelInvoke and IsInvoking refer to it. Once the
 * component is dead or dying, requests to start something are dropped silently.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace zx {
namespace {

// The action is held by value because the coroutine outlives the call that made it. With delay 2
// and rate 0.5 a repeating action is due at about 2, 2.5 and 3 seconds.
Routine DelayedCall(float delay, float rate, bool repeat, std::function<void()> action) {
    co_await WaitSeconds{delay};
    action();
    while (repeat) {
        co_await WaitSeconds{rate};
        action();
    }
}

}  // namespace

void Component::SetEnabled(bool value) {
    if (enabled_ == value)
        return;
    enabled_ = value;
    // Before creation the switch is only stored; CreateComponent ends with RefreshCallbacks, which
    // reads it then.
    if (created_)
        gameObject_->engine().RefreshCallbacks(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsAlive() || dying_)
        return {};
    if (!gameObject_->activeInHierarchy()) {
        Log::Error(
            Format("Coroutine couldn't be started because the game object '{0}' is inactive!",
                   gameObject_->name));
        return {};
    }
    return RoutineHandle(gameObject_->engine().routines().Start(*this, std::move(routine)));
}

void Component::StopAllRoutines() {
    gameObject_->engine().routines().StopHost(*this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> action) {
    if (!IsAlive() || dying_)
        return;
    // Unlike StartRoutine, this does not ask whether the object is active, so a call can be
    // scheduled on an inactive one.
    gameObject_->engine().routines().Start(
        *this, DelayedCall(delay, 0.0f, false, std::move(action)), std::move(name), true);
}

void Component::InvokeRepeating(std::string name, float delay, float rate,
                                std::function<void()> action) {
    if (!IsAlive() || dying_)
        return;
    gameObject_->engine().routines().Start(*this, DelayedCall(delay, rate, true, std::move(action)),
                                           std::move(name), true);
}

void Component::CancelInvoke(std::string_view name) {
    if (!name.empty())
        gameObject_->engine().routines().StopNamed(*this, name);
}

void Component::CancelInvoke() {
    gameObject_->engine().routines().StopNamed(*this, {});
}

bool Component::IsInvoking(std::string_view name) const {
    return gameObject_->engine().routines().HasNamed(*this, name);
}

}  // namespace zx
