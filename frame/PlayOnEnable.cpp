/*
 * Looks the source up at creation, ahead of the first enabling that plays it.
 */
#include "frame/PlayOnEnable.h"

#include "engine/audio/AudioSource.h"

namespace Zandrix {

void PlayOnEnable::OnCreate() {
    AudioSource = GetComponent<zx::AudioSource>();
}

void PlayOnEnable::OnEnabled() {
    if (AudioSource)
        AudioSource->Play();
}

}  // namespace Zandrix
