#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screen/UIApproachingIndicator.h"

namespace Zandrix {

/// Holder of the driving screen's hazard signs.
class ApproachingIndicatorOverseer : public zx::Component {
public:
    zx::Ref<UIApproachingIndicator> ChickenSignIndicator;
    zx::Ref<UIApproachingIndicator> GasSignIndicator;
    zx::Ref<UIApproachingIndicator> TrainSignIndicator;
    zx::Ref<UIApproachingIndicator> PoliceBlockadeIndicator;

    /// Stops every sign and puts it back at its start.
    void ResetAll() {
        for (auto* sign : {&ChickenSignIndicator, &GasSignIndicator, &TrainSignIndicator,
                           &PoliceBlockadeIndicator})
            if (*sign)
                (*sign)->ResetIndicator();
    }
};

}  // namespace Zandrix
