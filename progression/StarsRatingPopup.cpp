/*
 * Turns a tap on a star into filled stars and one of two follow-up panels. OnStart binds each star
 * to Pick with its own count, and the panels' buttons lead to the store page or the feedback mail
 * and then close the popup. The last entry of Stars decides what counts as good, so the order of
 * the list matters.
 */
#include "progression/StarsRatingPopup.h"

#include <algorithm>

#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "frame/Preferences.h"
#include "progression/RatingLinks.h"

namespace Zandrix {

bool StarsRatingPopup::HasOneDayPassedSinceLastPopup() {
    const zx::DateTime now = zx::Services::Current().clock().Now();
    // 86400 seconds make a day; exactly one day already counts as passed.
    return now.SecondsSince(Preferences::GetTimeLastStarsRatingPopupShown()) >= 86400.0;
}

void StarsRatingPopup::OnStart() {
    const int count = static_cast<int>(Stars.size());
    for (int i = 0; i < count; ++i) {
        if (!Stars[i])
            continue;
        // The last star is the good rating, every other one a bad rating of i + 1 stars.
        const bool good = i == count - 1;
        // i and good are captured by value, so each listener keeps its own. With five stars, index
        // 2 calls Pick(3, false) and index 4 calls Pick(5, true).
        Stars[i]->onClick.AddListener(*this, [this, i, good] { Pick(good ? 5 : i + 1, good); });
    }
    if (RateUsButton)
        RateUsButton->onClick.AddListener(*this, [this] { RateUsHandler(); });
    if (GiveUsFeedbackButton)
        GiveUsFeedbackButton->onClick.AddListener(*this, [this] { GiveUsFeedbackHandler(); });
}

void StarsRatingPopup::Pick(int filled, bool good) {
    // Locked before anything is shown, so a second tap cannot open the other panel as well.
    for (const zx::Ref<zx::Button>& star : Stars)
        if (star)
            star->interactable = false;
    // Capped at the pictures available: a pick of 5 with only three filled stars lights three.
    const int n = std::min(filled, static_cast<int>(FilledInStars.size()));
    for (int i = 0; i < n; ++i)
        if (FilledInStars[i])
            FilledInStars[i]->SetEnabled(true);
    if (zx::Ref<zx::GameObject>& panel = good ? GoodRatePanel : BadRatePanel)
        panel->SetActive(true);
}

void StarsRatingPopup::GiveUsFeedbackHandler() {
    zx::Services::Current().urls().Open(RatingLinks::FeedbackMail() + RatingLinks::kFeedbackQuery);
    Close();
}

void StarsRatingPopup::RateUsHandler() {
    switch (zx::Services::Current().platform()) {
        case zx::PlatformIdentity::IOS:
            zx::Services::Current().urls().Open(RatingLinks::IOSRatingPage());
            break;
        case zx::PlatformIdentity::Android:
            zx::Services::Current().urls().Open(RatingLinks::AndroidRatingPage());
            break;
        default:
            break;
    }
    // Set on every platform, including those where no page was opened.
    Preferences::SetHasClickedRateUsButton(true);
    Close();
}

}  // namespace Zandrix
