/*
 * Turns a fade request into a routine on this component that feeds changing opacities to
 * SetGraphicsOpacity, which passes them to each graphic in the list.
 */
#include "frame/FadeGraphics.h"

#include "engine/ui/Graphic.h"
#include "frame/CoroutineHelper.h"
#include "frame/GraphicExtensions.h"

namespace Zandrix {

void FadeGraphics::FadeIn() {
    Tween(0.0f, 1.0f);
}

void FadeGraphics::FadeOut() {
    Tween(1.0f, 0.0f);
}

void FadeGraphics::Tween(float from, float to) {
    StartRoutine(CoroutineHelper::ChangeFloatBetween(
        Duration, from, to, [this](float a) { SetGraphicsOpacity(a); }, Easer, true, 0.0f));
}

void FadeGraphics::SetGraphicsOpacity(float a) {
    // Empty references are skipped, so one missing graphic does not stop the others.
    for (const zx::Ref<zx::Graphic>& graphic : Graphics)
        if (graphic)
            GraphicExtensions::SetTransparency(*graphic, a);
}

void FadeGraphics::FindGraphicsInSubstructure() {
    // Clearing first replaces the editor's list and prevents duplicates on repeated calls.
    Graphics.clear();
    for (zx::Graphic* graphic : gameObject().GetComponentsInChildren<zx::Graphic>(false))
        Graphics.emplace_back(graphic);
}

}  // namespace Zandrix
