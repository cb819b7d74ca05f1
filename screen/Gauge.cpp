/*
 * Switches the two pictures by their enabled state, skipping unset ones, so the bar's object stays
 * active; SetWidth does nothing without a rectangle.
 */
#include "screen/Gauge.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace Zandrix {

void Gauge::Show() {
    if (GaugeImage)
        GaugeImage->SetEnabled(true);
    if (Icon)
        Icon->SetEnabled(true);
}

void Gauge::Hide() {
    if (GaugeImage)
        GaugeImage->SetEnabled(false);
    if (Icon)
        Icon->SetEnabled(false);
}

void Gauge::SetWidth(float width) {
    if (auto* rect = GetComponent<zx::RectTransform>())
        rect->sizeDelta.x = width;
}

}  // namespace Zandrix
