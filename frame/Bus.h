#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "frame/Multicast.h"

namespace Zandrix {

/// The game events of the current scene. Made on first use in a scene and destroyed with it,
/// so handlers never outlive their scene. Listeners add their handler (Event.Add(*this, ...))
/// when created, started or enabled and never remove it; raise with Bus::Instance().Event().
class Bus : public zx::Component {
public:
    /// The bus of the current scene, created when missing.
    static Bus& Instance();

    Multicast<> HandDown;                    ///< the finger is on the screen (every frame)
    Multicast<> HandUp;                      ///< no finger on the screen (every frame of a run)
    Multicast<> CarSideCollision;            ///< the player's car took a hit
    Multicast<> FinishRoadBlock;             ///< the lane banks end
    Multicast<> Wrecked;                     ///< the player's car was wrecked (once)
    Multicast<> Busted;                      ///< unused
    Multicast<> GameStartedWithoutTutorial;  ///< the first touch started a run
    Multicast<> TutorialVideoStarted;        ///< the tutorial's video sequence began
    Multicast<> TutorialVideoEnded;          ///< the tutorial's video sequence ended
    /// Damage at a world position, in hit points.
    Multicast<zx::Vec3, int> DamageTaken;
    Multicast<> ChasingStarted;  ///< a police chase began
    Multicast<> ChasingStop;     ///< a police chase ended
    Multicast<> ShowDamageBar;   ///< the tutorial's head-on stage (every frame)
    Multicast<> StartFading;     ///< unused
    /// Fade to black, then run the callback.
    Multicast<std::function<void()>> FadeOutOfScene;
    /// Fade in from black, then run the callback.
    Multicast<std::function<void()>> FadeIntoScene;
    Multicast<> ShowBlackScreen;       ///< black at once
    Multicast<> TutorialFinsished;     ///< the tutorial's last stage ended
    Multicast<> SetTutorialBomb;       ///< the tutorial's ammunition stage started
    Multicast<> SetTutorialBombPart2;  ///< the tutorial's bomb was collected

    /// A bus placed in a scene keeps itself only when no bus was made before it.
    void OnStart() override;
};

}  // namespace Zandrix
