/*
 * Runs a lightning overlay from a countdown: OnFrame counts down, starts a flash and fades it, and
 * the flash sets off a delayed thunder clap. OnStart must come first, as it saves the period for
 * later countdowns. Once stopFlash is up, OnFrame only keeps the overlay dark.
 */
#include "frame/FlashCanvasGroup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/Audio.h"
#include "frame/Bus.h"
#include "frame/Extensions.h"

namespace Zandrix {

void FlashCanvasGroup::OnStart() {
    totalTimeToFlash = TimeToFlash;
    Bus::Instance().Wrecked.Add(*this, [this] {
        RemoveFlash();
        stopFlash = true;
    });
}

void FlashCanvasGroup::OnFrame() {
    const float dt = zx::Time::deltaTime();
    if (stopFlash) {
        RemoveFlash();
        return;
    }
    if (flash && myCG) {
        myCG->alpha -= 3.0f * dt;
        if (myCG->alpha <= 0.0f) {
            myCG->alpha = 0.0f;
            flash = false;
        }
    }
    TimeToFlash -= dt;
    if (TimeToFlash < 0.0f) {
        // With TimeToFlash set to 10, the first flash comes after about 10 s and later ones about
        // 11 s apart.
        TimeToFlash = totalTimeToFlash + 1.0f;
        Flash();
    }
    const float pitch = zx::Time::timeScale();
    for (const zx::Ref<zx::AudioSource>& thunder : ThunderSound)
        if (thunder)
            thunder->pitch = pitch;
}

void FlashCanvasGroup::Flash() {
    flash = true;
    if (myCG)
        myCG->alpha = 1.0f;
    if (Audio::enableSFX())
        Extensions::WaitAndDo(*this, zx::Random::Range(0.2f, 1.0f), [this] { PlayThunder(); });
}

void FlashCanvasGroup::PlayThunder() {
    if (ThunderSound.empty()) {
        zx::Log::Error(name() + ": no thunder to play");
        return;
    }
    // The upper bound is the size itself, so the indexing relies on Range leaving that value out.
    const int index = zx::Random::Range(0, static_cast<int>(ThunderSound.size()));
    if (const zx::Ref<zx::AudioSource>& thunder = ThunderSound[static_cast<size_t>(index)])
        thunder->Play();
}

void FlashCanvasGroup::RemoveFlash() {
    if (myCG)
        myCG->alpha = 0.0f;
    flash = false;
    stopFlash = true;
}

}  // namespace Zandrix
