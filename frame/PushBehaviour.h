#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"

namespace Zandrix {

/// The game's local notifications. Every reschedule cancels the whole schedule first, so it
/// always reflects the player state of the last reschedule. Only the tank-full notice is
/// scheduled so far.
class PushBehaviour : public zx::Component {
public:
    /// Title and text of the tank-full notice.
    static constexpr const char* kFullRefillTitle = "Zandrix";
    static constexpr const char* kFullRefillText =
        "Your gas is fully refilled. Let's get back to business!";

    /// Cancels every notification, then schedules the tank-full notice when the free refill was
    /// collected and fewer than 5 canisters are full (the number itself, not the tuning value).
    static void RescheduleNotifications();
    /// Cancels every scheduled notification, on every platform.
    static void ClearNotifications();
    /// The tank-full notice at Fuel::GetLastRenewal().
    static void ScheduleFullRefillNotification();
    /// One notification at dateTime, its delay the whole seconds from now (truncated toward
    /// zero, handed over even when zero or less). Android only: the editor and iOS schedule
    /// nothing, other platforms log an error.
    static void RegisterIdlePushNotification(const std::string& title, const std::string& content,
                                             zx::DateTime dateTime);
};

}  // namespace Zandrix
