#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiEvent.h"

namespace zx {

/// The pointer events an event trigger can answer.
enum class EventTriggerType { PointerDown, PointerUp, PointerClick };

/// Calls listeners for chosen pointer events on its element.
class EventTrigger : public Component, public IPointerHandler {
public:
    /// One event with its listeners.
    struct Entry {
        EventTriggerType eventID;
        UiEvent<const PointerEvent&> callback;
    };
    /// The entries, in the order they were added.
    std::vector<Entry> triggers;

    /// Adds a listener to the entry of that event (made when missing).
    void AddListener(EventTriggerType type, std::function<void(const PointerEvent&)> listener);
    /// As above; skipped once owner is destroyed.
    void AddListener(EventTriggerType type, const Object& owner,
                     std::function<void(const PointerEvent&)> listener);

    void OnPointerDown(const PointerEvent& event) override {
        Fire(EventTriggerType::PointerDown, event);
    }
    void OnPointerUp(const PointerEvent& event) override {
        Fire(EventTriggerType::PointerUp, event);
    }
    void OnPointerClick(const PointerEvent& event) override {
        Fire(EventTriggerType::PointerClick, event);
    }

private:
    Entry& EntryFor(EventTriggerType type);
    void Fire(EventTriggerType type, const PointerEvent& event);
};

}  // namespace zx
