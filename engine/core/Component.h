#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace zx {

class BoxShape;
struct Collision;

/// Base of every behaviour on a game object. Callbacks run in this order: OnCreate (once, when
/// added to an active object or when it first becomes active), OnEnabled, OnStart (before the
/// first frame callback), then every physics step OnFixedStep and every frame OnFrame and
/// OnLateFrame, OnDisabled when disabled or deactivated, OnDestroyed once when destroyed.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return gameObject_->transform(); }
    /// The object's name.
    const std::string& name() const { return gameObject_->name; }

    /// The component's own switch.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return callbacksOn_; }

    template <class T>
    T* GetComponent() const {
        return gameObject_->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return gameObject_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        return gameObject_->GetComponentInParent<T>();
    }

    /// Starts a routine hosted by this component, running it up to its first wait. On an
    /// inactive object it logs an error and starts nothing.
    RoutineHandle StartRoutine(Routine routine);
    /// Ends one routine (silently; a no-op for an empty or ended handle).
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    /// Ends every routine this component hosts.
    void StopAllRoutines();

    /// Calls action after delay seconds of game time under a name; survives deactivation
    /// and disabling, ends with the component. Cancel by name.
    void Invoke(std::string name, float delay, std::function<void()> action);
    /// As Invoke, then every rate seconds until cancelled.
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> action);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Lifecycle.
    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    /// The application went to the background (true) or came back (false).
    virtual void OnAppPause(bool /*paused*/) {}
    /// The application gained (true) or lost (false) focus.
    virtual void OnAppFocus(bool /*focused*/) {}

    // Contacts, delivered after the physics step.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(BoxShape& /*other*/) {}
    virtual void OnTriggerStay(BoxShape& /*other*/) {}
    virtual void OnTriggerExit(BoxShape& /*other*/) {}

    /// A copy of this component for cloning an object, or null when it cannot be cloned.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool callbacksOn_ = false;  // OnEnabled delivered and not yet undone
    bool started_ = false;
    bool startQueued_ = false;
    bool dying_ = false;    // being destroyed on its own
    int routineCount_ = 0;  // routines hosted, to skip the scheduler when zero
    friend struct RoutineEntry;
    friend class RoutineScheduler;
};

/// A handle to the component of type T on the object behind r, for convenience.
template <class T>
T* As(const Ref<Component>& r) {
    return dynamic_cast<T*>(r.Get());
}

}  // namespace zx
