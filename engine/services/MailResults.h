#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace zx {

/// The results of the platform's native mail composer (iOS): each composed mail ends sent or
/// failed. Listeners are told on the main thread.
class MailResults {
public:
    using Listener = std::function<void(bool sent)>;

    /// Adds a listener; returns its id for Remove.
    int Add(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    /// Removes a listener; an unknown id is ignored.
    void Remove(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    /// Tells every listener a mail's result (the composer, or a test, raises it).
    void Raise(bool sent) {
        auto listeners = listeners_;  // a listener may remove itself
        for (auto& [id, listener] : listeners)
            listener(sent);
    }
    /// How many listen.
    size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace zx
