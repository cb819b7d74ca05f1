/*
 * Fades out the mask over a button: enabling starts a wait in game time, then the sound plays and
 * the mask clears in real time.
 */
#include "progression/UnlockHomeButton.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"

namespace Zandrix {

void UnlockHomeButton::OnCreate() {
    // A scale left at 0 would keep the game-time wait below from ending.
    zx::Time::SetTimeScale(1.0f);
}

void UnlockHomeButton::OnEnabled() {
    StartRoutine(WaitThenHide());
}

zx::Routine UnlockHomeButton::WaitThenHide() {
    co_await zx::WaitSeconds{zx::Time::timeSinceLevelLoad() > 2.0f ? 1.0f : Delay};
    co_await HideButton();
}

zx::Routine UnlockHomeButton::HideButton() {
    if (UnlockSound)
        UnlockSound->Play();
    const float start = zx::Time::realtimeSinceStartup();
    for (;;) {
        co_await zx::EndOfFrame{};
        const float elapsed = zx::Time::realtimeSinceStartup() - start;
        // With Duration 2, 0.5 s gives clear 0.25 and alpha 0.75; a Duration of 0 clears in one
        // step instead of dividing by zero.
        const float clear = Duration > 0.0f ? std::clamp(elapsed / Duration, 0.0f, 1.0f) : 1.0f;
        if (ButtonMask)
            ButtonMask->color = zx::Color(1.0f, 1.0f, 1.0f, 1.0f - clear);
        if (clear >= 1.0f)
            co_return;
    }
}

}  // namespace Zandrix
