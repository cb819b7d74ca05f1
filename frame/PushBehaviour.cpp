/*
 * Turns the player's saved state into local notifications, each with a delay in whole seconds. On
 * start in the home scene, while free cash is not due, the collect button is hidden and the
 * schedule rebuilt. The Schedule methods each work out a moment, and RegisterIdlePushNotification
 * converts it to a delay and passes it to the service. Registering only adds entries, so a rebuild
 * has to cancel the old ones first or they would pile up.
 */
#include "frame/PushBehaviour.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/NotificationsService.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/SceneHandle.h"
#include "progression/Fuel.h"
#include "progression/HomeSceneCanvasController.h"

namespace Zandrix {
namespace {

zx::DateTime Now() {
    return zx::Services::Current().clock().Now();
}

}  // namespace

void PushBehaviour::OnStart() {
    const zx::Scene* scene = gameObject().engine().activeScene();
    // When free cash is due, the button stays as it is and the existing schedule is left alone.
    if (!scene || scene->name != SceneNameOf(SceneHandle::Home) || IsFreeCashFreebieTime())
        return;
    if (HomeSceneCanvasController && HomeSceneCanvasController->CollectYourPaymentButton)
        HomeSceneCanvasController->CollectYourPaymentButton->gameObject().SetActive(false);
    RescheduleNotifications();
}

bool PushBehaviour::IsFreeCashFreebieTime() const {
    return GameManager::IsFreeCashFreebieTime();
}

void PushBehaviour::RescheduleNotifications() {
    ClearNotifications();
    ScheduleNextFreebieNotification(false);
    ScheduleReminderNotifications();
    // A refill time not after now would fire at once (or, for the earliest date, overflow).
    if (Preferences::HasCollectedFreeRefill() &&
        Fuel::Cannisters() < GameManager::Instance().Settings.Tweaks.MaxFuelCanisters &&
        Now() < Fuel::GetLastRenewal())
        ScheduleFullRefillNotification();
}

void PushBehaviour::ClearNotifications() {
    zx::Services::Current().notifications().CancelAll();
}

void PushBehaviour::ScheduleNextFreebieNotification(bool justNow) {
    // The cooldown's count is added to the ticks unconverted, so its duration type must count in
    // the same unit as DateTime ticks.
    const zx::DateTime at =
        justNow
            ? zx::DateTime{Now().ticks + GameManager::GetTimeNeededForFreeCashToExpire().count()}
            : GameManager::GetNextFreeCashFreebieDateTime();
    RegisterIdlePushNotification(kFreeCashText, kFreeCashText, at);
}

void PushBehaviour::ScheduleReminderNotifications() {
    const zx::DateTime now = Now();
    // A reschedule at 10:00 puts the first reminder at 22:00 the same day and the second at 10:00
    // the next day.
    for (double days : kReminderDays)
        RegisterIdlePushNotification(kReminderText, kReminderText, now.AddDays(days));
}

void PushBehaviour::ScheduleFullRefillNotification() {
    RegisterIdlePushNotification(kFullRefillTitle, kFullRefillText, Fuel::GetLastRenewal());
}

int PushBehaviour::DelaySeconds(zx::DateTime dateTime, zx::DateTime now) {
    // Both lie within years 1 to 9999, so the difference fits 64 bits.
    const int64_t seconds = (dateTime.ticks - now.ticks) / zx::DateTime::kTicksPerSecond;
    // An int holds about 68 years of seconds, so year 1 measured from a present-day now is held at
    // the int minimum instead of wrapping in the cast.
    return static_cast<int>(std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

void PushBehaviour::RegisterIdlePushNotification(const std::string& title,
                                                 const std::string& content,
                                                 zx::DateTime dateTime) {
    zx::Services& services = zx::Services::Current();
    const zx::PlatformIdentity platform = services.platform();
    if (platform == zx::PlatformIdentity::Editor || platform == zx::PlatformIdentity::IOS)
        return;
    if (platform != zx::PlatformIdentity::Android) {
        zx::Log::Error("Unsupported platform for sending push notifications");
        return;
    }
    // The clock is read again here, so the delay runs from registration: a half-day reminder can
    // come out as 43199 seconds rather than 43200 once the fraction is dropped.
    const int delay = DelaySeconds(dateTime, services.clock().Now());
    zx::NotificationsService& notifications = services.notifications();
    notifications.Schedule(notifications.NextId(), title, content, delay);
}

}  // namespace Zandrix
