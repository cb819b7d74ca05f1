#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Zandrix {

/// The character's job briefing on the driving screen.
class JobFlavorUI : public zx::Component {
public:
    /// A job briefing is on screen; the player's car ignores its start touch meanwhile.
    static bool& IsShowing();
    /// Shows the character's line and runs post once it is closed. Until the briefing is
    /// built, post runs at once.
    static void ShowCharacterDialogueAndDo(const std::string& /*dialogue*/,
                                           std::function<void()> post) {
        if (post)
            post();
    }
};

}  // namespace Zandrix
