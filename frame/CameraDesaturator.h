#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Zandrix {

class Vignette;

/// Ramps the camera's vignette up while slow motion lasts and down again after it, at 3.5 a
/// second of real time per running ramp. Every HandUp starts a new rise and every HandDown a new
/// fall, none stopped by another: as the bus raises them every frame, the ramps pile up and the
/// power climbs (and falls) faster and faster.
class CameraDesaturator : public zx::Component {
public:
    /// Power added per second of real time by each running ramp.
    static constexpr float kRate = 3.5f;

    /// The camera's vignette.
    zx::Ref<Zandrix::Vignette> Vignette;
    /// The power the rise stops at.
    float maxIntensity = 3.0f;

    void OnStart() override;

private:
    zx::Routine StartEffect();
    zx::Routine EndEffect();
};

/// Seconds of real time in this frame: the frame time over the time scale.
float RealFrameTime();

}  // namespace Zandrix
