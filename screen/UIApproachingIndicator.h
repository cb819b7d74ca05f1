#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// A hazard sign of the driving screen (chicken coop, gas station...).
class UIApproachingIndicator : public zx::Component {
public:
    /// The sign is showing.
    bool IsShowing = false;

    /// Shows the sign; nothing while the player's car is wrecked.
    void Show();
    /// Stops the sign and puts it back where it started.
    void ResetIndicator();
};

}  // namespace Zandrix
