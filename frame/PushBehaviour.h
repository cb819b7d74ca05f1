#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"

namespace Zandrix {

class HomeSceneCanvasController;

/// The game's local notifications, on the Android build: the free-cash payment when it is due,
/// six reminders that it waits, and the tank-full notice. Every reschedule cancels the whole
/// schedule first, so it always reflects the player state of the last reschedule.
class PushBehaviour : public zx::Component {
public:
    /// Title and text of the free-cash notice.
    static constexpr const char* kFreeCashText = "Your cash payment is here!";
    /// Title and text of the reminders.
    static constexpr const char* kReminderText = "Your payment is waiting. Come and get it";
    /// Title and text of the tank-full notice.
    static constexpr const char* kFullRefillTitle = "Zandrix";
    static constexpr const char* kFullRefillText =
        "Your gas is fully refilled. Let's get back to business!";
    /// The reminders' offsets from the reschedule, in days, in the order they are scheduled.
    static constexpr double kReminderDays[] = {0.5, 1, 2, 4, 7, 30};

    /// Scratch slot for the moment the home scene's collect button stores as "LAST_CASH_DATE";
    /// the notifications don't read it.
    zx::DateTime lastCashDate;
    /// The home scene's controller (editor-set), whose collect-payment button is hidden here.
    zx::Ref<Zandrix::HomeSceneCanvasController> HomeSceneCanvasController;

    /// In the home scene "start" while the free cash is not due: hides the collect-payment
    /// button and reschedules. Elsewhere, or with the free cash due, nothing.
    void OnStart() override;

    /// Cancels every notification, then schedules the free-cash notice, the six reminders and,
    /// once the free refill was collected, while fewer than MaxFuelCanisters are full and the
    /// tank's refill time is after now, the tank-full notice.
    static void RescheduleNotifications();
    /// Cancels every scheduled notification, on every platform.
    static void ClearNotifications();
    /// The free-cash notice at the next free-cash time, or with justNow at now plus the
    /// current cooldown.
    static void ScheduleNextFreebieNotification(bool justNow);
    /// The six reminders, now plus kReminderDays, from one reading of the clock.
    static void ScheduleReminderNotifications();
    /// The tank-full notice at Fuel::GetLastRenewal().
    static void ScheduleFullRefillNotification();
    /// One notification at dateTime. Android only: the editor and iOS schedule nothing, other
    /// platforms log an error.
    static void RegisterIdlePushNotification(const std::string& title, const std::string& content,
                                             zx::DateTime dateTime);
    /// Whole seconds from now to dateTime, truncated toward zero and held within the int range
    /// (a date far away, or year 1, gives the nearest int, not an overflow).
    static int DelaySeconds(zx::DateTime dateTime, zx::DateTime now);

    /// The free cash is due.
    bool IsFreeCashFreebieTime() const;
    /// Does nothing: local notifications need no registration here.
    void askForNotificationsRegistration() {}
    /// Does nothing.
    static void ClearBadges() {}
    /// Always false.
    bool IsPlayerHereToBeSentToFreeCash() const { return false; }
};

}  // namespace Zandrix
