#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Zandrix {

class CardEventDispatcher;

/// One face-down card of a draw. A tap picks it (once the dispatcher allows), draws its prize,
/// shows the prize on its face and turns it; the end of the turn hands it to the dispatcher.
class RewardCard : public zx::Component {
public:
    /// Seconds of game time the turn (a flip across) and the slide out take.
    static constexpr float kTurnSeconds = 0.5f;

    /// The face that shows the prize's picture.
    zx::GameObject* rewardQuadGameObject = nullptr;
    /// Found among the parents at start.
    CardEventDispatcher* cardEventDispatcher = nullptr;

    /// A pointer press on the card; a card is picked once.
    void OnTap();
    /// The flip; its end calls OnAnimationFinished.
    void AnimateIn();
    /// Slides the card away.
    void AnimateOut();
    /// Hides the card's glow.
    void HideGlow();
    /// The end of the flip.
    void OnAnimationFinished();

    void OnStart() override;

private:
    zx::Routine Flip();
    zx::Routine SlideOut();
    zx::RoutineHandle clip_;
    bool picked_ = false;
};

}  // namespace Zandrix
