#pragma once

namespace Zandrix {

/// The four hazard signs and the heat-level banner, which share the sign slot.
enum class ApproachingIndicatorType {
    ChickenSignIndicator = 0,
    GasSignIndicator = 1,
    TrainSignIndicator = 2,
    PoliceBlockadeIndicator = 3,
    HeatLevelIndicator = 4,
};

}  // namespace Zandrix
