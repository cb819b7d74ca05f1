#pragma once

#include <string>
#include <vector>

#include "engine/services/NotificationsService.h"

namespace zx {

class Clock;

/// Local notifications on this device: the schedule is kept in a JSON file (in app-data),
/// rewritten whole after each change and read back at start, so it outlives the process.
class LocalNotifications final : public NotificationsService {
public:
    /// Keeps the schedule in the file at path (empty: in memory only); clock gives now and
    /// must outlive this.
    LocalNotifications(std::string path, const Clock& clock);

    int NextId() override { return nextId_++; }
    int Schedule(int id, std::string title, std::string text, int delaySeconds) override;
    void CancelAll() override;
    const std::vector<LocalNotification>& Scheduled() const override { return scheduled_; }

    const std::string& path() const { return path_; }

private:
    void Load();
    void Store() const;

    std::string path_;
    const Clock& clock_;
    std::vector<LocalNotification> scheduled_;
    int nextId_ = 1;
};

}  // namespace zx
