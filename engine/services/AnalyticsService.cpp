/*
 * Maps the analytics enums to fixed lower-case names. The returned views refer to string literals,
 * so they stay valid for the whole run.
 */
#include "engine/services/AnalyticsService.h"

namespace zx {

std::string_view SeverityName(AnalyticsSeverity severity) {
    switch (severity) {
        case AnalyticsSeverity::Debug:
            return "debug";
        case AnalyticsSeverity::Info:
            return "info";
        case AnalyticsSeverity::Warning:
            return "warning";
        case AnalyticsSeverity::Error:
            return "error";
        case AnalyticsSeverity::Critical:
            return "critical";
    }
    // Reached only by a value outside the enumerators. With no default label, compilers can warn
    // when a new enumerator lacks a case.
    return "info";
}

std::string_view ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "start";
}

std::string_view AnalyticsKindName(AnalyticsKind kind) {
    switch (kind) {
        case AnalyticsKind::Design:
            return "design";
        case AnalyticsKind::Progression:
            return "progression";
        case AnalyticsKind::Error:
            return "error";
    }
    // As in the other two functions, the fallback matches the default in AnalyticsEvent.
    return "design";
}

}  // namespace zx
