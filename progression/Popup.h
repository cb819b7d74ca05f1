#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/ResourceLoader.h"

namespace zx {
class Button;
class Text;
}  // namespace zx

namespace Zandrix {

class BuyFuelPopup;
class BuyMorePowerupsPopup;
class BuySurvivalModePopup;
class FreeFuelRefillPopup;
class GrowAndShrinkUIElement;
class Powerup;
class RewardTierUnlockedPopup;
class ShowJobUnlockedPowerupPopup;
class StarsRatingPopup;
class SurvivalModeUnlockedPopup;
class UnlockPowerupPopup;

/// The base of the modal popups: a panel that grows in over the screen and shrinks away. Every
/// popup is built from its named template under the scene's main panel by a factory here and
/// shown by the caller. While a popup's object is active the player's car ignores the touch
/// and the driving screen's back key only closes a popup that allows it.
class Popup : public zx::Component {
public:
    /// Seconds of real time the panel takes to grow in and to shrink away.
    static constexpr float kGrowDuration = 0.25f;

    // Set in each template.
    /// The back key may close this popup.
    bool HasCloseButton = false;
    /// The visible panel, inactive until Show; it carries the grower.
    zx::Ref<zx::GameObject> MainPanel;
    /// The title, filled by some kinds.
    zx::Ref<zx::Text> TitlePopup;
    /// Grows the main panel in when it is enabled and shrinks it away on Close.
    zx::Ref<GrowAndShrinkUIElement> Grower;

    /// Makes the popup appear: the panel grows in over 0.25 s of real time.
    void Show();
    /// Shrinks the panel away over 0.25 s of real time, then destroys the popup. Once closing,
    /// further closes change nothing; a popup never shown goes at once.
    void Close();
    /// The main panel is active: the popup shows.
    bool IsActive() const;
    /// Close has been asked for.
    bool IsClosing() const { return closing_; }

    /// The shared factory: a copy of the loader's template as the last child of the main
    /// panel, then moved two places earlier. Null, with a logged error, when there is no main
    /// panel or the template holds no T.
    template <class T>
    static T* CreatePopup(ResourceLoader<ObjectTemplate>& loader) {
        return Kind<T>(Place(loader, 2));
    }
    /// The not-enough-fuel popup, order places before the end; onSuccess runs on its
    /// successful close.
    static BuyFuelPopup* CreateNotEnoughFuelPopup(int order, std::function<void()> onSuccess);
    static FreeFuelRefillPopup* CreateWonFreeFuelRefillPopup();
    /// The three powerup popups take their powerup; the first two may be closed by the back key.
    static UnlockPowerupPopup* CreatePayToUnlockPowerupPopup(std::shared_ptr<Powerup> powerup);
    static BuyMorePowerupsPopup* CreateBuyMorePowerupPopup(std::shared_ptr<Powerup> powerup);
    static ShowJobUnlockedPowerupPopup* CreateShowJobUnlockedPowerupPopup(
        std::shared_ptr<Powerup> powerup);
    static SurvivalModeUnlockedPopup* CreateUnlockSurvivalModePopup();
    static BuySurvivalModePopup* CreateBuySurvivalModePopup();
    static RewardTierUnlockedPopup* CreateRewardTierUnlockedPopup();
    /// The star-rating popup, placed last: drawn over everything.
    static StarsRatingPopup* CreateStarRatingPopup();

    /// Whether a popup's object is active in the loaded scenes. A popup whose object was
    /// deactivated no longer counts. Cheap enough for every frame: it looks only at the popups.
    static bool AnyInScene();
    /// The back key while popups show: the first one made is closed when its HasCloseButton
    /// is set. True when a popup took the key (nothing else may act on it then).
    static bool HandleBackKey();

    void OnCreate() override;
    void OnDestroyed() override;

protected:
    /// Clicks of the button close the popup (nothing for an empty handle).
    void CloseOn(const zx::Ref<zx::Button>& button);

private:
    // Instantiates the template under the main panel and moves it offset places earlier.
    static Popup* Place(ResourceLoader<ObjectTemplate>& loader, int offset);
    // The popup as kind T; a popup of another kind is logged and destroyed.
    template <class T>
    static T* Kind(Popup* popup) {
        T* kind = dynamic_cast<T*>(popup);
        if (popup && !kind)
            Discard(*popup);
        return kind;
    }
    static void Discard(Popup& popup);
    // The first live popup whose object is active, or null.
    static Popup* FirstActive();

    bool closing_ = false;
};

}  // namespace Zandrix
