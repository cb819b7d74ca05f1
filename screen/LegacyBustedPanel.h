#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// The end-of-run panel.
class LegacyBustedPanel : public zx::Component {
public:
    /// Coins paid for sharing a score (the game manager's ShareAchievementReward); paid when
    /// above 0.
    static float ShareReward();
};

}  // namespace Zandrix
