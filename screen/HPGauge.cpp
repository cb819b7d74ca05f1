/*
 * Turns hit points into pixels: Show(int) stores the socket width that GoTo measures from, so it
 * must come first. The tutorial's bus events call Hide and the base Show, which touches the
 * pictures but not the two bar objects.
 */
#include "screen/HPGauge.h"

#include "engine/ui/RectTransform.h"
#include "frame/Bus.h"

namespace Zandrix {

void HPGauge::OnStart() {
    Bus& bus = Bus::Instance();
    bus.TutorialVideoStarted.Add(*this, [this] { Hide(); });
    bus.ShowDamageBar.Add(*this, [this] { Gauge::Show(); });
}

void HPGauge::Show(int maxHitpoints) {
    Gauge::Show();
    if (MaxHitpointsGo)
        MaxHitpointsGo->SetActive(true);
    if (HitpointsGo)
        HitpointsGo->SetActive(true);
    hitpointsBarOffset = 0;
    hitpointSocketBarWidth = maxHitpoints * HitpointWidth;
    SetWidth(static_cast<float>(BaseWidth + maxHitpoints * HitpointWidth));
}

void HPGauge::GoTo(int hitpoints) {
    // With 100 full hit points at 2 pixels each the socket is 200 wide; 60 left give 200 - 120 =
    // 80, so the fill sits at x = -80.
    hitpointsBarOffset = hitpointSocketBarWidth - hitpoints * HitpointWidth;
    if (HitpointsGo)
        if (auto* rect = HitpointsGo->GetComponent<zx::RectTransform>())
            rect->anchoredPosition = {static_cast<float>(-hitpointsBarOffset), 0.0f};
}

void HPGauge::Hide() {
    Gauge::Hide();
    if (MaxHitpointsGo)
        MaxHitpointsGo->SetActive(false);
    if (HitpointsGo)
        HitpointsGo->SetActive(false);
}

}  // namespace Zandrix
