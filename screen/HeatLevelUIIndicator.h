#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/Easer.h"

namespace zx {
class Text;
}

namespace Zandrix {

/// The banner that shows a chase's heat level: it waits until no hazard sign is up, slides in,
/// stays and slides out. It shares the screen slot with the signs, in request order.
class HeatLevelUIIndicator : public zx::Component {
public:
    /// Anchored positions before the slide-in, while staying, after the slide-out.
    zx::Vec2 InitialPosition;
    zx::Vec2 CenterPosition;
    zx::Vec2 FinalPosition;
    /// Seconds of game time of the slide-in and of the slide-out each.
    float AnimationDuration = 0.5f;
    /// Seconds of game time at CenterPosition.
    float AnimationStayTime = 1.0f;
    MathUtils::Easer::Equations AnimationEaserIn = MathUtils::Easer::Equations::Linear;
    MathUtils::Easer::Equations AnimationEaserOut = MathUtils::Easer::Equations::Linear;
    /// The number shown.
    zx::Ref<zx::Text> Value;
    /// Requested and not yet slid out.
    bool isShowing = false;
    /// The overseer's order of this request, for sharing the slot.
    long long requestOrder = 0;

    /// Requests the banner for the 0-based heat level value; it reads value + 1. Dropped while
    /// the player's car is wrecked.
    void Show(int value);
    bool IsShowing() const { return isShowing; }
    /// Cancels the banner at once, back at InitialPosition.
    void Reset();

    void OnStart() override;

private:
    zx::Routine Run(int value);
    zx::Routine Slide(zx::Vec2 from, zx::Vec2 to, MathUtils::Easer::Equations easer);
    void SetPosition(zx::Vec2 position);

    zx::RoutineHandle routine_;
};

}  // namespace Zandrix
