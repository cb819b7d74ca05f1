#pragma once

#include "engine/core/Ref.h"
#include "screen/Gauge.h"

namespace Zandrix {

/// The health bar of the driving screen: a socket bar as long as the car's full hit points and
/// a fill bar over it that slides left, HitpointWidth pixels per lost hit point.
class HPGauge : public Gauge {
public:
    /// Canvas pixels per hit point.
    int HitpointWidth = 1;
    /// How far the fill bar stands left of full, canvas pixels.
    int hitpointsBarOffset = 0;
    /// Width of the socket bar, canvas pixels: the full hit points x HitpointWidth. (Keeping
    /// it in hit points while the offset is in pixels left a full bar short of its socket.)
    int hitpointSocketBarWidth = 0;
    /// The socket bar and the fill bar.
    zx::Ref<zx::GameObject> MaxHitpointsGo;
    zx::Ref<zx::GameObject> HitpointsGo;

    using Gauge::Show;
    /// Shows the bar sized for maxHitpoints, full.
    void Show(int maxHitpoints);
    /// Slides the fill to hitpoints.
    void GoTo(int hitpoints);
    /// Hides the bar and both bar objects.
    void Hide();

    /// Hides on the tutorial's video, shows the pictures again on its damage stage.
    void OnStart() override;
};

}  // namespace Zandrix
