#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// The character's job briefing on the driving screen.
class JobFlavorUI : public zx::Component {
public:
    /// A job briefing is on screen; the player's car ignores its start touch meanwhile.
    static bool& IsShowing();
};

}  // namespace Zandrix
