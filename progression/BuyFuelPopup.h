#pragma once

#include "frame/Multicast.h"
#include "progression/Popup.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// The not-enough-fuel popup: shown when a run cannot start for lack of fuel or when a
/// canister counter is tapped. Its wait button closes it, or, in the driving scene before the
/// run (no pause or end-of-run panel open), reads "Home" and goes home. Rewarded videos are not
/// offered yet: the video button stays not interactable.
class BuyFuelPopup : public Popup {
public:
    /// The title while no canister is full, else "Need Fuel?".
    static constexpr const char* kNoFuelTitle = "No Fuel!";
    static constexpr const char* kNeedFuelTitle = "Need Fuel?";
    /// The wait button's text when it goes home.
    static constexpr const char* kHomeText = "Home";

    // Set in the template.
    /// Watch a rewarded video for one canister.
    zx::Ref<zx::Button> WatchAnAddForACannisterButton;
    /// Leaves the popup: closes it, or goes home from the driving scene's pregame.
    zx::Ref<zx::Button> WaitButton;
    /// Runs when the popup reports a successful close; the factory adds the opener's action.
    Multicast<> OnSuccessfullClose;

    /// Runs the successful-close subscribers, then closes (once, however often it is called).
    void ShowPopupAgainClose();

    /// Fills the title, sets the video offer and the wait button, and in the driving scene moves
    /// the popup to one place before the last.
    void OnStart() override;
};

}  // namespace Zandrix
