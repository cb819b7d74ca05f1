/*
 * Sets the pitch of each assigned source to the time scale every frame, so at half speed rain and
 * wind play at pitch 0.5; unassigned sources are skipped.
 */
#include "frame/RainsSoundsHolder.h"

#include "engine/core/Time.h"
#include "frame/StaticInstance.h"

namespace Zandrix {

RainsSoundsHolder* RainsSoundsHolder::Instance() {
    return StaticInstance<RainsSoundsHolder>().Get();
}

void RainsSoundsHolder::OnCreate() {
    StaticInstance<RainsSoundsHolder>() = this;
}

void RainsSoundsHolder::OnFrame() {
    const float scale = zx::Time::timeScale();
    for (auto* source : {&LightRainSource, &HeavyRainSource, &WindSource})
        if (*source)
            (*source)->pitch = scale;
}

}  // namespace Zandrix
