#pragma once

#include "progression/Popup.h"

namespace zx {
class Button;
class Text;
}  // namespace zx

namespace Zandrix {

/// The popup of the locked arcade mode: it names the job that opens it, and its close button
/// closes it.
class BuySurvivalModePopup : public Popup {
public:
    /// The text shown; {0} is the threshold job.
    static constexpr const char* kLockText = "Finish job {0} to unlock";

    /// Closes the popup.
    zx::Ref<zx::Button> CloseButton;
    /// Shows kLockText with the threshold.
    zx::Ref<zx::Text> FinishJobToUnlockText;

    void OnStart() override;
};

}  // namespace Zandrix
