#pragma once

namespace Zandrix {

/// What a broken prop counts as for a prop-breaking job.
enum class PropType : int {
    SomethingElse = 0,
    ChickenCoop = 1,
    GasStation = 2,
    TrainCrossing = 3,
    PoliceBarrier = 4,
};

}  // namespace Zandrix
