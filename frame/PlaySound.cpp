/*
 * Ties a button's click to a sound; the listener is registered for this component.
 */
#include "frame/PlaySound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "frame/Audio.h"

namespace Zandrix {

void PlaySound::OnStart() {
    if (Button)
        Button->onClick.AddListener(*this, [this] { Play(); });
}

void PlaySound::Play() {
    // The button's own source wins, and the return keeps the shared sound from playing as well.
    if (AudioSource) {
        AudioSource->Play();
        return;
    }
    if (Audio* audio = Audio::Instance())
        audio->PlayBigButtonSound();
    else
        zx::Log::Warning(kNoSound);
}

}  // namespace Zandrix
