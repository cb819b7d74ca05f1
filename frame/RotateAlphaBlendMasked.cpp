/*
 * Each turn runs two one-second routines side by side: one takes the angle from 0 to 360 degrees,
 * the other calls Turn again, which keeps the spin going.
 */
#include "frame/RotateAlphaBlendMasked.h"

#include "engine/core/Time.h"
#include "frame/CoroutineHelper.h"

namespace Zandrix {

void RotateAlphaBlendMasked::OnStart() {
    Turn();
}

void RotateAlphaBlendMasked::Turn() {
    zx::Time::SetTimeScale(1.0f);
    StartRoutine(CoroutineHelper::ChangeFloatBetween(
        1.0f, 0.0f, 360.0f, [this](float degrees) { transform().SetLocalRotation(degrees); },
        MathUtils::Easer::Equations::Linear, false, 0.0f));
    StartRoutine(CoroutineHelper::WaitAndDo(
        1.0f, [this] { Turn(); }, false));
}

}  // namespace Zandrix
