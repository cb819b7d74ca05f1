#pragma once

#include <string_view>
#include <vector>

#include "engine/services/AnalyticsService.h"

namespace zx {

/// Keeps the events in memory; for tests.
class MemoryAnalytics final : public AnalyticsService {
public:
    void Send(const AnalyticsEvent& event) override { events.push_back(event); }

    /// Every event sent, in order.
    std::vector<AnalyticsEvent> events;

    /// Whether an event of the kind has exactly this name (design, progression) or message.
    bool Has(AnalyticsKind kind, std::string_view name) const;
    /// Whether an error event of the severity contains text.
    bool HasError(AnalyticsSeverity severity, std::string_view text) const;
    /// Number of events of the kind.
    int Count(AnalyticsKind kind) const;
};

}  // namespace zx
