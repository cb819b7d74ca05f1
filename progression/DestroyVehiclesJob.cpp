#include "progression/DestroyVehiclesJob.h"

namespace Zandrix {

void DestroyVehiclesJob::Start() {
    Job::Start();
    numberOfDestroyedVehicles = 0;
}

void DestroyVehiclesJob::IncrementDestroyedVehicles(bool /*destroyedByBomb*/) {
    ++numberOfDestroyedVehicles;
}

}  // namespace Zandrix
