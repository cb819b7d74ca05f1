/*
 * Registers the started holder where Audio looks it up for each request, and writes the time scale
 * to its listed sources every frame, skipping those that are not set.
 */
#include "frame/AudioHolder.h"

#include "engine/core/Time.h"
#include "frame/StaticInstance.h"

namespace Zandrix {

AudioHolder* AudioHolder::Instance() {
    return StaticInstance<AudioHolder>().Get();
}

void AudioHolder::OnStart() {
    StaticInstance<AudioHolder>() = this;
}

void AudioHolder::OnFrame() {
    const float scale = zx::Time::timeScale();
    for (auto* source : {&CrashedIntoRoadBlock, &TireBlownOne, &TireBlownTwo, &ReloadBoom})
        if (*source)
            (*source)->pitch = scale;
    for (auto& line : PullOverPolice)
        if (line)
            line->pitch = scale;
}

}  // namespace Zandrix
