#pragma once

#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Zandrix {

/// The hint boxes of the driving screen (the first police chase, the reminder to hit cars, the
/// tutorial wreck): each fades in over the road and out again over 1 s of game time, guarded
/// against fading twice; the police-chase hint is used once a scene.
class GameplayMessages : public zx::Component {
public:
    /// The hints: each an object with its box image on itself and a text below it.
    zx::Ref<zx::GameObject> FirstPoliceChaseMessage;
    zx::Ref<zx::GameObject> LongTimeWithoutHittingCarsMessage;
    zx::Ref<zx::GameObject> TutorialWreckMessage;
    /// The box and text colours every hint fades to, taken from the police-chase hint.
    zx::Color boxColor;
    zx::Color textColor;
    /// A fade-in, or a fade-out, of that hint is running.
    std::map<const zx::GameObject*, bool> HintIsFadingIn;
    std::map<const zx::GameObject*, bool> HintIsFadingOut;
    /// The police-chase hint was shown and hidden once in this scene.
    bool HasPoliceChaseMessageBeenShown = false;

    void ShowFirstPoliceChaseMessage();
    void HideFirstPoliceChaseMessage();
    void ShowLongTimeWithoutHittingCarsMessage();
    void HideLongTimeWithoutHittingCarsMessage();
    void ShowTutorialWreckMessage();
    void HideTutorialWreckMessage();

    /// Takes the colours from the police-chase hint and switches the three hints off.
    void OnStart() override;

private:
    void Show(zx::GameObject* hint);
    void Hide(zx::GameObject* hint);
    zx::Routine FadeMessageIn(zx::GameObject* hint);
    zx::Routine FadeMessageOut(zx::GameObject* hint, std::function<void()> postFade);
    zx::Routine FadeMessage(zx::GameObject* hint, bool fade, std::function<void()> postFade);

    std::map<const zx::GameObject*, zx::RoutineHandle> fadeIns_;
};

}  // namespace Zandrix
