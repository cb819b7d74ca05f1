#pragma once

namespace Zandrix {

/// The time of day a run takes place at; a field of every job.
enum class TimeOfDayProfile : int {
    Random = 0,
    RandomDaylight = 1,
    Night = 2,
    Morning = 3,
    Noon = 4,
    Evening = 5,
};

}  // namespace Zandrix
