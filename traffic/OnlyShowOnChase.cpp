/*
 * Ties the alpha of one image to the bus events for the start and stop of a chase. Show and Hide
 * each set one flag and clear the other, so a repeated event does not restart a running fade. Each
 * fade begins at the alpha the image has at that moment.
 */
#include "traffic/OnlyShowOnChase.h"

#include "engine/ui/UIImage.h"
#include "frame/Bus.h"
#include "frame/CoroutineHelper.h"
#include "frame/Extensions.h"
#include "frame/GraphicExtensions.h"

namespace Zandrix {

using MathUtils::Easer;

void OnlyShowOnChase::OnStart() {
    Bus& bus = Bus::Instance();
    bus.ChasingStarted.Add(*this, [this] { Show(); });
    bus.ChasingStop.Add(
        *this, [this] { Extensions::WaitAndDo(*this, DelayAfterChaseEnds, [this] { Hide(); }); });
}

void OnlyShowOnChase::Show() {
    if (isShowing)
        return;
    isHiding = false;
    isShowing = true;
    showFade = StartRoutine(CoroutineHelper::ChangeFloatBetween(
        1.0f, Alpha(), 1.0f, [this](float a) { SetAlpha(a); }, Easer::Equations::ExpoEaseIn));
}

void OnlyShowOnChase::Hide() {
    if (isHiding)
        return;
    // Stopped before Alpha is read below; left running, the fade-in would keep raising the alpha
    // against this fade.
    StopRoutine(showFade);
    isHiding = true;
    isShowing = false;
    StartRoutine(CoroutineHelper::ChangeFloatBetween(
        1.0f, Alpha(), 0.0f, [this](float a) { SetAlpha(a); }, Easer::Equations::ExpoEaseOut));
}

void OnlyShowOnChase::SetAlpha(float alpha) {
    if (zx::UIImage* image = VignetteImage.Get())
        GraphicExtensions::SetTransparency(*image, alpha);
}

float OnlyShowOnChase::Alpha() const {
    const zx::UIImage* image = VignetteImage.Get();
    return image ? image->color.a : 0.0f;
}

}  // namespace Zandrix
