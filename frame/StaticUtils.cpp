/*
 * Wires a code callback into an event trigger by building a complete entry and then appending it.
 */
#include "frame/StaticUtils.h"

namespace Zandrix {

void StaticUtils::AddEventTriggerListener(zx::EventTrigger& trigger, zx::EventTriggerType eventType,
                                          std::function<void(const zx::PointerEvent&)> callback) {
    zx::EventTrigger::Entry entry{eventType, {}};
    // The listener is added before the entry is moved into the list.
    entry.callback.AddListener(std::move(callback));
    trigger.triggers.push_back(std::move(entry));
}

}  // namespace Zandrix
