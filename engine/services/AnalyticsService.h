#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zx {

/// Severity of an analytics error event.
enum class AnalyticsSeverity { Debug, Info, Warning, Error, Critical };
/// Stage of a progression event.
enum class ProgressionStatus { Start, Complete, Fail };
/// Kind of an analytics event.
enum class AnalyticsKind { Design, Progression, Error };

/// One event as sent to the analytics service.
struct AnalyticsEvent {
    AnalyticsKind kind = AnalyticsKind::Design;
    /// Design: the event name; progression: the progression ("Job:3"); error: the message.
    std::string name;
    /// Design: the value, if any; progression: the score, if any.
    std::optional<double> value;
    /// Error events only.
    AnalyticsSeverity severity = AnalyticsSeverity::Info;
    /// Progression events only.
    ProgressionStatus status = ProgressionStatus::Start;
};

/// "debug", "info", "warning", "error", "critical".
std::string_view SeverityName(AnalyticsSeverity severity);
/// "start", "complete", "fail".
std::string_view ProgressionStatusName(ProgressionStatus status);
/// "design", "progression", "error".
std::string_view AnalyticsKindName(AnalyticsKind kind);

/// The analytics service: design, progression and error events.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    /// Records one event.
    virtual void Send(const AnalyticsEvent& event) = 0;

    void DesignEvent(std::string_view name) {
        Send(Event(AnalyticsKind::Design, name, std::nullopt));
    }
    void DesignEvent(std::string_view name, double value) {
        Send(Event(AnalyticsKind::Design, name, value));
    }
    void ProgressionEvent(ProgressionStatus status, std::string_view progression,
                          std::optional<double> score = std::nullopt) {
        AnalyticsEvent e = Event(AnalyticsKind::Progression, progression, score);
        e.status = status;
        Send(e);
    }
    void ErrorEvent(AnalyticsSeverity severity, std::string_view message) {
        AnalyticsEvent e = Event(AnalyticsKind::Error, message, std::nullopt);
        e.severity = severity;
        Send(e);
    }

private:
    static AnalyticsEvent Event(AnalyticsKind kind, std::string_view name,
                                std::optional<double> value) {
        AnalyticsEvent e;
        e.kind = kind;
        e.name = std::string(name);
        e.value = value;
        return e;
    }
};

}  // namespace zx
