/*
 * Counts wrecked vehicles through the shared Count helper. The "with bombs" condition is checked
 * first, so wrecks it rules out never reach the counter.
 */
#include "progression/DestroyVehiclesJob.h"

#include <memory>

#include "engine/core/Format.h"
#include "progression/JobNouns.h"
#include "progression/WithBombsJobCondition.h"

namespace Zandrix {

std::string DestroyVehiclesJob::GetOutline() const {
    return Job::GetOutline() +
           zx::Format(outlineTemplate, numberOfVehiclesToDestroy,
                      JobNouns::VehicleDescription(vehicleType, numberOfVehiclesToDestroy));
}

void DestroyVehiclesJob::Start() {
    Job::Start();
    // Keeps the wrecks made so far when the run goes on in a police car.
    if (!IsPoliceContinuation())
        numberOfDestroyedVehicles = 0;
    ShowProgress(numberOfDestroyedVehicles, numberOfVehiclesToDestroy,
                 JobNouns::VehicleDescription(vehicleType, numberOfVehiclesToDestroy));
}

void DestroyVehiclesJob::IncrementDestroyedVehicles(bool destroyedByBomb) {
    // With no condition set the cast gives null, so wrecks without a bomb count as well.
    if (!destroyedByBomb && std::dynamic_pointer_cast<WithBombsJobCondition>(Condition))
        return;
    Count(numberOfDestroyedVehicles, numberOfVehiclesToDestroy,
          "Trying to increment vehicle count past maximum");
}

}  // namespace Zandrix
