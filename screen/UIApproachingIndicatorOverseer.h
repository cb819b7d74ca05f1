#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screen/HeatLevelUIIndicator.h"
#include "screen/UIApproachingIndicator.h"

namespace Zandrix {

/// Holder of the driving screen's hazard signs and of the heat-level banner, which share one
/// screen slot.
class UIApproachingIndicatorOverseer : public zx::Component {
public:
    zx::Ref<UIApproachingIndicator> ChickenSignIndicator;
    zx::Ref<UIApproachingIndicator> GasSignIndicator;
    zx::Ref<UIApproachingIndicator> TrainSignIndicator;
    zx::Ref<UIApproachingIndicator> PoliceBlockadeIndicator;
    zx::Ref<HeatLevelUIIndicator> HeatLevelIndicator;

    /// Cancels every sign and the banner (the run ended).
    void ResetAll() {
        for (auto* sign : {&ChickenSignIndicator, &GasSignIndicator, &TrainSignIndicator,
                           &PoliceBlockadeIndicator})
            if (*sign)
                (*sign)->Reset();
        if (HeatLevelIndicator)
            HeatLevelIndicator->Reset();
    }
};

}  // namespace Zandrix
