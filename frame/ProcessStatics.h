#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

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
        const size_t index = SlotIndex<T>();
        if (slots_.size() <= index)
            slots_.resize(index + 1);
        std::shared_ptr<void>& slot = slots_[index];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    // Each record type's index, the same in every store: read many times a frame, so an index
    // rather than a search by type name.
    static size_t NextSlotIndex() {
        static std::atomic<size_t> next{0};
        return next++;
    }
    template <class T>
    static size_t SlotIndex() {
        static const size_t index = NextSlotIndex();
        return index;
    }

    std::vector<std::shared_ptr<void>> slots_;
};

}  // namespace Zandrix
