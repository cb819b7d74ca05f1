#include "frame/Vignette.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/ScreenEffect.h"

namespace Zandrix {

void Vignette::OnStart() {
    // Image effects are supported in every run, headless ones included: nothing to turn off.
}

void Vignette::OnFrame() {
    VignettePower = std::clamp(VignettePower, 0.0f, kMaxPower);
}

void Vignette::OnLateFrame() {
    if (curShader.empty())
        return;
    if (!curMaterial)
        curMaterial = &gameObject().AddComponent<zx::ScreenEffect>(curShader);
    curMaterial->SetFloat("_VignettePower", VignettePower);
}

void Vignette::OnDisabled() {
    if (zx::ScreenEffect* material = curMaterial.Get())
        zx::Destroy(*material);
}

}  // namespace Zandrix
