#pragma once

#include <vector>

#include "progression/Popup.h"

namespace zx {
class Button;
class UIImage;
}  // namespace zx

namespace Zandrix {

/// The popup that asks for a rating from one to five stars. A pick fills that many stars and
/// locks the stars; five show the good panel with the store's rating page, fewer the bad panel
/// with a prepared feedback mail. Either link closes the popup.
class StarsRatingPopup : public Popup {
public:
    // Set in the template.
    /// The five star buttons, from one star to five.
    std::vector<zx::Ref<zx::Button>> Stars;
    /// The filled stars, disabled until a pick fills them from the first.
    std::vector<zx::Ref<zx::UIImage>> FilledInStars;
    /// Shown after five stars, and after fewer.
    zx::Ref<zx::GameObject> GoodRatePanel;
    zx::Ref<zx::GameObject> BadRatePanel;
    /// Opens the store's rating page; opens the feedback mail.
    zx::Ref<zx::Button> RateUsButton;
    zx::Ref<zx::Button> GiveUsFeedbackButton;

    /// At least a day since the popup was last shown (ever, when never or unreadable).
    static bool HasOneDayPassedSinceLastPopup();

    /// The mail link to the feedback address, then closes.
    void GiveUsFeedbackHandler();
    /// The platform's rating page (none off the phones), marks the button clicked, closes.
    void RateUsHandler();

    void OnStart() override;

private:
    void Pick(int filled, bool good);
};

}  // namespace Zandrix
