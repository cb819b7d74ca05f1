#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class ScreenEffect;
}

namespace Zandrix {

/// The slow-motion vignette on the camera: a screen pass of curShader with its strength in
/// "_VignettePower". The pass (its material) is made on the first rendered frame and removed
/// whenever the component is disabled.
class Vignette : public zx::Component {
public:
    /// Highest power the shader is handed.
    static constexpr float kMaxPower = 6.0f;

    /// Name of the engine's screen shader; empty leaves the image unchanged.
    std::string curShader;
    /// Strength, 0 (none) to 6 (black corners); pulled into that range every frame.
    float VignettePower = 5.0f;
    /// The pass on the camera, made from curShader on first use; not kept with the scene.
    zx::Ref<zx::ScreenEffect> curMaterial;

    void OnStart() override;
    void OnFrame() override;
    /// Hands the power to the pass, making the pass when there is none.
    void OnLateFrame() override;
    void OnDisabled() override;
};

}  // namespace Zandrix
