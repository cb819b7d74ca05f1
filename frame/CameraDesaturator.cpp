/*
 * Runs the vignette's rise and fall as frame-by-frame routines. They share one piece of state, the
 * vignette's own power, and each routine checks it against its own limit before every step.
 */
#include "frame/CameraDesaturator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "frame/Bus.h"
#include "frame/Vignette.h"

namespace Zandrix {

float RealFrameTime() {
    const float scale = zx::Time::timeScale();
    // Dividing undoes the scaling: 0.004 s at scale 0.2 is 0.02 s of real time. A scale of 0
    // cannot be divided by, so the unscaled time serves.
    return scale > 0.0f ? zx::Time::deltaTime() / scale : zx::Time::unscaledDeltaTime();
}

void CameraDesaturator::OnStart() {
    Bus& bus = Bus::Instance();
    bus.HandUp.Add(*this, [this] { StartRoutine(StartEffect()); });
    bus.HandDown.Add(*this, [this] { StartRoutine(EndEffect()); });
}

zx::Routine CameraDesaturator::StartEffect() {
    if (Zandrix::Vignette* vignette = Vignette.Get())
        vignette->SetEnabled(true);
    for (;;) {
        // Fetched anew after each wait, since the reference may have become empty.
        Zandrix::Vignette* vignette = Vignette.Get();
        if (!vignette || vignette->VignettePower >= maxIntensity)
            co_return;
        vignette->VignettePower =
            std::min(vignette->VignettePower + kRate * RealFrameTime(), maxIntensity);
        co_await zx::NextFrame{};
    }
}

zx::Routine CameraDesaturator::EndEffect() {
    for (;;) {
        Zandrix::Vignette* vignette = Vignette.Get();
        if (!vignette)
            co_return;
        if (vignette->VignettePower <= 0.0f) {
            vignette->SetEnabled(false);
            co_return;
        }
        vignette->VignettePower = std::max(vignette->VignettePower - kRate * RealFrameTime(), 0.0f);
        co_await zx::NextFrame{};
    }
}

}  // namespace Zandrix
