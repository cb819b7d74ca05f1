#pragma once

#include "frame/Multicast.h"
#include "progression/Popup.h"

namespace zx {
class Button;
}

namespace Zandrix {

/// The not-enough-fuel popup: shown when a run cannot start for lack of fuel or when a
/// canister counter is tapped. Its wait button closes it, or, in the driving scene before the
/// run (no pause or end-of-run panel open), reads "Home" and goes home. Its video button offers
/// one canister for a rewarded video while a video is ready and the tank is not full.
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

    /// Design events of a video watched for fuel; the count follows as "AdsWatched_3Ads".
    static constexpr const char* kWatchedAdForFuel = "WatchedAd:ForFuel";
    /// Logged when a video's canister finds no counter to show it on.
    static constexpr const char* kNoCounterWarning = "No Gas Cannister Counter to update";

    /// Closes the popup, pauses the game's sound and shows a rewarded video: its reward fills
    /// one canister. The callbacks use nothing of the popup, which is gone by then.
    void WatchAnAdForACannister();

    /// Fills the title, sets the video offer and the wait button, and in the driving scene moves
    /// the popup to one place before the last.
    void OnStart() override;
};

}  // namespace Zandrix
