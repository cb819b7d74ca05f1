#pragma once

namespace Zandrix {

/// The five users of the driving screen's sign slot.
enum class ApproachingIndicatorType {
    ChickenSignIndicator = 0,
    GasSignIndicator = 1,
    TrainSignIndicator = 2,
    PoliceBlockadeIndicator = 3,
    HeatLevelIndicator = 4,
};

}  // namespace Zandrix
