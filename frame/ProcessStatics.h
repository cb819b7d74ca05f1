#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "engine/core/Engine.h"

namespace Zandrix {

/// The game's process-wide static fields (the start-up flag, the registered managers, the scene
/// loaders and their history, the scene's bus). They live in the engine rather than in C++
/// statics, so that every engine run, and so every test, begins like a fresh process.
class ProcessStatics final : public zx::EngineSystem {
public:
    explicit ProcessStatics(zx::Engine& /*engine*/) {}

    /// The current engine's record of type T, value-initialised on first use.
    template <class T>
    static T& Get() {
        return Of(zx::Engine::Current()).Slot<T>();
    }

    /// The store of one engine.
    static ProcessStatics& Of(zx::Engine& engine) { return engine.GetSystem<ProcessStatics>(); }

    /// This store's record of type T, value-initialised on first use.
    template <class T>
    T& Slot() {
        std::shared_ptr<void>& slot = slots_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> slots_;
};

}  // namespace Zandrix
