#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screen/ApproachingIndicatorType.h"
#include "screen/HeatLevelUIIndicator.h"
#include "screen/UIApproachingIndicator.h"

namespace Zandrix {

/// Holder of the driving screen's hazard signs and of the heat-level banner, which share one
/// screen slot. The slot goes in request order: each request takes the next number of this
/// holder, and a waiting one gives way only to those asked before it, so two asked at once are
/// both shown.
class UIApproachingIndicatorOverseer : public zx::Component {
public:
    zx::Ref<UIApproachingIndicator> ChickenSignIndicator;
    zx::Ref<UIApproachingIndicator> GasSignIndicator;
    zx::Ref<UIApproachingIndicator> TrainSignIndicator;
    zx::Ref<UIApproachingIndicator> PoliceBlockadeIndicator;
    zx::Ref<HeatLevelUIIndicator> HeatLevelIndicator;

    /// The place in line of a new request (1, 2, ...).
    long long NextRequestOrder() { return ++requests_; }

    /// Whether any of the other four is showing and was requested before except's own request.
    /// A value outside the five throws std::out_of_range naming "except" and the value.
    bool AreThereVisibleIndicators(ApproachingIndicatorType except) const;

    /// Cancels every sign and the banner (the run ended).
    void ResetAll() {
        for (auto* sign : {&ChickenSignIndicator, &GasSignIndicator, &TrainSignIndicator,
                           &PoliceBlockadeIndicator})
            if (*sign)
                (*sign)->Reset();
        if (HeatLevelIndicator)
            HeatLevelIndicator->Reset();
    }

private:
    long long requests_ = 0;
};

}  // namespace Zandrix
