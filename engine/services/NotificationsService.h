#pragma once

#include <string>
#include <vector>

#include "engine/platform/DateTime.h"

namespace zx {

/// One scheduled local notification.
struct LocalNotification {
    int id = 0;            ///< from NextId
    std::string title;     ///< headline
    std::string text;      ///< body
    int delaySeconds = 0;  ///< seconds after scheduling, as asked (may be zero or less)
    DateTime fireTime;     ///< local time at which it shows
};

/// The platform's local notifications.
class NotificationsService {
public:
    virtual ~NotificationsService() = default;
    /// The next notification id.
    virtual int NextId() = 0;
    /// Schedules a notification delaySeconds from now; returns its id.
    virtual int Schedule(int id, std::string title, std::string text, int delaySeconds) = 0;
    /// Cancels every scheduled notification.
    virtual void CancelAll() = 0;
    /// The notifications scheduled, in the order they were asked for.
    virtual const std::vector<LocalNotification>& Scheduled() const = 0;
};

}  // namespace zx
