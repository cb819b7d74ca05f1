/*
 * Turns calls on a source into work for the AudioSystem, which owns the voices; the source keeps
 * just the id of its clip's current play. That id can outlast its voice, so it is looked up each
 * time and a miss means nothing plays. Until a first play fetches system_, calls such as Stop and
 * time return at once. Disabling and destroying both end in Stop.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace zx {

AudioSystem& AudioSource::system() const {
    if (!system_)
        system_ = &gameObject().engine().GetSystem<AudioSystem>();
    return *system_;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source (" + name() + ")");
        return;
    }
    AudioSystem& s = system();
    if (AudioSystem::Voice* v = s.FindVoice(voice_)) {
        s.EndVoice(*v, s.engine_.time().unscaledTime, false);
        // This erases the entry v points to, so v must not be used after it.
        s.RemoveEnded();
    }
    // Cleared before the clip check, so a missing or empty clip leaves no old id behind.
    voice_ = 0;
    if (!clip || clip->empty())
        return;
    voice_ = s.StartVoice(*this, clip, false, 1.0f);
}

void AudioSource::Stop() {
    if (!system_)
        return;  // never played
    system_->StopSource(*this, true, true);
    voice_ = 0;
}

void AudioSource::Pause() {
    if (system_)
        system_->SetSourcePaused(*this, true);
}

void AudioSource::UnPause() {
    if (system_)
        system_->SetSourcePaused(*this, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source (" + name() + ")");
        return;
    }
    if (!oneShot || oneShot->empty())
        return;
    system().StartVoice(*this, std::move(oneShot), true, volumeScale);
}

bool AudioSource::isPlaying() const {
    if (!system_)
        return false;
    const AudioSystem::Voice* v = system_->FindVoice(voice_);
    // After a clip swap this is false at once, although the voice itself ends at the next
    // GatherInput.
    return v && !v->sourcePaused && v->clip == clip;
}

bool AudioSource::isPaused() const {
    if (!system_)
        return false;
    const AudioSystem::Voice* v = system_->FindVoice(voice_);
    return v && v->sourcePaused;
}

double AudioSource::time() const {
    if (!system_)
        return 0.0;
    const AudioSystem::Voice* v = system_->FindVoice(voice_);
    return v ? v->position : 0.0;
}

void AudioSource::SetTime(double seconds) {
    if (!system_)
        return;
    if (AudioSystem::Voice* v = system_->FindVoice(voice_)) {
        // The system's clock and the output are moved together. With a 2-second clip, 5 becomes 2
        // and -1 becomes 0.
        v->position = std::clamp(seconds, 0.0, v->clip->length());
        system_->Output().Seek(v->id, v->position);
    }
}

int AudioSource::oneShotsPlaying() const {
    if (!system_)
        return 0;
    int n = 0;
    for (const auto& v : system_->voices_)
        if (v.oneShot && v.id != 0 && v.source.Get() == this)
            ++n;
    return n;
}

void AudioSource::OnEnabled() {
    if (playOnStart)
        Play();
}

void AudioSource::OnDisabled() {
    Stop();
}

void AudioSource::OnDestroyed() {
    Stop();
}

// Copies the settings but not voice_ or system_, so the copy has no play of its own yet.
std::unique_ptr<Component> AudioSource::Clone() const {
    auto c = std::make_unique<AudioSource>();
    c->clip = clip;
    c->volume = volume;
    c->pitch = pitch;
    c->loop = loop;
    c->playOnStart = playOnStart;
    c->mute = mute;
    return c;
}

}  // namespace zx
