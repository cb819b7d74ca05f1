/*
 * Turns a side-hit event into a rise and fall of the blur. The handler only sets two flags;
 * OnFrame then moves the spread, reading it back from the effect each frame, so the effect itself
 * holds the ramp's progress.
 */
#include "frame/CameraBlur.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ScreenEffect.h"
#include "engine/services/Services.h"
#include "frame/Bus.h"
#include "frame/CameraDesaturator.h"

namespace Zandrix {

void CameraBlur::OnStart() {
    if (zx::Services::Current().platform() != zx::PlatformIdentity::Editor)
        return;
    // A hit during the fall turns the ramp upward again from the spread it has reached.
    Bus::Instance().CarSideCollision.Add(*this, [this] { isBluring = bluringUp = true; });
}

void CameraBlur::OnFrame() {
    zx::ScreenEffect* blur = Blur.Get();
    if (!isBluring || !blur)
        return;
    const float step = kRate * RealFrameTime();
    float spread = blur->GetFloat("_BlurSpread");
    if (bluringUp) {
        blur->SetEnabled(true);
        spread = std::clamp(spread + step, 0.0f, MaxBlur);
        if (std::fabs(spread - MaxBlur) < 0.0001f)
            bluringUp = false;
    } else {
        spread = std::clamp(spread - step, 0.0f, MaxBlur);
        if (std::fabs(spread) < 0.0001f) {
            blur->SetEnabled(false);
            isBluring = false;
        }
    }
    blur->SetFloat("_BlurSpread", spread);
}

}  // namespace Zandrix
