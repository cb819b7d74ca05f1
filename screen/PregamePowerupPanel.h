#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/Cache.h"
#include "progression/Powerup.h"

namespace Zandrix {

class Popup;
class PregamePowerupButton;
struct PowerupSprites;

/// The pregame row of powerup buttons, one per record of the live compendium, in its order:
/// a tap switches a powerup on or off for the run (saved at once) or opens the popup of one
/// that cannot be used. The chosen ones wait in ActivePowerups for the end of the pregame.
class PregamePowerupPanel : public zx::Component {
public:
    /// Template name of one button, copied per powerup.
    std::string PregamePowerupButtonTemplate;
    /// The buttons on screen; index i for compendium powerup i.
    std::vector<zx::Ref<PregamePowerupButton>> PregamePowerupButtons;
    /// The powerups chosen for this run, each at most once.
    std::vector<std::shared_ptr<Powerup>> ActivePowerups;
    /// The panel shows its buttons; the end of the pregame waits while it is set.
    bool isShowing = false;

    /// Scales the row with the screen: 1 at 9:16, 1.2 at 3:4.
    void OnCreate() override;
    /// The background stops the panel's routines; coming back rebuilds a showing panel, or
    /// finishes the hide of one whose fade had begun.
    void OnAppPause(bool paused) override;

    /// Unlocks what the story reached, then builds one button per powerup and saves the
    /// compendium.
    void Show();
    /// isShowing off; every button goes.
    void Hide();
    /// Hide, stop the panel's routines, Show.
    void Reload();
    /// Fades the buttons, then hides the panel (game time).
    void FadeOut();
    /// Switches powerup index on or off, or opens the popup of one without charges.
    void PregamePowerupButtonClick(int index);

    /// The popup the panel opened last.
    Zandrix::Popup* Popup() const;
    /// Holds a new popup; an older one still alive is logged and closed.
    void SetPopup(Zandrix::Popup* popup);
    /// The held popup exists and shows.
    bool HasActivePopup() const;
    /// Some record of the live compendium is exactly a T and Active. Read per frame by the
    /// effects: allocates nothing, reads no file.
    template <class T>
    bool IsPowerupTypeActive() const {
        // The live list as the last full read left it: no store read, no reset, every frame.
        Cache& cache = Cache::Instance();
        const PowerupCompendium* live = cache.LoadedPowerupCompendium();
        if (!live)
            live = cache.PowerupCompendium().get();
        for (const auto& powerup : *live->Powerups)
            if (powerup && powerup->Active && powerup->IsOfPowerupType<T>())
                return true;
        return false;
    }

private:
    zx::Routine ExpiryCountdown(zx::Ref<PregamePowerupButton> button,
                                std::chrono::microseconds remaining);
    const PowerupSprites* SpritesOf(const Powerup& powerup) const;

    zx::Ref<Zandrix::Popup> popup;
    // FadeOut has begun: its hide is due even if the background stopped it.
    bool fadingOut = false;
};

}  // namespace Zandrix
