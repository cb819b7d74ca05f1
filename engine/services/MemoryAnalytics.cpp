/*
 * Answers questions about the recorded events by scanning the whole list on each call, so results
 * always reflect the latest Send.
 */
#include "engine/services/MemoryAnalytics.h"

namespace zx {

bool MemoryAnalytics::Has(AnalyticsKind kind, std::string_view name) const {
    for (const auto& e : events)
        if (e.kind == kind && e.name == name)
            return true;
    return false;
}

// Matches part of the message, case-sensitively; an empty text matches every error of that
// severity.
bool MemoryAnalytics::HasError(AnalyticsSeverity severity, std::string_view text) const {
    for (const auto& e : events)
        if (e.kind == AnalyticsKind::Error && e.severity == severity &&
            e.name.find(text) != std::string::npos)
            return true;
    return false;
}

int MemoryAnalytics::Count(AnalyticsKind kind) const {
    int n = 0;
    for (const auto& e : events)
        n += e.kind == kind ? 1 : 0;
    return n;
}

}  // namespace zx
