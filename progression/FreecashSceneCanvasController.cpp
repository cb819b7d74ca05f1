/*
 * Pays the free-cash gift, offers one doubling of it and takes the player on to the main screen.
 * BriefcaseClick starts a timed routine that calls PayGift and then shows an offer, whose tap
 * leads through ClickDoubleCoins to RewardDoubleCoins. The saved onboarding flag selects the gift
 * range, the kind of offer and the moment the play button appears, and ClickDoubleCoins sets it
 * last. The fields coins and coinsWon carry the amounts from payment to doubling, so a doubling
 * needs a finished PayGift. The wallet is stored at once, while the texts count up to it
 * afterwards.
 */
#include "progression/FreecashSceneCanvasController.h"

#include <exception>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/Audio.h"
#include "frame/CoroutineHelper.h"
#include "frame/Extensions.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/PushBehaviour.h"
#include "frame/RewardedAdsWrapper.h"
#include "frame/StaticUtils.h"
#include "progression/MenuWidgets.h"
#include "progression/SceneExits.h"
#include "screen/RavavCanvas.h"

namespace Zandrix {
using menu::SetShown;

namespace {

zx::AnalyticsService& Analytics() {
    return zx::Services::Current().analytics();
}

// The doubling video granted its reward: it counts as watched.
void RecordWatchedVideo() {
    // The count includes the video just watched: with 4 stored, the event reads "AdsWatched_5Ads"
    // and 5 is stored.
    const int watched = Preferences::GetAdsWatched() + 1;
    Analytics().DesignEvent(FreecashSceneCanvasController::kWatchedAdToDoubleCoins);
    Analytics().DesignEvent("AdsWatched_" + std::to_string(watched) + "Ads");
    Preferences::SetAdsWatched(watched);
}

}  // namespace

void FreecashSceneCanvasController::OnStart() {
    Preferences::SetHasPlayerJustReceivedReward(true);
    // Asked for at scene start, so that a video has time to load before OpenBriefcaseSequence
    // checks for one.
    RewardedAdsWrapper::Instance().Load();
    SetShown(PlayButton, false);

    bestScore = Preferences::GetInt(Preferences::Keys::BestScore);
    coins = Preferences::GetInt(Preferences::Keys::Coins);
    if (Coins)
        Coins->text = std::to_string(coins);
    cameFromPushNotification = Preferences::GetCameFromPushNotification();

    // The time scale comes first because the fixed step on the next line is multiplied by it.
    zx::Time::SetTimeScale(1.0f);
    zx::Time::SetFixedDeltaTime(GameManager::FixedDeltaTime() * zx::Time::timeScale());

    if (!OnboardingFreecashMonologue)
        return;
    if (zx::UIImage* image = OnboardingFreecashMonologue->BackgroundImage.Get()) {
        zx::EventTrigger* trigger = image->GetComponent<zx::EventTrigger>();
        // An existing trigger on the background is reused; one is added only when the image has
        // none.
        if (!trigger)
            trigger = &image->gameObject().AddComponent<zx::EventTrigger>();
        StaticUtils::AddEventTriggerListener(*trigger, zx::EventTriggerType::PointerClick,
                                             [this](const zx::PointerEvent&) { ShowNextLine(); });
    }
    // An empty list must take this branch, since the other one reads the line at currentLineIndex
    // without a further check.
    if (Preferences::HasCollectedOnboardingFreecashFreebie() || RavavMonologueLines.empty()) {
        OnboardingFreecashMonologue->gameObject().SetActive(false);
    } else {
        OnboardingFreecashMonologue->gameObject().SetActive(true);
        OnboardingFreecashMonologue->ShowLine(
            RavavMonologueLines[static_cast<size_t>(currentLineIndex)]);
    }
}

void FreecashSceneCanvasController::ShowNextLine() {
    ++currentLineIndex;
    if (currentLineIndex < static_cast<int>(RavavMonologueLines.size())) {
        OnboardingFreecashMonologue->HideCurrentAndShowNextLine(
            RavavMonologueLines[static_cast<size_t>(currentLineIndex)]);
        return;
    }
    OnboardingFreecashMonologue->HideCurrentAndShowNextLine("");
    OnboardingFreecashMonologue->HideTapShowLoading();
    OnboardingFreecashMonologue->gameObject().SetActive(false);
}

void FreecashSceneCanvasController::BriefcaseClick() {
    if (processingClick)
        return;
    // Only a due gift pays: a visit before the cooldown ends (a back step from the driving
    // scene, say) keeps the briefcase shut.
    if (!GameManager::IsFreeCashFreebieTime()) {
        zx::Log::Info("Free cash is not due yet");
        SetShown(PlayButton, true);
        return;
    }
    // Set only once a gift is due, so a refused tap can be repeated, while an accepted one blocks
    // further taps and with them a second payment.
    processingClick = true;
    if (OpenBriefcaseAudio)
        OpenBriefcaseAudio->Play();
    StartRoutine(OpenBriefcaseSequence());
}

// Counted from the tap, the flash comes at 0.25 s, the payment at 0.5 s, an offer at 1.5 s and the
// play button at 2.25 s. The flash hides itself at about 1.25 s through its own timer, without
// holding up these steps.
zx::Routine FreecashSceneCanvasController::OpenBriefcaseSequence() {
    co_await zx::WaitSeconds{0.25f};
    if (ShowFlash) {
        ShowFlash->SetActive(true);
        Extensions::WaitAndDo(*this, 1.0f, [this] { ShowFlash->SetActive(false); });
    }
    co_await zx::WaitSeconds{0.25f};
    PayGift();
    co_await zx::WaitSeconds{1.0f};
    // A returning player gets an offer only if a video is ready; otherwise the routine just goes
    // on to the play button.
    if (!Preferences::HasCollectedOnboardingFreecashFreebie())
        EnableDoubleCoinsForFreeUI();
    else if (RewardedAdsWrapper::Instance().IsAdAvailable())
        EnableDoubleCoinsForAdUI();
    co_await zx::WaitSeconds{0.75f};
    // The flag is read again because the free offer may have been tapped during the wait, which
    // sets it. If it is still unset, the play button stays hidden until ClickDoubleCoins shows it.
    if (Preferences::HasCollectedOnboardingFreecashFreebie())
        SetShown(PlayButton, true);
}

void FreecashSceneCanvasController::PayGift() {
    const bool firstTime = !Preferences::HasCollectedOnboardingFreecashFreebie();
    SetShown(GetYourCoinsTitle, false);
    // The upper bound is exclusive: with the default fields a first gift is 250 to 299 coins and a
    // later one 100 to 249.
    const int gift = firstTime ? zx::Random::Range(minCoinsFirstTime, maxCoinsFirstTime)
                               : zx::Random::Range(minCoins, maxCoins);
    SetShown(OpenBriefcase, true);
    SetShown(OpenBriefcaseBackground, true);
    SetShown(ClosedBriefcase, false);

    SetShown(BriefcaseCoins, true);
    StartRoutine(CoroutineHelper::ChangeIntBetween(1.0f, 0, gift, [this](int v) {
        if (BriefcaseCoins)
            BriefcaseCoins->text = std::to_string(v);
    }));
    coinsWon = gift;
    if (coinsParticle)
        coinsParticle->Play();
    // Must start before gift is added to coins, because both ends of the count are worked out
    // here. With 1000 coins and a gift of 120 it runs from 1000 to 1120; after the addition it
    // would run from 1120 to 1240.
    StartRoutine(CoroutineHelper::ChangeIntBetween(1.0f, coins, coins + gift, [this](int v) {
        if (Coins)
            Coins->text = std::to_string(v);
    }));

    // The full sum is stored without waiting for the count-up, so leaving the scene early costs
    // the player nothing.
    coins += gift;
    StoreCoins();
    // The payment alone starts the next cooldown.
    Preferences::SetDate(Preferences::Keys::LAST_CASH_DATE, zx::Services::Current().clock().Now());
    Analytics().DesignEvent(firstTime ? kFreeCashFirstTime : kFreeCash);
    Preferences::IncrementNumberOfCollectedCashGifts();
    if (FreeCashAudio && menu::IsSwitchOn(Preferences::Keys::IsSFXActive))
        FreeCashAudio->Play();
}

void FreecashSceneCanvasController::StoreCoins() {
    Preferences::SetInt(Preferences::Keys::Coins, coins);
}

void FreecashSceneCanvasController::EnableDoubleCoinsForFreeUI() {
    SetShown(GetDoubleCoinsForFree, true);
}

void FreecashSceneCanvasController::EnableDoubleCoinsForAdUI() {
    SetShown(WatchVideoForDoubleCoins, true);
}

// The first doubling is free and immediate. Later ones silence the game, then pay at once in the
// editor or when no video is available any more, and otherwise leave the payment to the video's
// reward callback.
void FreecashSceneCanvasController::ClickDoubleCoins() {
    if (cameFromPushNotification)
        zx::Log::Info("Player got here via notification");
    if (!Preferences::HasCollectedOnboardingFreecashFreebie()) {
        SetShown(GetDoubleCoinsForFree, false);
        SetShown(WatchVideoForDoubleCoins, false);
        SetShown(PlayButton, true);
        RewardDoubleCoins();
        Analytics().DesignEvent(kDoubleFreeCoinsReward);
    } else {
        // One doubling a visit: the offer goes at the tap, whatever the video does.
        SetShown(WatchVideoForDoubleCoins, false);
        Audio::DisableAllSounds();
        SetShown(MenuMusic, false);
        RewardedAdsWrapper& ads = RewardedAdsWrapper::Instance();
        if (zx::Services::Current().platform() == zx::PlatformIdentity::Editor) {
            RewardDoubleCoins();
            BringMusicBack();
        } else if (ads.IsAdAvailable()) {
            // The video can outlast this component, so the callbacks hold a reference and test it
            // before use instead of capturing this.
            zx::Ref<FreecashSceneCanvasController> self(this);
            auto back = [self] {
                if (self)
                    self->BringMusicBack();
            };
            // RecordWatchedVideo needs no component and counts the video even if the scene is
            // gone. The second callback pays and restores the sound; the last two restore the
            // sound without paying.
            ads.ShowVideoAd(
                RecordWatchedVideo,
                [self] {
                    if (!self)
                        return;
                    self->RewardDoubleCoins();
                    self->BringMusicBack();
                },
                back, back);
        } else {
            RewardDoubleCoins();
            BringMusicBack();
        }
    }
    // Set after the branches, because the test above relies on the old value to tell the free
    // doubling from the later ones.
    Preferences::SetHasCollectedOnboardingFreecashFreebie(true);
    Preferences::Save();
}

void FreecashSceneCanvasController::BringMusicBack() {
    // The music object is shown before the sounds resume, so it returns even if resuming throws.
    SetShown(MenuMusic, true);
    try {
        Audio::ResumeAllSounds();
    } catch (const std::exception&) {
        zx::Log::Error("AudioManager Failed");
    }
}

// Adds the gift a second time. With a gift of 120 and a wallet of 1120, the briefcase counts from
// 120 to 240 and the wallet to 1240. coinsWon itself stays 120, which the delayed step below
// relies on when it doubles it again for the text.
void FreecashSceneCanvasController::RewardDoubleCoins() {
    SetShown(GetDoubleCoinsForFree, false);
    SetShown(WatchVideoForDoubleCoins, false);
    StartRoutine(CoroutineHelper::ChangeIntBetween(1.0f, coinsWon, 2 * coinsWon, [this](int v) {
        if (BriefcaseCoins)
            BriefcaseCoins->text = std::to_string(v);
    }));
    StartRoutine(CoroutineHelper::ChangeIntBetween(1.0f, coins, coins + coinsWon, [this](int v) {
        if (Coins)
            Coins->text = std::to_string(v);
    }));
    coins += coinsWon;
    StoreCoins();
    // After a second both texts are written from the fields, so they end on the stored amounts
    // whatever the counts last showed.
    Extensions::WaitAndDo(*this, 1.0f, [this] {
        if (BriefcaseCoins)
            BriefcaseCoins->text = std::to_string(2 * coinsWon);
        if (Coins)
            Coins->text = std::to_string(coins);
        SetShown(PlayButton, true);
    });
    if (FreeCashAudio && menu::IsSwitchOn(Preferences::Keys::IsSFXActive))
        FreeCashAudio->Play();
}

void FreecashSceneCanvasController::PlayClick() {
    const zx::PlatformIdentity platform = zx::Services::Current().platform();
    if (platform != zx::PlatformIdentity::IOS) {
        // The desktop build leaves too: a play button that does nothing would strand it.
        LoadMainScreen(2.0f);
        return;
    }
    // Without the opt-in the dialog takes over, and its two buttons load the main screen instead
    // of this method.
    if (!Preferences::AreNotificationsEnabled()) {
        showNotificationDialog();
        Analytics().DesignEvent("PushDialogShow");
        return;
    }
    // Scheduling has its own try block, so a failure there is reported and the player still
    // leaves. Old notifications are cleared first, before the new ones are scheduled.
    try {
        PushBehaviour::ClearNotifications();
        PushBehaviour::ScheduleNextFreebieNotification(true);
        PushBehaviour::ScheduleReminderNotifications();
    } catch (const std::exception& e) {
        Analytics().ErrorEvent(zx::AnalyticsSeverity::Error, "Couldnt ask for another push");
        zx::Log::Error(std::string("Couldnt ask for another push: ") + e.what());
    }
    try {
        LoadMainScreen(2.0f);
    } catch (const std::exception& e) {
        Analytics().ErrorEvent(zx::AnalyticsSeverity::Error, "Couldnt launch main scene");
        zx::Log::Error(std::string("Couldnt launch main scene: ") + e.what());
    }
}

void FreecashSceneCanvasController::showNotificationDialog() {
    if (!notificationPanel) {
        zx::Log::Error("Notification Panel is missing");
        return;
    }
    notificationPanel->SetActive(true);
}

void FreecashSceneCanvasController::OKNotification() {
    Preferences::SetAreNotificationsEnabled(true);
    if (push)
        push->askForNotificationsRegistration();
    // Both buttons go away for the half second before leaving, so neither can be pressed again
    // meanwhile.
    SetShown(NotifyMe, false);
    SetShown(MaybeLater, false);
    if (RufusNotificationText)
        RufusNotificationText->text = "Please wait";
    Extensions::WaitAndDo(*this, 0.5f, [this] {
        SetShown(notificationPanel, false);
        LoadMainScreen(2.0f);
        Analytics().DesignEvent("PushAccept");
    });
}

// Leaves the stored opt-in as it is, and that is the value PlayClick tests before it shows the
// dialog.
void FreecashSceneCanvasController::laterNotification() {
    Extensions::WaitAndDo(*this, 0.5f, [this] {
        SetShown(notificationPanel, false);
        LoadMainScreen(2.0f);
        Analytics().DesignEvent("PushDecline");
    });
}

}  // namespace Zandrix
