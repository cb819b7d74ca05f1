#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// The health bar of the driving screen.
class HPGauge : public zx::Component {
public:
    /// Hit points the bar is sized for, and the hit points its fill shows.
    int maxHitpoints = 0;
    int hitpoints = 0;

    /// Shows the bar sized for maxHitpoints, full.
    void Show(int max);
    /// Moves the fill to hitpoints.
    void GoTo(int value) { hitpoints = value; }

    /// Hides the bar when the tutorial's video starts, shows it on the tutorial's head-on stage.
    void OnStart() override;
};

}  // namespace Zandrix
