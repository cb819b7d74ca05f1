#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// Removes its object, when it is enabled, with a chance of PercentOfTimes.
class SometimesDestroy : public zx::Component {
public:
    /// The chance of removal, 0 to 1.
    float PercentOfTimes = 0.5f;

    void OnEnabled() override;
};

}  // namespace Zandrix
