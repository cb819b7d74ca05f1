/*
 * Keeps listeners grouped by event type and calls those of the type that occurred. Adding goes
 * through EntryFor, which finds or makes the entry, while the pointer handlers all end in Fire.
 */
#include "engine/ui/EventTrigger.h"

namespace zx {

EventTrigger::Entry& EventTrigger::EntryFor(EventTriggerType type) {
    for (Entry& e : triggers)
        if (e.eventID == type)
            return e;
    // Growing the vector can move its entries, so the returned reference must be used before
    // another is added.
    triggers.push_back({type, {}});
    return triggers.back();
}

void EventTrigger::AddListener(EventTriggerType type,
                               std::function<void(const PointerEvent&)> listener) {
    EntryFor(type).callback.AddListener(std::move(listener));
}

void EventTrigger::AddListener(EventTriggerType type, const Object& owner,
                               std::function<void(const PointerEvent&)> listener) {
    EntryFor(type).callback.AddListener(owner, std::move(listener));
}

void EventTrigger::Fire(EventTriggerType type, const PointerEvent& event) {
    // Copies: a listener may add entries.
    std::vector<UiEvent<const PointerEvent&>> calls;
    // Goes through all entries, since the public list may hold several for one type.
    for (const Entry& e : triggers)
        if (e.eventID == type)
            calls.push_back(e.callback);
    for (const auto& c : calls)
        c.Invoke(event);
}

}  // namespace zx
