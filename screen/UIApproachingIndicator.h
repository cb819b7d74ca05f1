#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "frame/Easer.h"
#include "screen/ApproachingIndicatorType.h"

namespace Zandrix {

class UIApproachingIndicatorOverseer;

/// A hazard sign of the driving screen (chicken coop, gas station, train crossing, police
/// blockade). Requested, it waits its turn in the sign slot, slides in from off-screen, stays
/// and slides out, all in game time. It counts as showing from its request on.
class UIApproachingIndicator : public zx::Component {
public:
    /// Which sign this is.
    ApproachingIndicatorType Type = ApproachingIndicatorType::ChickenSignIndicator;
    /// Anchored positions before the slide-in (off-screen), while staying, after the slide-out.
    zx::Vec2 InitialPosition;
    zx::Vec2 CenterPosition;
    zx::Vec2 FinalPosition;
    /// Seconds of game time of the slide-in and of the slide-out each.
    float AnimationDuration = 0.5f;
    /// Seconds of game time at CenterPosition.
    float AnimationStayTime = 1.0f;
    /// Easings of the slide-in and the slide-out; overshoots are cut at the ends.
    MathUtils::Easer::Equations AnimationEaserIn = MathUtils::Easer::Equations::Linear;
    MathUtils::Easer::Equations AnimationEaserOut = MathUtils::Easer::Equations::Linear;
    /// Requested and not yet slid out.
    bool isShowing = false;
    /// The slot's count at this request: the slot goes to the showing sign asked for first.
    long long requestOrder = 0;

    /// Requests the sign. Dropped while the player's car is wrecked; merged with a request that
    /// is still waiting or showing.
    void Show();
    /// isShowing.
    bool IsShowing() const { return isShowing; }
    /// Cancels the sign at once: every routine stopped, back at InitialPosition, not showing.
    void Reset();

    /// The sign starts at InitialPosition.
    void OnStart() override;

    /// The sign holder that shares the slot: the driving screen's, else a parent.
    UIApproachingIndicatorOverseer* Overseer() const;

private:
    zx::Routine Run();
    zx::Routine Slide(zx::Vec2 from, zx::Vec2 to, MathUtils::Easer::Equations easer, bool upTo);
    void SetPosition(zx::Vec2 position);
};

}  // namespace Zandrix
