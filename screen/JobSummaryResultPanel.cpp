/*
 * Holds what both job result panels work with: null-tolerant showing and hiding, coin storage, ad
 * counting, strip fades and the flag behind BeginMovingOn. The panels reset that flag at each
 * opening, and each path that moves the story on must win it first.
 */
#include "screen/JobSummaryResultPanel.h"

#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/FadeInUIElement.h"
#include "frame/Preferences.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"

namespace Zandrix {

void JobSummaryResultPanel::SetShown(const zx::Ref<zx::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

void JobSummaryResultPanel::SetShown(const zx::Ref<zx::Button>& button, bool shown) {
    if (button)
        button->gameObject().SetActive(shown);
}

LegacyBustedPanel* JobSummaryResultPanel::BustedPanel() {
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    return screen ? screen->LegacyBustedPanel.Get() : nullptr;
}

void JobSummaryResultPanel::StoreCoins(int total) {
    Preferences::SetCoins(total);
    if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance())
        screen->coins = total;
    if (LegacyBustedPanel* panel = BustedPanel(); panel && panel->Coins)
        panel->Coins->text = std::to_string(total);
}

void JobSummaryResultPanel::CountWatchedAd(const std::string& purpose) {
    zx::AnalyticsService& analytics = zx::Services::Current().analytics();
    // Counts this video in before it is stored: with 4 stored, the event reads "AdsWatched_5Ads"
    // and 5 is saved.
    const int count = Preferences::GetAdsWatched() + 1;
    analytics.DesignEvent("WatchedAd:" + purpose);
    analytics.DesignEvent("AdsWatched_" + std::to_string(count) + "Ads");
    Preferences::SetAdsWatched(count);
}

void JobSummaryResultPanel::FadeInStrips(bool all) {
    for (FadeInUIElement* fade : gameObject().GetComponentsInChildren<FadeInUIElement>()) {
        fade->AnimateIn();
        if (!all)
            return;
    }
}

// Test and set in one call: the first caller after ResetMovingOn gets true and later ones get
// false, so callers must test their other conditions first.
bool JobSummaryResultPanel::BeginMovingOn() {
    if (movedOn_)
        return false;
    movedOn_ = true;
    return true;
}

}  // namespace Zandrix
