#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace Zandrix {

/// A multicast callback: an ordered list of handlers that raising calls in the order added.
/// A handler added for a listener object is skipped, and dropped, once that object is destroyed,
/// so a listener never has to remove it. Raising with no handlers does nothing.
template <class... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;

    /// Appends a handler of a listener (a component or object); skipped once it is destroyed.
    /// Handlers that reach into a component must be added this way.
    void Add(const zx::Object& listener, Handler handler) {
        Append(listener.life(), std::move(handler));
    }
    /// Appends a handler tied to no object: it is called for as long as the bus lives.
    Multicast& operator+=(Handler handler) {
        Append(nullptr, std::move(handler));
        return *this;
    }
    /// Replaces every handler with this one (tied to no object).
    Multicast& operator=(Handler handler) {
        handlers_.clear();
        return *this += std::move(handler);
    }

    /// Calls every live handler in order. Handlers added or replaced meanwhile are heard from
    /// the next raise on.
    void operator()(Args... args) {
        // Dead listeners are dropped before the calls: a handler may end the bus's scene, so
        // nothing of this object is touched once the first handler ran.
        std::erase_if(handlers_, [](const Entry& e) { return e.life && !e.life->alive; });
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot)
            if (!e.life || e.life->alive)
                (*e.handler)(args...);
    }

    /// Number of handlers whose listener is alive.
    size_t count() const {
        size_t n = 0;
        for (const Entry& e : handlers_)
            n += (!e.life || e.life->alive) ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        std::shared_ptr<zx::Liveness> life;  // null: tied to no object
        std::shared_ptr<Handler> handler;
    };
    void Append(std::shared_ptr<zx::Liveness> life, Handler handler) {
        if (!handler)
            return;
        handlers_.push_back({std::move(life), std::make_shared<Handler>(std::move(handler))});
    }

    std::vector<Entry> handlers_;
};

}  // namespace Zandrix
