/*
 * Keeps the pulse's start and stop state in plain fields; a repeated start logs again but keeps
 * the first start time until Stop clears IsAnimating.
 */
#include "frame/PulseText.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Zandrix {

void PulseText::Animate() {
    zx::Log::Error(kNotOptimized);
    if (IsAnimating)
        return;
    stopBeforeGrowingAgain = false;
    IsAnimating = true;
    isGrowing = true;
    startTime = zx::Time::realtimeSinceStartup();
}

void PulseText::Stop(std::function<void()> action) {
    // An empty action becomes a no-op, so postStopAction can be called after any Stop.
    postStopAction = action ? std::move(action) : [] {};
    stopBeforeGrowingAgain = true;
    IsAnimating = false;
}

}  // namespace Zandrix
