#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Zandrix {

/// The heat-level banner of the driving screen. Until it slides, a request counts as showing
/// for the signs' time (UIApproachingIndicator::kShowingTime) and sets the number shown.
class HeatLevelUIIndicator : public zx::Component {
public:
    /// The number shown: the 0-based heat level + 1.
    std::string Value;
    /// Requested and not yet over.
    bool isShowing = false;

    /// Requests the banner for the 0-based heat level value; nothing while the player's car is
    /// wrecked.
    void Show(int value);
    /// isShowing.
    bool IsShowing() const { return isShowing; }
    /// Cancels the banner at once.
    void Reset();

private:
    zx::RoutineHandle showing_;
};

}  // namespace Zandrix
