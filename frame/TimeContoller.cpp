/*
 * Two per-frame overrides of the global time scale, one of which also rescales the physics step.
 */
#include "frame/TimeContoller.h"

#include "engine/core/Time.h"
#include "frame/GameManager.h"

namespace Zandrix {

void TimeContoller::OnFrame() {
    zx::Time::SetTimeScale(time);
    // Comes second because it reads the scale just set.
    zx::Time::SetFixedDeltaTime(GameManager::FixedDeltaTime() * zx::Time::timeScale());
}

void TimeNormalizer::OnFrame() {
    zx::Time::SetTimeScale(1.0f);
}

}  // namespace Zandrix
