/*
 * Runs one endless routine that lights the left side, then on a timer inverts each light's own
 * active state; the right side's starting state is left alone, so alternation relies on it
 * beginning inactive.
 */
#include "traffic/ChaserLights.h"

namespace Zandrix {
namespace {

void Flip(const std::vector<zx::Ref<zx::GameObject>>& lights) {
    for (const zx::Ref<zx::GameObject>& light : lights)
        if (zx::GameObject* o = light.Get())
            o->SetActive(!o->activeSelf());
}

}  // namespace

void ChaserLights::OnStart() {
    StartRoutine(Blink());
}

zx::Routine ChaserLights::Blink() {
    for (const zx::Ref<zx::GameObject>& light : LeftLights)
        if (zx::GameObject* o = light.Get())
            o->SetActive(true);
    for (;;) {
        co_await zx::WaitSeconds{kBlinkInterval};
        Flip(LeftLights);
        Flip(RightLights);
    }
}

}  // namespace Zandrix
