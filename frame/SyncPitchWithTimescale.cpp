/*
 * Copies the time scale into the pitch each frame: at a scale of 0.5 the pitch is 0.5.
 */
#include "frame/SyncPitchWithTimescale.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace Zandrix {

void SyncPitchWithTimescale::OnFrame() {
    if (auto* source = GetComponent<zx::AudioSource>())
        source->pitch = zx::Time::timeScale();
}

}  // namespace Zandrix
