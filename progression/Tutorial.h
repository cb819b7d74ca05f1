#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// The stages of the first run's guided tutorial.
enum class TutorialStage : int {
    StartDriving = 0,
    AvoidHeadOnCollisions = 1,
    HitVehiclesSideways = 2,
    TriggerSlowMotion = 3,
    ActivateBomb = 4,
    LookAtBombMagazine = 5,
    RefillBombMagazine = 6,
    GetPraise = 7,
};

/// The driving scene's guided tutorial, reached as GameManager::Tutorial. Its stages run while
/// the tutorial is not finished (Preferences::IsTutorialRunning).
class Tutorial : public zx::Component {
public:
    /// The current stage.
    TutorialStage Stage = TutorialStage::StartDriving;
    /// The tutorial's opening is playing: the player's car rolls to its place and clears this
    /// when it arrives; traffic, lane switching and the pause button wait meanwhile.
    bool tutorialVideo = false;
};

}  // namespace Zandrix
