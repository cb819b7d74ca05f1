#include "frame/PushBehaviour.h"

#include "engine/core/Log.h"
#include "engine/services/NotificationsService.h"
#include "engine/services/Services.h"
#include "frame/Preferences.h"
#include "progression/Fuel.h"

namespace Zandrix {

void PushBehaviour::RescheduleNotifications() {
    ClearNotifications();
    if (Preferences::HasCollectedFreeRefill() && Fuel::Cannisters() < 5)
        ScheduleFullRefillNotification();
}

void PushBehaviour::ClearNotifications() {
    zx::Services::Current().notifications().CancelAll();
}

void PushBehaviour::ScheduleFullRefillNotification() {
    RegisterIdlePushNotification(kFullRefillTitle, kFullRefillText, Fuel::GetLastRenewal());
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
    const int delay = static_cast<int>(dateTime.SecondsSince(services.clock().Now()));
    zx::NotificationsService& notifications = services.notifications();
    notifications.Schedule(notifications.NextId(), title, content, delay);
}

}  // namespace Zandrix
