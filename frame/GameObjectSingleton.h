#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "frame/ProcessStatics.h"
#include "frame/TypeName.h"

namespace Zandrix {

/// Base of the process-wide managers (T is the manager's own class). The first instance
/// registers itself and survives scene changes; a later copy destroys its own object; code that
/// asks for a manager that does not exist yet gets one found in the scenes or a new one.
///
/// The game runs on one thread, so the per-type lock of the design is not needed here: Instance
/// and the creation hook run to completion before anything else can look at the registration.
template <class T>
class GameObjectSingleton : public zx::Component {
public:
    /// The one instance of T: the registered one, else a live T found in the loaded scenes,
    /// else a new object "<class> (Generated Instance)" carrying a T with its defaults.
    static T& Instance() {
        zx::Engine& engine = zx::Engine::Current();
        zx::Ref<T>& registered = Registered(engine);
        if (registered)
            return *registered;
        if (T* found = engine.FindFirstOfType<T>()) {
            registered = found;
            return *found;
        }
        zx::GameObject& object =
            engine.CreateObject(zx::Format("{0} (Generated Instance)", TypeName<T>()));
        T& made = object.AddComponent<T>();
        // Inside a scene or template build the creation hook waits for the build's end, so the
        // registration is made here as well; the hook then finds itself registered.
        registered = &made;
        engine.DontDestroyOnLoad(object);
        return made;
    }

    /// The registered instance, or null; never creates one.
    static T* RegisteredInstance() { return Registered(zx::Engine::Current()).Get(); }
    /// The registered instance, else one found in the loaded scenes, else null; never creates
    /// one.
    static T* ExistingInstance() {
        if (T* registered = RegisteredInstance())
            return registered;
        return zx::Engine::Current().FindFirstOfType<T>();
    }

    /// Registers this component, or destroys its object when another instance is registered.
    /// Subclasses that override it call this first and stop when the component is then dead
    /// (!IsAlive()).
    void OnCreate() override {
        zx::Ref<T>& registered = Registered(gameObject().engine());
        T* self = dynamic_cast<T*>(this);
        if (registered && registered.Get() != self) {
            gameObject().engine().Destroy(gameObject());
            return;
        }
        registered = self;
        if (!registered) {
            zx::Log::Error("Problem setting singleton instance on Awake!");
            return;
        }
        gameObject().engine().DontDestroyOnLoad(gameObject());
    }

private:
    struct Registration {
        zx::Ref<T> instance;
    };
    static zx::Ref<T>& Registered(zx::Engine& engine) {
        return ProcessStatics::Of(engine).Slot<Registration>().instance;
    }
};

}  // namespace Zandrix
