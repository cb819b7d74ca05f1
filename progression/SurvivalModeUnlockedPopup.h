#pragma once

#include "frame/Multicast.h"
#include "progression/Popup.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// The popup that announces that the story has opened the arcade mode: go home and choose it,
/// or go on with the story (the rest of the job-end sequence).
class SurvivalModeUnlockedPopup : public Popup {
public:
    /// Goes on with the story.
    zx::Ref<zx::Button> ContinuePlayingInStoryModeButton;
    /// Goes home, where the arcade button is open.
    zx::Ref<zx::Button> ChoseModeButton;
    /// Raised by the continue button.
    Multicast<> OnClose;

    /// The subscribers run, then the popup's object goes off (no shrink; it is not destroyed).
    void ContinuePlayingInStoryModeButtonHandler();
    /// Normal time, then the home scene at once.
    void ChooseModeButtonHandler();
    void OnStart() override;
};

}  // namespace Zandrix
