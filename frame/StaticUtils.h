#pragma once

#include <functional>

#include "engine/ui/EventTrigger.h"

namespace Zandrix {

/// Helpers of the interface's event triggers.
struct StaticUtils {
    /// Appends a new entry for eventType with callback as its listener (an entry that exists
    /// for the same type is not reused).
    static void AddEventTriggerListener(zx::EventTrigger& trigger, zx::EventTriggerType eventType,
                                        std::function<void(const zx::PointerEvent&)> callback);
};

}  // namespace Zandrix
