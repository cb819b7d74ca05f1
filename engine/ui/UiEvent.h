#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace zx {

/// Listeners called in the order added. A listener added with an owner is skipped once the
/// owner is destroyed; listeners may add or remove listeners while being called.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// A listener that lives as long as the event.
    void AddListener(Listener listener) { entries_.push_back({nullptr, std::move(listener)}); }
    /// A listener that ends with its owner.
    void AddListener(const Object& owner, Listener listener) {
        entries_.push_back({owner.life(), std::move(listener)});
    }
    void RemoveAllListeners() { entries_.clear(); }
    /// Listeners whose owners are alive.
    int listenerCount() const {
        int n = 0;
        for (const Entry& e : entries_)
            n += (!e.owner || e.owner->alive) ? 1 : 0;
        return n;
    }
    void Invoke(Args... args) const {
        const std::vector<Entry> calling = entries_;
        for (const Entry& e : calling)
            if (!e.owner || e.owner->alive)
                e.listener(args...);
    }

private:
    struct Entry {
        std::shared_ptr<Liveness> owner;  // null: no owner
        Listener listener;
    };
    std::vector<Entry> entries_;
};

}  // namespace zx
