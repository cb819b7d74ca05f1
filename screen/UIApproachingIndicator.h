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
    /// The sign holder's number of the latest request, for its turn in the slot.
    long long requestOrder = 0;

    /// Requests the sign; nothing while the player's car is wrecked.
    void Show();
    /// isShowing.
    bool IsShowing() const { return isShowing; }
    /// Cancels the sign at once.
    void Reset();

private:
    zx::Routine ClearAfter(float seconds);

    zx::RoutineHandle showing_;
};

}  // namespace Zandrix
