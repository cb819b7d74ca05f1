/*
 * Counts bomb blasts towards a target through the shared Count helper, with Start setting up the
 * count and the HUD.
 */
#include "progression/DetonateExplosionsJob.h"

#include "engine/core/Format.h"

namespace Zandrix {

std::string DetonateExplosionsJob::GetOutline() const {
    return Job::GetOutline() + zx::Format(outlineTemplate, numberOfExplosionsToDetonate);
}

void DetonateExplosionsJob::Start() {
    Job::Start();
    // Blasts set off before the player took a police car still count.
    if (!IsPoliceContinuation())
        numberOfDetonatedExplosions = 0;
    ShowProgress(numberOfDetonatedExplosions, numberOfExplosionsToDetonate, "Explosions");
}

void DetonateExplosionsJob::IncrementDetonatedExplosions() {
    Count(numberOfDetonatedExplosions, numberOfExplosionsToDetonate,
          "Trying to increment explosion count past maximum");
}

}  // namespace Zandrix
