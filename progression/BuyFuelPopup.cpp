/*
 * Offers a canister for a rewarded video, or lets the player close the popup or go home. OnStart
 * settles once what the two buttons do. A tap on the video button closes the popup, silences the
 * game and hands free functions to the ad wrapper, so the reward and the screen update do not
 * depend on the popup's life. Each callback that follows the video, except the reward itself, ends
 * by resuming the sounds.
 */
#include "progression/BuyFuelPopup.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/AsyncSceneLoader.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/Audio.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/RewardedAdsWrapper.h"
#include "frame/SceneHandle.h"
#include "progression/CanisterCounter.h"
#include "progression/Fuel.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"

namespace Zandrix {
namespace {

bool IsDrivingSceneActive(const zx::Engine& engine) {
    const zx::Scene* scene = engine.activeScene();
    return scene && scene->name == SceneNameOf(SceneHandle::Driving);
}

// In the driving scene, before the run or after it: neither the pause panel nor the end-of-run
// panel is open.
bool IsDrivingScreenIdle(const zx::Engine& engine) {
    // Without a driving screen there is no pause panel to test, and only the end-of-run panel
    // decides.
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    if (screen && screen->PauseGamePanelShown)
        return false;
    return engine.FindFirstOfType<LegacyBustedPanel>() == nullptr;
}

// The event carries the new total, which is stored after it: with 2 videos stored, it sends
// "AdsWatched_3Ads" and stores 3.
void RewardFuel() {
    Fuel::Increase(1, true);
    zx::AnalyticsService& analytics = zx::Services::Current().analytics();
    analytics.DesignEvent(BuyFuelPopup::kWatchedAdForFuel);
    const int watched = Preferences::GetAdsWatched() + 1;
    analytics.DesignEvent("AdsWatched_" + std::to_string(watched) + "Ads");
    Preferences::SetAdsWatched(watched);
}

// Looks up the counter and the driving screen when it runs, as either may be absent by then.
void AfterFuelVideo() {
    zx::Engine& engine = zx::Engine::Current();
    if (CanisterCounter* counter = engine.FindFirstOfType<CanisterCounter>())
        counter->Refresh();
    else
        zx::Log::Warning(BuyFuelPopup::kNoCounterWarning);
    if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance()) {
        screen->ShowPregame();
        // From the pause panel the run starts over.
        if (screen->PauseGamePanelShown)
            AsyncSceneLoaderHub::LoaderFor(SceneHandle::Driving).Activate();
    }
    Audio::ResumeAllSounds();
}

}  // namespace

void BuyFuelPopup::WatchAnAdForACannister() {
    // A second tap during the closing would otherwise request another video.
    if (IsClosing())
        return;
    Close();
    Audio::DisableAllSounds();
    RewardedAdsWrapper::Instance().ShowVideoAd(RewardFuel, AfterFuelVideo, Audio::ResumeAllSounds,
                                               Audio::ResumeAllSounds);
}

void BuyFuelPopup::ShowPopupAgainClose() {
    if (IsClosing())
        return;
    // The subscribers run before the popup starts to close.
    OnSuccessfullClose();
    Close();
}

void BuyFuelPopup::OnStart() {
    zx::Engine& engine = gameObject().engine();
    if (TitlePopup)
        TitlePopup->text = Fuel::Cannisters() == 0 ? kNoFuelTitle : kNeedFuelTitle;

    // Read once, when the popup starts: with a maximum of 5, a tank of 4 gets the offer if a video
    // is ready and a tank of 5 does not.
    const bool offer =
        RewardedAdsWrapper::Instance().IsAdAvailable() &&
        Fuel::Cannisters() < GameManager::Instance().Settings.Tweaks.MaxFuelCanisters;
    if (WatchAnAddForACannisterButton) {
        WatchAnAddForACannisterButton->interactable = offer;
        // Without an offer the button keeps the visibility set in the template, but cannot be
        // pressed.
        if (offer) {
            WatchAnAddForACannisterButton->gameObject().SetActive(true);
            WatchAnAddForACannisterButton->onClick.AddListener(
                *this, [this] { WatchAnAdForACannister(); });
        }
    }

    const bool inDrivingScene = IsDrivingSceneActive(engine);
    if (WaitButton) {
        if (inDrivingScene && IsDrivingScreenIdle(engine)) {
            if (auto* caption = WaitButton->gameObject().GetComponentInChildren<zx::Text>())
                caption->text = kHomeText;
            // Time scale and physics step are global, so both are put back before the home scene
            // loads. The listener captures nothing of the popup.
            WaitButton->onClick.AddListener(*this, [] {
                zx::Time::SetTimeScale(1.0f);
                zx::Time::SetFixedDeltaTime(GameManager::FixedDeltaTime());
                zx::Engine::Current().LoadScene(SceneNameOf(SceneHandle::Home));
            });
        } else {
            CloseOn(WaitButton);
        }
    }
    if (inDrivingScene)
        if (zx::Transform* parent = transform().parent())
            transform().SetSiblingIndex(parent->childCount() - 2);
}

}  // namespace Zandrix
