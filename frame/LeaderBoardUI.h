#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// The leaderboard screen's way back.
class LeaderBoardUI : public zx::Component {
public:
    /// Loads the home scene "start" by name, directly (no preloaded switch).
    void ReturnToMenu();
};

}  // namespace Zandrix
