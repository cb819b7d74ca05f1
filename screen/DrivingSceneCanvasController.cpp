/*
 * Drives the HUD through a run: StartScene builds the car and the HUD, then sends story and arcade
 * modes through a fuel check towards the pregame or the job details. StartDriving sets traffic,
 * bombs, coins and the road going, and from then on pickups, touches and points arrive through the
 * small update methods. OnFrame copies the score and the stored coins to their texts. The flags
 * isPrePregame, ThumbHasBeenPressedForTheFirstTime, gameStarted and gameOver mark the stage of the
 * run and decide which buttons, panels and updates are allowed.
 */
#include "screen/DrivingSceneCanvasController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/Audio.h"
#include "frame/Bus.h"
#include "frame/CoroutineHelper.h"
#include "frame/Extensions.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "frame/Preferences.h"
#include "progression/Arcade.h"
#include "progression/BuyFuelPopup.h"
#include "progression/CollectItemJob.h"
#include "progression/Fuel.h"
#include "progression/JobManager.h"
#include "progression/Popup.h"
#include "progression/Powerup.h"
#include "progression/StarsRatingPopup.h"
#include "progression/Tutorial.h"
#include "road/Environment.h"
#include "road/PlayableVehicleLibrary.h"
#include "road/Road.h"
#include "road/VehicleFactory.h"
#include "road/pickups/bombsSpawner.h"
#include "road/pickups/coinsSpawner.h"
#include "road/player/VehicleController.h"
#include "screen/BombsGauge.h"
#include "screen/ContextualBombCounter.h"
#include "screen/DamageText.h"
#include "screen/GameplayMessages.h"
#include "screen/HPGauge.h"
#include "screen/JobFlavorUI.h"
#include "screen/Message.h"
#include "screen/PregamePowerupPanel.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "screen/fireBtn.h"
#include "traffic/CarSpawner.h"
#include "traffic/HeatLevelManager.h"

namespace Zandrix {
namespace {

// Without a car the answer is false, so callers treat an absent car as one that is not wrecked.
bool IsCarWrecked() {
    const VehicleController* car = VehicleController::Instance();
    return car && car->isCarWrecked;
}

// Asks only for a manager that already exists; true therefore also means that ExistingInstance
// gives a usable pointer.
bool AreJobsActive() {
    const JobManager* jobs = JobManager::ExistingInstance();
    return jobs && jobs->AreJobsActive();
}

void SetActive(const zx::Ref<zx::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

}  // namespace

IBombsCounter* DrivingSceneCanvasController::BombsCounter() const {
    return BombsBarDisplay.Get();
}

void DrivingSceneCanvasController::OnCreate() {
    StaticInstance<DrivingSceneCanvasController>() = this;
    Bus& bus = Bus::Instance();
    zx::Ref<DrivingSceneCanvasController> self = this;
    bus.TutorialVideoStarted.Add(*this, [self] {
        if (self)
            SetActive(self->UICanvas, false);
    });
    bus.TutorialVideoEnded.Add(*this, [self] {
        if (self)
            SetActive(self->UICanvas, true);
    });
    // The choice is made once, at creation: the chase message is wired up only while the freebie
    // is still uncollected.
    if (!Preferences::HasCollectedOnboardingFreecashFreebie()) {
        bus.ChasingStarted.Add(*this, [this] {
            Extensions::WaitAndDo(*this, 4.0f, [this] {
                // Four seconds have passed since the chase began, so the state is tested again:
                // the car may be wrecked or the job over by now.
                if (!IsCarWrecked() && AreJobsActive() && gameplayMessages)
                    gameplayMessages->ShowFirstPoliceChaseMessage();
            });
        });
    }
    Preferences::SetCameFromPushNotification(false);
}

void DrivingSceneCanvasController::OnStart() {
    GameManager::PreciseScore() = 0.0f;
}

void DrivingSceneCanvasController::OnFrame() {
    BraggingFollowUp();
    HandleBackKey();
    // StartScene clears this flag, so the first frame after it resets the score and gameOver once
    // more.
    if (!expensive_init_occured) {
        expensive_init_occured = true;
        numberOfGamesPlayed = Preferences::GetInt(Preferences::Keys::NumberOfGamesPlayed);
        GameManager::PreciseScore() = 0.0f;
        gameOver = false;
    }
    if (!controller)
        controller = VehicleController::Instance();
    // The stored total is the master copy and is read back every frame: a change made to coins
    // alone is gone by the next frame. A negative stored value shows as 0.
    coins = std::max(Preferences::GetInt(Preferences::Keys::Coins), 0);
    if (ScoreUiFont)
        ScoreUiFont->text = std::to_string(GameManager::Score());
    if (CoinsUiFont)
        CoinsUiFont->text = std::to_string(coins);
    // Runs on below zero between pickups; collectBomb only asks whether it is negative.
    timeUntilNextCollectedBomb -= zx::Time::deltaTime();
}

// An open popup gets the key first. Otherwise it leaves the scene before the first press or after
// a wreck, and in between it toggles the pause panel.
void DrivingSceneCanvasController::HandleBackKey() {
    const auto* input = gameObject().engine().FindSystem<zx::Input>();
    if (!input || !input->backPressed())
        return;
    if (Popup::HandleBackKey())
        return;
    if (!ThumbHasBeenPressedForTheFirstTime || IsCarWrecked())
        AsyncSceneLoaderHub::LoadPreviousScene();
    else if (PauseGamePanelShown)
        Resume();
    else
        Pause();
}

// The argument is ignored, so either value pauses the game, but only during a live run: a car that
// is not wrecked, the pregame stage passed and the first press made.
void DrivingSceneCanvasController::OnAppPause(bool /*paused*/) {
    const VehicleController* car = VehicleController::Instance();
    if (car && !car->isCarWrecked && !isPrePregame && ThumbHasBeenPressedForTheFirstTime)
        Pause();
}

namespace {

bool IsChaseRunning() {
    const CarSpawner* spawner = CarSpawner::Instance();
    return spawner && spawner->mode == CarSpawner::TrafficMode::Pursuit;
}

}  // namespace

// The countdown does not start during a chase; it is chained behind the wait, and the member is
// then replaced so that it holds the routine now in charge.
void DrivingSceneCanvasController::SkipJob() {
    if (continuallyTryToSkipCompletedJob.IsRunning())
        zx::Log::Warning("Trying to skip job more than once");
    continuallyTryToSkipCompletedJob = StartRoutine(WaitUntilChaseIsOver([this] {
        continuallyTryToSkipCompletedJob = StartRoutine(ContinuallyTryToSkipCompletedJob());
    }));
}

// The test comes before the wait, so with no chase running the action follows without a delay;
// otherwise the chase is polled every 0.2 s.
zx::Routine DrivingSceneCanvasController::WaitUntilChaseIsOver(std::function<void()> action) {
    while (IsChaseRunning())
        co_await zx::WaitSeconds{0.2f};
    action();
}

// Counts 3, 2, 1, 0 with one second between steps and ends the session on the wake after 0 was
// shown: the wakes at 1, 2 and 3 s lower the count, the one at 4 s leaves the loop. Reaching the
// continue screen earlier leaves with count above 0, and the session is not ended here.
zx::Routine DrivingSceneCanvasController::ContinuallyTryToSkipCompletedJob() {
    int count = 3;
    if (SkipJobCounter)
        SkipJobCounter->gameObject().SetActive(true);
    for (;;) {
        co_await zx::WaitSeconds{1.0f};
        const VehicleController* car = VehicleController::Instance();
        if ((car && car->onContinueScreen) || count == 0)
            break;
        // A chase that starts during the countdown cancels it: the number is hidden, a new wait
        // takes over and this routine ends. After the chase the count begins again at 3.
        if (IsChaseRunning()) {
            if (SkipJobCounter)
                SkipJobCounter->gameObject().SetActive(false);
            continuallyTryToSkipCompletedJob = StartRoutine(WaitUntilChaseIsOver([this] {
                continuallyTryToSkipCompletedJob = StartRoutine(ContinuallyTryToSkipCompletedJob());
            }));
            co_return;
        }
        --count;
        if (SkipJobCounter)
            SkipJobCounter->text = std::to_string(count);
    }
    // A count above 0 means that the loop ended because of the continue screen.
    if (count != 0)
        co_return;
    if (SkipJobCounter)
        SkipJobCounter->gameObject().SetActive(false);
    if (VehicleController* car = VehicleController::Instance())
        car->EndSession(false);
}

void DrivingSceneCanvasController::Pause() {
    // Through Hide, so that the panel's end is not left waiting on a fade that never comes.
    if (PregamePowerupPanel) {
        PregamePowerupPanel->Hide();
        PregamePowerupPanel->gameObject().SetActive(false);
    }
    // The time scale drops at the next fixed step, after the rest of Pause has run. It becomes
    // tiny but not zero. The lambda captures nothing, which matters because the temporary is gone
    // while its coroutine still waits.
    StartRoutine([]() -> zx::Routine {
        co_await zx::NextFixedStep{};
        zx::Time::SetTimeScale(0.000001f);
    }());
    if (Audio* audio = Audio::Instance())
        audio->stopCarSound();
    PauseGamePanelShown = true;
    SetActive(pauseGamePanel, true);
    SetActive(TouchAreaIndicator, false);
    deactivateFireBtn();
}

void DrivingSceneCanvasController::Resume() {
    PauseGamePanelShown = false;
    SetActive(pauseGamePanel, false);
    SetActive(TouchAreaIndicator, true);
    // Play comes back in slow motion. The fixed step shrinks by the same factor as the time scale,
    // so their ratio is kept: a step of 0.02 would become 0.002.
    zx::Time::SetTimeScale(0.1f);
    zx::Time::SetFixedDeltaTime(GameManager::FixedDeltaTime() * 0.1f);
    if (Audio* audio = Audio::Instance())
        audio->playCarSound();
}

// Until this has run, the back key leaves the scene instead of pausing, and an app pause does not
// open the pause panel.
void DrivingSceneCanvasController::StartDrivingForTheFirstTime() {
    ThumbHasBeenPressedForTheFirstTime = true;
    gameStarted = true;
    HideStoreButton();
}

void DrivingSceneCanvasController::StartScene() {
    RegisterShareHook();
    expensive_init_occured = false;
    // What counts is that the key exists, not the text stored under it: once it is written, this
    // branch is not taken again.
    if (!Preferences::HasKey(Preferences::Keys::InitGameFirstTime) &&
        !Preferences::HasCollectedOnboardingFreecashFreebie()) {
        InitGameFirstTime() = true;
        Preferences::SetString(Preferences::Keys::InitGameFirstTime, "false");
    }
    GameManager::PreciseScore() = 0.0f;
    // The car has to exist before SetUpHud, which fills the bomb counters from it. A failed build
    // is logged and the scene carries on without a car.
    if (!VehicleController::Instance() &&
        !VehicleFactory::Instance().InstantiatePlayerVehicle(false))
        zx::Log::Error("The driving scene could not build the player's car");
    ShowScore();
    const GameplayMode mode = GameManager::Mode();
    auto isSet = [mode](GameplayMode bit) { return FlagsHelper::IsSet(mode, bit); };
    if (Preferences::IsTutorialRunning()) {
        if (TouchAreaIndicator)
            if (zx::Transform* parent = TouchAreaIndicator->transform().parent())
                parent->gameObject().SetActive(true);
        // With the flag cleared, a later ShowPregame returns at once, so the tutorial gets no
        // store button and no power-up panel.
        isPrePregame = false;
    } else {
        SetUpHud(mode);
    }
    if (Environment* environment = Environment::Instance())
        environment->SetTimeOfDay();
    MaybeShowStarsRatingPopup();
    if (isSet(GameplayMode::StoryMode)) {
        JobManager* jobs = JobManager::ExistingInstance();
        // Both branches wait for the fuel check. With jobs due, the job details open; otherwise
        // the pregame opens directly.
        if (jobs && jobs->AreJobsSupposedToBeActive())
            Fuel::CheckFuelBefore([] {
                // Looked up again rather than captured, since the callback may run later than the
                // test above.
                if (JobManager* manager = JobManager::ExistingInstance())
                    manager->ActivateJobsAndShowJobDetails();
            });
        else
            Fuel::CheckFuelBefore([this] { ShowPregame(); });
    }
    if (isSet(GameplayMode::Arcade))
        Fuel::CheckFuelBefore([this] { GreetOnArcadeMode(); });
    HeatLevelManager::Instance().GoBackToFirstHeatLevel();
}

void DrivingSceneCanvasController::SetUpHud(GameplayMode mode) {
    auto isSet = [mode](GameplayMode bit) { return FlagsHelper::IsSet(mode, bit); };
    if (HPGauge)
        HPGauge->gameObject().SetActive(!isSet(GameplayMode::SupressHealthBar));
    if (isSet(GameplayMode::SupressHealthBar) && CoinsUiFont)
        if (auto* rect = CoinsUiFont->gameObject().GetComponent<zx::RectTransform>())
            rect->anchoredPosition = {-140.0f, -80.0f};
    // Kept off while the gauges are filled, and put off again below unless the mode shows it.
    // ShowPregame is what switches it on.
    if (ContextualBombCounter)
        ContextualBombCounter->SetActive(false);
    InitializeBombsGauge();
    if (BombsBarDisplay)
        BombsBarDisplay->gameObject().SetActive(!isSet(GameplayMode::SupressBombsBar));
    if (ContextualBombCounter && !isSet(GameplayMode::ShowContextualBombCounter))
        ContextualBombCounter->SetActive(false);
    if (isSet(GameplayMode::ShowBestScoreIngame)) {
        if (pauseButton)
            if (auto* rect = pauseButton->GetComponent<zx::RectTransform>())
                rect->anchoredPosition = {0.0f, -220.0f};
        if (HudBestScoreUiFont)
            HudBestScoreUiFont->text =
                "BEST " + std::to_string(Preferences::GetInt(Preferences::Keys::BestScore));
    }
}

// The car's bombs are set up first, because the contextual counter builds its slots from the car's
// capacity and count.
void DrivingSceneCanvasController::InitializeBombsGauge() {
    if (VehicleController* car = VehicleController::Instance())
        car->InitializeBombs();
    if (BombsBarDisplay)
        BombsBarDisplay->Show();
    if (ContextualBombCounter)
        ContextualBombCounter->Show();
}

// A story run shows no score at all. The tutorial shows the score but never the best score,
// whatever the mode.
void DrivingSceneCanvasController::ShowScore() {
    const bool tutorial = Preferences::IsTutorialRunning();
    if (FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::StoryMode) && !tutorial)
        return;
    if (ScoreUiFont)
        ScoreUiFont->gameObject().SetActive(true);
    if (HudBestScoreUiFont && !tutorial)
        HudBestScoreUiFont->gameObject().SetActive(true);
}

void DrivingSceneCanvasController::MaybeShowStarsRatingPopup() {
    const int jobID = Preferences::GetJobID();
    // All four conditions must hold: enough fuel, a day since the last popup, a reward just
    // received and a high enough job number.
    if (Fuel::HasEnoughFuel() && StarsRatingPopup::HasOneDayPassedSinceLastPopup() &&
        Preferences::GetHasPlayerJustReceivedReward() &&
        jobID >= GameManager::Instance().Settings.Tweaks.JobAfterWhichRatingPopupBeginsToShow) {
        if (StarsRatingPopup* popup = Popup::CreateStarRatingPopup())
            popup->Show();
        Preferences::RegisterStarsPopupShown();
    }
    // Cleared whether or not the popup came up, so each reward gives one chance to ask for a
    // rating.
    Preferences::SetHasPlayerJustReceivedReward(false);
}

void DrivingSceneCanvasController::GreetOnArcadeMode() {
    for (const zx::Ref<zx::Text>& text : {HudBestScoreUiFont, ScoreUiFont})
        if (text)
            text->alignment = zx::TextAnchor::MiddleLeft;
    if (Preferences::HasGreetedCharacterOnArcadeMode()) {
        Message::Show(Arcade::PregameMessage());
        ShowPregame();
        return;
    }
    JobFlavorUI::ShowCharacterDialogueAndDo(kArcadeGreeting, [this] {
        // The greeting is recorded in the callback and not before the dialogue, so until the
        // callback runs it still counts as unseen.
        Preferences::SetHasGreetedCharacterOnArcadeMode(true);
        ShowPregame();
        Message::Show(Arcade::PregameMessage());
    });
}

void DrivingSceneCanvasController::HideStoreButton() {
    SetActive(HomeButton, false);
    SetActive(storeButton, false);
}

// Works once per scene start: the flag tested here is cleared below, so repeated calls from fuel
// or popup callbacks do nothing.
void DrivingSceneCanvasController::ShowPregame() {
    if (!isPrePregame)
        return;
    if (ContextualBombCounter &&
        FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::ShowContextualBombCounter))
        ContextualBombCounter->SetActive(true);
    if (Preferences::IsOnBoardingFinished()) {
        SetActive(storeButton, true);
        // The button is animated only on its first showing; the preference is then cleared.
        if (Preferences::IsFirstTimeShowingStoreButton() && CarStoreButtonGrower)
            CarStoreButtonGrower->Animate();
        Preferences::SetIsFirstTimeShowingStoreButton(false);
        SetActive(HomeButton, true);
    }
    // It is the indicator's parent that is switched on; the indicator itself follows touches
    // through showFingerIndicator.
    if (TouchAreaIndicator)
        if (zx::Transform* parent = TouchAreaIndicator->transform().parent())
            parent->gameObject().SetActive(true);
    isPrePregame = false;
    // The job number is the stored one; the manager only reads it.
    if (Preferences::GetJobID() > 2 && PregamePowerupPanel)
        PregamePowerupPanel->Show();
}

// Modes in which playing is free run the action at once; an empty action is allowed on every path.
void DrivingSceneCanvasController::DeductFuel(std::function<void()> action) {
    if (!FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::PlayingCostsFuel)) {
        if (action)
            action();
        return;
    }
    Fuel::CheckFuelBefore(SpendFuelThen(std::move(action)));
}

std::function<void()> DrivingSceneCanvasController::SpendFuelThen(std::function<void()> action) {
    // The function keeps its own copy of the action and can build itself anew for each retry, so
    // the action survives any number of popups closed without refuelling.
    return [this, action] {
        // A popup may be closed without filling the tank: then it is offered again.
        if (!Fuel::HasEnoughFuel()) {
            Fuel::CheckFuelBefore(SpendFuelThen(action));
            return;
        }
        if (Fuel::TryDeduct()) {
            zx::Log::Warning(kNoFuelFeedbackWarning);
            if (action)
                action();
            return;
        }
        if (action)
            action();
        zx::Log::Error(kFuelDeductionFailedError);
        if (BuyFuelPopup* popup = Popup::CreateNotEnoughFuelPopup(0, [this] { ShowPregame(); }))
            popup->Show();
    };
}

void DrivingSceneCanvasController::StartDriving() {
    if (CoinsUiFont)
        CoinsUiFont->gameObject().SetActive(true);
    // Only a run with a job banner (a story run) has one to take away.
    Extensions::WaitAndDo(*this, 0.2f, [] {
        if (Message::message())
            Message::Hide();
    });
    deactivateFireBtn();
    GameManager& manager = GameManager::Instance();
    // These flags release the parts that wait for the run to begin; any part that is absent is
    // skipped, and coins start only in modes that spawn them.
    if (CarSpawner* spawner = CarSpawner::Instance())
        spawner->start = true;
    if (Zandrix::bombsSpawner* bombs = manager.BombSpawner())
        bombs->start = true;
    if (FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::SpawnCoins))
        if (Zandrix::coinsSpawner* coinSpawner = manager.CoinsSpawner())
            coinSpawner->start = true;
    if (Zandrix::Road* road = manager.Road())
        road->started = true;
    StartRoutine(WaitDiscountingPopupTime(2.0f, [this] {
        if (PregamePowerupPanel)
            PregamePowerupPanel->FadeOut();
    }));
    // Power-ups are applied only when the spawner reports the end of the pregame, separately from
    // the panel's fade after 2 s.
    StartRoutine(CarSpawner::WaitForEndOfPregameAndDo([this] { ApplyPowerups(); }));
    // AreJobsActive is true only when a manager exists, so the pointer needs no further test.
    if (FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::StoryMode) && AreJobsActive())
        JobManager::ExistingInstance()->StartJob();
    if (VehicleController* car = VehicleController::Instance())
        car->prePlay = false;
}

// One of two buttons answers the touch: fire when the bomb bar reports bombs, the no-ammo button
// otherwise. A missing bar counts as having no bombs.
void DrivingSceneCanvasController::activateFireOrNoAmmoBtn(zx::Vec2 screenPosition) {
    zx::GameObject* fire = FireButton ? &FireButton->gameObject() : nullptr;
    if (gameOver) {
        if (fire)
            fire->SetActive(false);
        return;
    }
    const IBombsCounter* bombs = BombsCounter();
    const bool hasBombs = bombs && bombs->HasBombs();
    zx::GameObject* shown = hasBombs ? fire : NoAmmoButton.Get();
    if (!hasBombs && fire)
        fire->SetActive(false);
    if (!shown)
        return;
    zx::Vec3 at = shown->transform().position();
    // Only x follows the touch, and moves of 0.1 or less are ignored; y and z stay as they are.
    if (std::fabs(at.x - screenPosition.x) > 0.1f) {
        at.x = screenPosition.x;
        shown->transform().SetPosition(at);
    }
    // After a wreck the button may still be moved, but it is not switched on.
    if (!IsCarWrecked())
        shown->SetActive(true);
}

void DrivingSceneCanvasController::deactivateFireBtn() {
    if (FireButton)
        FireButton->gameObject().SetActive(false);
    SetActive(NoAmmoButton, false);
}

void DrivingSceneCanvasController::activatePauseBtn() {
    GameManager& manager = GameManager::Instance();
    const Zandrix::Tutorial* tutorial = manager.Tutorial();
    const CarSpawner* spawner = CarSpawner::Instance();
    // The button needs a run under way, no tutorial video and traffic that has begun to spawn. A
    // missing tutorial is no obstacle, a missing spawner is.
    if (!gameOver && gameStarted && !(tutorial && tutorial->tutorialVideo) && spawner &&
        spawner->HasStartedSpawning)
        SetActive(pauseButton, true);
}

void DrivingSceneCanvasController::deactivatePauseBtn() {
    SetActive(pauseButton, false);
}

void DrivingSceneCanvasController::showFingerIndicator(zx::Vec3 touchPosition) {
    if (!TouchAreaIndicator)
        return;
    const zx::Camera* camera = zx::Camera::main();
    if (!camera)
        return;
    // The touch's own y is not used: the projection takes a fixed height, so only x and z of the
    // touch decide where the indicator goes.
    const zx::Vec3 screen = camera->WorldToScreenPoint({touchPosition.x, -4.5f, touchPosition.z});
    if (gameOver) {
        TouchAreaIndicator->SetActive(false);
        return;
    }
    zx::Vec3 at = TouchAreaIndicator->transform().position();
    if (std::fabs(at.x - screen.x) > 0.1f) {
        at.x = screen.x;
        TouchAreaIndicator->transform().SetPosition(at);
    }
    TouchAreaIndicator->SetActive(true);
}

void DrivingSceneCanvasController::scoreUpdate(float points) {
    if (gameOver)
        return;
    const Zandrix::Road* road = GameManager::Instance().Road();
    // Points are kept as a fraction: 10 points in speeder mode add 12.5. Without a road they count
    // plainly.
    GameManager::PreciseScore() += road && road->SpeederMode ? points * 1.25f : points;
}

void DrivingSceneCanvasController::collectedCoin(int coinsToAdd) {
    if (gameOver)
        return;
    const bool doubled =
        PregamePowerupPanel && PregamePowerupPanel->IsPowerupTypeActive<CoinDoublerPowerup>();
    if (CoinTokenGrower)
        CoinTokenGrower->ResetAndAnimate();
    const int added = doubled ? coinsToAdd * 2 : coinsToAdd;
    // The doubled amount is used throughout: 5 coins with the doubler add 10 to the total, to the
    // stored coins and to a coin-collecting job.
    coins += added;
    Preferences::SetCoins(Preferences::GetCoins() + added);
    if (Audio* audio = Audio::Instance())
        audio->playCoinCollect();
    JobManager* jobs = JobManager::ExistingInstance();
    if (jobs && jobs->AreJobsActive() && jobs->IsJobType<CollectItemJob>()) {
        // The cast relies on the IsJobType test just above; without it the active job could be of
        // another type.
        auto* job = static_cast<CollectItemJob*>(jobs->GetActiveJob());
        if (job->GetItemType() == ItemType::Coins)
            job->IncrementCount(added);
    }
}

// One label serves all pickups. While it is still rising, new coins are added to its number: "+3"
// and 2 more give "+5", without restarting the rise. Once it has switched itself off, the next
// pickup sets text, colour and position afresh.
void DrivingSceneCanvasController::IncrementContextualCoinCounter(zx::Vec2 screenPosition,
                                                                  int score, bool showPlusOneIcon) {
    if (gameOver || plusOneObjects.empty() || !plusOneObjects[0])
        return;
    DamageText& label = *plusOneObjects[0];
    const bool doubled =
        PregamePowerupPanel && PregamePowerupPanel->IsPowerupTypeActive<CoinDoublerPowerup>();
    const int n = doubled ? score * 2 : score;
    if (label.gameObject().activeSelf()) {
        if (label.Text) {
            std::string digits = label.Text->text;
            std::erase(digits, '+');
            int shown = 0;
            try {
                shown = std::stoi(digits);
            } catch (const std::exception&) {
                // When no number can be read, shown stays 0 and the label goes on with the new
                // amount alone.
                zx::Log::Warning("Plus label held no number: " + label.Text->text);
            }
            label.Text->text = "+" + std::to_string(shown + n);
        }
        return;
    }
    const zx::Color yellow(1.0f, 1.0f, 0.0f, 1.0f);
    const zx::Color textColor = showPlusOneIcon ? yellow : zx::Color::White();
    // The label repaints itself while it rises: it keeps the text's colour throughout.
    label.InitialColor = textColor;
    label.FinalColor = textColor;
    if (label.Text) {
        // Written straight to the text: enabling the label replaces it only when the label's str
        // is not empty.
        label.Text->text = "+" + std::to_string(n);
        label.Text->color = textColor;
    }
    zx::Transform& at = label.transform();
    zx::Vec3 position = at.position();
    if (std::fabs(position.x - screenPosition.x) > 0.1f) {
        position.x = screenPosition.x;
        position.y = screenPosition.y;
        at.SetPosition(position);
    }
    label.gameObject().SetActive(true);
    if (label.Token)
        label.Token->color = showPlusOneIcon ? zx::Color::White() : yellow;
}

void DrivingSceneCanvasController::disablePlusOne() {
    for (const zx::Ref<DamageText>& label : plusOneObjects) {
        if (!label)
            continue;
        label->gameObject().SetActive(false);
        if (label->Text)
            label->Text->text = "+1";
    }
}

void DrivingSceneCanvasController::IncrementCoins(int n) {
    const int from = coins;
    // The total is stored now: an exit that cuts the count-up short keeps it.
    Preferences::SetCoins(from + n);
    auto show = [this](int value) {
        coins = value;
        if (CoinsUiFont)
            CoinsUiFont->text = std::to_string(value);
    };
    try {
        StartRoutine(CoroutineHelper::ChangeIntBetween(0.5f, from, from + n, show, [] {
            Audio::ResumeAllSounds();
            if (Audio* audio = Audio::Instance())
                audio->PlayWinMoneyFX();
        }));
    } catch (const std::exception& e) {
        zx::Log::Error(std::string("Failed coin increment: ") + e.what());
        // If the count-up cannot be started, the final total is shown at once.
        show(from + n);
    }
}

void DrivingSceneCanvasController::collectBomb() {
    // Only the sounds wait out the cooldown: the counters never show fewer bombs than carried.
    if (timeUntilNextCollectedBomb < 0.0f) {
        // Two bombs taken 0.2 s apart give one sound but two added bombs, since the counters below
        // are updated on every call.
        timeUntilNextCollectedBomb = 0.5f;
        if (Audio* audio = Audio::Instance()) {
            audio->playBoomCollect();
            if (PregamePowerupPanel &&
                PregamePowerupPanel->IsPowerupTypeActive<BombMagnetPowerup>())
                audio->StopMagnetSound();
        }
    }
    if (ContextualBombCounter)
        ContextualBombCounter->AddBomb();
    if (IBombsCounter* bombs = BombsCounter())
        bombs->AddBomb();
}

void DrivingSceneCanvasController::useBomb() {
    if (IBombsCounter* bombs = BombsCounter())
        bombs->RemoveBomb();
    if (ContextualBombCounter)
        ContextualBombCounter->RemoveBomb();
}

void DrivingSceneCanvasController::FlashRedOverlay() {
    if (!RedOverlay)
        return;
    zx::Ref<zx::UIImage> overlay = RedOverlay;
    // The overlay is tested at every step, because the fades run on after this method has
    // returned.
    auto setAlpha = [overlay](float a) {
        if (overlay)
            overlay->SetAlpha(a);
    };
    // Red, from clear to 0.7 and back.
    overlay->color = zx::Color(1.0f, 0.0f, 0.0f, 0.0f);
    auto fadeOut = [this, setAlpha] {
        StartRoutine(CoroutineHelper::ChangeFloatBetween(0.2f, 0.7f, 0.0f, setAlpha,
                                                         MathUtils::Easer::Equations::Linear));
    };
    StartRoutine(CoroutineHelper::ChangeFloatBetween(0.2f, 0.0f, 0.7f, setAlpha,
                                                     MathUtils::Easer::Equations::Linear));
    // The fade-out is started when the 0.2 s fade-in is due to end, so the whole flash takes about
    // 0.4 s.
    Extensions::WaitAndDo(*this, 0.2f, fadeOut);
}

void DrivingSceneCanvasController::WaitAndShowContinueScreen(bool busted) {
    Extensions::WaitAndDo(*this, 1.0f, [this, busted] { ShowContinueScreen(busted); });
}

bool DrivingSceneCanvasController::HaveCarToUnlock() {
    const PlayableVehicleLibrary* catalogue = GameManager::Instance().VehicleLibrary.get();
    const int owned = catalogue ? static_cast<int>(catalogue->UnlockedVehicles().size()) : 0;
    // One catalogue entry is left out of the total: with 10 vehicles listed, owning 9 already
    // gives false. Without a catalogue both numbers are 0 and the answer is also false.
    const int total = catalogue ? static_cast<int>(catalogue->PlayableVehicles.size()) - 1 : 0;
    zx::Log::Info(zx::Format("Check if we can unlock cars: We have {0} / {1}", owned, total));
    return owned < total;
}

}  // namespace Zandrix
