#include "progression/DetonateExplosionsJob.h"

#include "engine/core/Log.h"

namespace Zandrix {

void DetonateExplosionsJob::Start() {
    Job::Start();
    numberOfDetonatedExplosions = 0;
}

void DetonateExplosionsJob::IncrementDetonatedExplosions() {
    ++numberOfDetonatedExplosions;
    if (numberOfExplosionsToDetonate < numberOfDetonatedExplosions)
        zx::Log::Warning("Trying to increment explosion count past maximum");
    if (numberOfDetonatedExplosions == numberOfExplosionsToDetonate)
        Complete();
}

}  // namespace Zandrix
