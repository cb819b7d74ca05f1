#pragma once

#include <string>

#include "engine/services/AnalyticsService.h"

namespace zx {

class Clock;

/// Appends each event as one line of JSON to a file (in app-data):
/// {"time":"2026-12-27T15:04:05","kind":"error","severity":"debug","message":"..."},
/// {"time":...,"kind":"design","name":"...","value":1.0},
/// {"time":...,"kind":"progression","status":"start","progression":"...","score":10.0}.
class JsonLinesAnalytics final : public AnalyticsService {
public:
    /// Appends to the file at path; clock stamps the events and must outlive this.
    JsonLinesAnalytics(std::string path, const Clock& clock);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void Send(const AnalyticsEvent& event) override;

    /// The event as its line (without the line break).
    static std::string LineOf(const AnalyticsEvent& event, std::string_view time);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    const Clock& clock_;
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace zx
