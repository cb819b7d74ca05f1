#pragma once

#include "frame/Multicast.h"
#include "progression/Popup.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// The popup that announces that the story has opened the arcade mode. Its continue button runs
/// the rest of the job-end sequence (the OnClose subscribers) and hides the popup at once.
class SurvivalModeUnlockedPopup : public Popup {
public:
    /// Goes on with the story.
    zx::Ref<zx::Button> ContinuePlayingInStoryModeButton;
    /// Raised by the continue button.
    Multicast<> OnClose;

    /// The subscribers run, then the popup's object goes off (no shrink; it is not destroyed).
    void ContinuePlayingInStoryModeButtonHandler();
    void OnStart() override;
};

}  // namespace Zandrix
