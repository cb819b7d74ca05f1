#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Zandrix {

/// A hazard sign of the driving screen (chicken coop, gas station, train crossing, police
/// blockade). Until the signs slide, a requested sign counts as showing for kShowingTime seconds
/// of game time from the request.
class UIApproachingIndicator : public zx::Component {
public:
    /// How long a request counts as showing, seconds of game time.
    static constexpr float kShowingTime = 2.0f;

    /// Requested and not yet over.
    bool isShowing = false;

    /// Requests the sign; nothing while the player's car is wrecked.
    void Show();
    /// isShowing.
    bool IsShowing() const { return isShowing; }
    /// Cancels the sign at once.
    void Reset();

    /// The shared slot rule: unless the player's car is wrecked, showing becomes true now and
    /// false kShowingTime later (a routine on owner, replacing held). False when dropped.
    static bool Request(zx::Component& owner, bool& showing, zx::RoutineHandle& held);

private:
    zx::RoutineHandle showing_;
};

}  // namespace Zandrix
